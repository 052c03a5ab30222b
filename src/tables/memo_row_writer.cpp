#include "memo_row_writer.h"

#include "byte_text.h"
#include "byte_words.h"
#include "calculation.h"
#include "code_page_932.h"
#include "doubtful_rows.h"
#include "integer_text.h"
#include "table_text.h"

#include <charconv>

namespace mitoka::tables {
namespace {

// Spaces up to byte `width`, so that what follows is past the bytes the
// memo reads.
void padTo(std::string &row, std::size_t width)
{
    if (row.size() < width)
        row.append(width - row.size(), ' ');
}

bool holdsSomething(std::string_view cell)
{
    for (const char c : cell)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return true;
    return false;
}

// Whether the join pass replaces the row; most rows hold no "+" at all.
bool joins(std::string_view bytes)
{
    return bytes.find('+') != std::string_view::npos && joinedRow(bytes).has_value();
}

// An ASCII digit or a "+".
using DigitOrPlus = words::AnyOf<words::DecimalDigit, words::ByteIs<'+'>>;

// An ASCII digit, a "+" or the byte EF, which starts ０ to ９ in UTF-8: a
// name holds none of them, most often, and one scan tells.
using DigitPlusOrEf = words::AnyOf<DigitOrPlus, words::ByteIs<'\xEF'>>;

// The digits of `text` from `i` on, at most ten of them read: how many
// there are, and their value.
struct Digits {
    std::size_t count = 0;
    std::int64_t value = 0;
};
Digits digitsFrom(std::string_view text, std::size_t i)
{
    Digits digits;
    while (i + digits.count < text.size() && isDecimalDigit(text[i + digits.count]) &&
           digits.count <= 9) {
        digits.value = digits.value * 10 + (text[i + digits.count] - '0');
        ++digits.count;
    }
    return digits;
}

// A full-width digit ０ to ９: EF BC 90 to EF BC 99 in UTF-8.
bool holdsFullWidthDigitUtf8(std::string_view text)
{
    // Kana and kanji start with E3 to E9: most names hold no EF at all.
    if (!words::holdsAny<words::ByteIs<'\xEF'>>(text))
        return false;
    for (std::size_t i = text.find('\xEF'); i != std::string_view::npos;
         i = text.find('\xEF', i + 1))
        if (i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBC &&
            static_cast<unsigned char>(text[i + 2]) >= 0x90 &&
            static_cast<unsigned char>(text[i + 2]) <= 0x99)
            return true;
    return false;
}

// Whether the rest after "<amount>*<count> " keeps a row of the plain form:
// no "+" and no digit (0 to 9, ０ to ９ in `encoding`).
bool isPlainRest(std::string_view rest, ByteEncoding encoding)
{
    if (encoding == ByteEncoding::Utf8 && !words::holdsAny<DigitPlusOrEf>(rest))
        return true;
    if (words::holdsAny<DigitOrPlus>(rest))
        return false;
    return encoding == ByteEncoding::Utf8 ? !holdsFullWidthDigitUtf8(rest) : !holdsDigitCp932(rest);
}

// Whether "<amount>*<count>" as std::to_chars writes them starts a row of
// the plain form (plainAmountRow()): one to nine digits each after an
// optional "-" of the amount, a count from 1, at most 10 bytes.
bool isPlainTimes(std::int64_t amount, std::int64_t count, std::size_t bytes)
{
    constexpr std::int64_t Limit = 1'000'000'000; // ten digits
    return amount > -Limit && amount < Limit && count >= 1 && count < Limit &&
           bytes <= TallyTextCapacity;
}

} // namespace

std::optional<AmountLine> plainAmountRow(std::string_view row, ByteEncoding encoding)
{
    const bool negative = row.starts_with('-');
    std::size_t i = negative ? 1 : 0;
    const Digits amount = digitsFrom(row, i);
    if (amount.count == 0 || amount.count > 9)
        return std::nullopt;
    i += amount.count;
    if (i >= row.size() || row[i] != '*')
        return std::nullopt;
    ++i;
    const Digits count = digitsFrom(row, i);
    if (count.count == 0 || count.count > 9 || row[i] == '0')
        return std::nullopt;
    i += count.count;
    if (i > TallyTextCapacity)
        return std::nullopt;
    const AmountLine line{negative ? -amount.value : amount.value, count.value};
    if (i == row.size())
        return line;
    if (row[i] != ' ' || !isPlainRest(row.substr(i + 1), encoding))
        return std::nullopt;
    return line;
}

std::string_view MemoRowWriter::readBytes(std::string_view row)
{
    if (rows_ == ByteEncoding::Cp932)
        return firstBytes(row, JoinTextCapacity);
    cp932::encodeUtf8Prefix(row, JoinTextCapacity, readBytes_);
    return firstBytes(readBytes_, JoinTextCapacity);
}

bool MemoRowWriter::countsExactly(std::string_view row, std::int64_t amount, std::int64_t count)
{
    // Most rows a table gives are of the plain form, read without reading.
    if ((plainRow_ = plainAmountRow(row, rows_)))
        return true;
    const std::string_view bytes = readBytes(row);
    if (joins(bytes))
        return false;
    return readAmountLine(bytes) == AmountLine{amount, count};
}

bool MemoRowWriter::countsNothing(std::string_view row)
{
    // Most notes start with a name: without a "+" the join pass leaves them,
    // and a first byte other than a space among the first ten that cannot
    // start an integer leaves the amount pass nothing to read. In UTF-8 the
    // spaces before it are the same bytes in code page 932, and a character
    // beyond ASCII there starts with a byte from 80 up or is "?", which
    // starts no integer either. Twenty characters are at most 80 bytes.
    const std::size_t plusBytes =
        rows_ == ByteEncoding::Utf8 ? 4 * JoinTextCapacity : JoinTextCapacity;
    if (!words::holdsAny<words::ByteIs<'+'>>(row.substr(0, plusBytes))) {
        const std::string_view head = row.substr(0, TallyTextCapacity);
        const std::size_t first = head.find_first_not_of(' ');
        if (first == std::string_view::npos || static_cast<unsigned char>(head[first]) >= 0x80 ||
            !mayStartInteger(head[first]))
            return true;
    }
    const std::string_view bytes = readBytes(row);
    if (joins(bytes))
        return false;
    const auto line = readAmountLine(bytes);
    return !line || line->multiplier <= 0;
}

bool MemoRowWriter::amountRow(std::int64_t amount, std::int64_t count, const Record &record,
                              std::optional<std::size_t> name,
                              std::optional<std::size_t> amountColumn,
                              std::optional<std::size_t> countColumn, std::string &out)
{
    plainRow_.reset();
    // "<amount>*<count>", written on the stack.
    char digits[48];
    char *end = std::to_chars(digits, digits + 24, amount).ptr;
    const std::string_view amountText(digits, static_cast<std::size_t>(end - digits));
    *end++ = '*';
    end = std::to_chars(end, digits + sizeof digits, count).ptr;
    const std::string_view times(digits, static_cast<std::size_t>(end - digits));

    // The plain form "<amount>*<count> <rest>" is written straight into
    // `out`, where most rows stay; the rest is the name cell, then the other
    // cells that hold something.
    const std::size_t rowStart = out.size();
    out += times;
    out += ' ';
    const std::size_t restStart = out.size();
    const auto addCell = [&](std::size_t j) {
        const std::string_view cell = record.cell(j);
        if (!holdsSomething(cell))
            return;
        if (out.size() > restStart)
            out += CellSeparator;
        appendCellText(out, cell, cells_, rows_);
    };
    if (name)
        addCell(*name);
    for (std::size_t j = 0; j < record.cellCount(); ++j)
        if (j != name && j != amountColumn && j != countColumn)
            addCell(j);
    const std::string_view rest = std::string_view(out).substr(restStart);
    if (isPlainTimes(amount, count, times.size()) && (rest.empty() || isPlainRest(rest, rows_))) {
        if (rest.empty())
            out.pop_back(); // the space
        plainRow_ = AmountLine{amount, count};
        return true;
    }
    rest_.assign(rest);
    out.resize(rowStart);

    // The plain form, then the spaced-out ones.
    candidate_ = times;
    if (!rest_.empty()) {
        candidate_ += ' ';
        candidate_ += rest_;
    }
    bool counts = countsExactly(candidate_, amount, count);
    if (!counts && !rest_.empty()) {
        candidate_ = times;
        padTo(candidate_, JoinTextCapacity);
        candidate_ += rest_;
        counts = countsExactly(candidate_, amount, count);
    }
    if (!counts && count == 1) {
        // "<amount>" alone is read as once: nine or ten digits have no room
        // for "*1" in the first 10 bytes.
        candidate_ = amountText;
        if (!rest_.empty()) {
            padTo(candidate_, JoinTextCapacity);
            candidate_ += rest_;
        }
        counts = countsExactly(candidate_, amount, count);
    }
    if (!counts)
        return false;
    out += candidate_;
    return true;
}

void MemoRowWriter::noteRow(const Record &record, std::string &out)
{
    std::size_t cells = record.cellCount();
    while (cells > 0 && record.cell(cells - 1).empty())
        --cells;
    candidate_.clear();
    for (std::size_t j = 0; j < cells; ++j) {
        if (j > 0)
            candidate_ += CellSeparator;
        appendCellText(candidate_, record.cell(j), cells_, rows_);
    }
    if (!countsNothing(candidate_))
        out.append(JoinTextCapacity, ' ');
    out += candidate_;
}

} // namespace mitoka::tables
