#include "memo_passes.h"

#include <byte_text.h>
#include <byte_words.h>
#include <code_page_932.h>
#include <integer_text.h>
#include <row_breaks.h>
#include <utf8.h>

#include <algorithm>
#include <optional>

namespace mitoka::web {
namespace {

// Both passes read at most a row's first 20 code page 932 bytes.
constexpr std::size_t PassBytes = JoinTextCapacity;

// Calls `visit(row, first)` for every row of `text`, `first` being the
// offset of its first unit; one empty row after a final break is no row.
template <typename Visit> void forEachRow(std::u16string_view text, Visit visit)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const RowBreak rowBreak = findRowBreak(text.substr(at));
        if (!rowBreak.found()) {
            visit(text.substr(at), at);
            return;
        }
        visit(text.substr(at, rowBreak.rowEnd), at);
        at += rowBreak.nextRow();
    }
}

// False when neither pass can take the row: no "+" among its first 20
// characters, and a first character other than a space that cannot start an
// integer. Most notes end here, unencoded. A character is one or two UTF-16
// units and at least one byte (a pair without a code is the one byte "?"),
// so 40 units hold at least the first 20 bytes.
bool mayTakePart(std::u16string_view row)
{
    const std::u16string_view head = row.substr(0, 2 * PassBytes);
    if (std::find(head.begin(), head.end(), u'+') != head.end())
        return true;
    for (const char16_t c : head.substr(0, TallyTextCapacity)) {
        if (c == u' ')
            continue;
        return c < 0x80 && mayStartInteger(static_cast<char>(c));
    }
    return false;
}

// A row's first 20 bytes in code page 932. Rows that begin in ASCII are
// copied without the codec, and without allocating.
class RowBytes {
public:
    std::string_view of(std::u16string_view row)
    {
        const std::u16string_view head = row.substr(0, PassBytes);
        if (std::all_of(head.begin(), head.end(), [](char16_t c) { return c < 0x80; })) {
            std::copy(head.begin(), head.end(), ascii_);
            return std::string_view(ascii_, head.size());
        }
        encoded_ = cp932::encodePrefix(row, PassBytes);
        return firstBytes(encoded_, PassBytes);
    }

private:
    char ascii_[PassBytes];
    std::string encoded_;
};

// The row as the join pass leaves it: its new text when it is joined.
std::optional<std::string> joinOf(std::string_view bytes)
{
    if (!words::holdsAny<words::ByteIs<'+'>>(bytes))
        return std::nullopt;
    return joinedRow(bytes);
}

// Calls `visit(index, row, joined, line)` for every row that either pass may
// take: its 0-based index, its units, its text after the join pass when the
// join rewrote it, and its amount line, if it has one.
template <typename Visit> void forEachPassedRow(std::u16string_view text, Visit visit)
{
    RowBytes rowBytes;
    std::size_t index = 0;
    forEachRow(text, [&](std::u16string_view row, std::size_t) {
        const std::size_t rowIndex = index++;
        if (!mayTakePart(row))
            return;
        const std::string_view bytes = rowBytes.of(row);
        const std::optional<std::string> joined = joinOf(bytes);
        visit(rowIndex, row, joined, readAmountLine(joined ? std::string_view(*joined) : bytes));
    });
}

// UTF-16 units as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf8Of(std::u16string_view units)
{
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        utf8::append(text, c);
    }
    return text;
}

} // namespace

Tally calculateMemo(std::u16string_view text, FaceSet faces)
{
    Tally tally;
    tally.faces = faces;
    ResetTally(tally);
    forEachPassedRow(text,
                     [&](std::size_t, std::u16string_view, const std::optional<std::string> &,
                         const std::optional<AmountLine> &line) { addAmountLine(tally, line); });
    return tally;
}

std::vector<reports::EnvelopeRecord> envelopeRecords(std::u16string_view text)
{
    std::vector<reports::EnvelopeRecord> records;
    forEachPassedRow(text, [&](std::size_t index, std::u16string_view row,
                               const std::optional<std::string> &joined,
                               const std::optional<AmountLine> &line) {
        if (const auto counted = reports::countedLine(line))
            records.push_back({index + 1, joined ? *joined : utf8Of(row), *counted});
    });
    return records;
}

std::vector<DoubtfulMemoRow> doubtfulRows(std::u16string_view text, std::size_t limit,
                                          std::size_t &count)
{
    std::vector<DoubtfulMemoRow> found;
    count = 0;
    std::size_t index = 0;
    forEachRow(text, [&](std::u16string_view row, std::size_t first) {
        const std::size_t rowIndex = index++;
        // Most rows hold no digit, and are never doubtful.
        const bool digit = std::any_of(row.begin(), row.end(), [](char16_t c) {
            return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９');
        });
        if (!digit)
            return;
        const Doubt doubt = doubtOf(cp932::encode(row));
        if (doubt == Doubt::None)
            return;
        if (++count <= limit)
            found.push_back({rowIndex, first, first + row.size(), utf8Of(row), doubt});
    });
    return found;
}

std::vector<RowEdit> joinMemo(std::u16string_view text)
{
    std::vector<RowEdit> edits;
    RowBytes rowBytes;
    forEachRow(text, [&](std::u16string_view row, std::size_t first) {
        if (!mayTakePart(row))
            return;
        if (std::optional<std::string> joined = joinOf(rowBytes.of(row)))
            edits.push_back({first, first + row.size(), std::move(*joined)});
    });
    return edits;
}

} // namespace mitoka::web
