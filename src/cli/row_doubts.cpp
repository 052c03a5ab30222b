#include "row_doubts.h"

#include "byte_text.h"
#include "byte_words.h"
#include "code_page_932.h"
#include "memo_row_writer.h"
#include "utf8.h"

#include <algorithm>
#include <bit>

namespace mitoka::cli {
namespace {

// ０ to ９ in UTF-8: EF BC 90 to EF BC 99.
bool isFullWidthDigitUtf8(std::string_view text, std::size_t i)
{
    return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
           static_cast<unsigned char>(text[i + 1]) == 0xBC &&
           static_cast<unsigned char>(text[i + 2]) >= 0x90 &&
           static_cast<unsigned char>(text[i + 2]) <= 0x99;
}

bool holdsDigitUtf8(std::string_view text)
{
    // A note with an amount in it has it at its end, most often: its last
    // sixteen bytes are looked at first, with one load.
    if (text.size() >= words::PaddedTextBytes &&
        words::marksInPadded<words::DecimalDigit>(
            text.substr(text.size() - words::PaddedTextBytes)) != 0)
        return true;
    if (words::holdsAny<words::DecimalDigit>(text))
        return true;
    for (std::size_t i = words::findFirst<words::ByteIs<'\xEF'>>(text); i < text.size();
         i += 1 + words::findFirst<words::ByteIs<'\xEF'>>(text.substr(i + 1)))
        if (isFullWidthDigitUtf8(text, i))
            return true;
    return false;
}

bool holdsDigit(std::string_view text, Encoding encoding)
{
    return encoding == Encoding::Utf8 ? holdsDigitUtf8(text) : holdsDigitCp932(text);
}

// The first `maxBytes` bytes of a text in `encoding`, cut at a character.
std::string_view firstCharacters(std::string_view text, std::size_t maxBytes, Encoding encoding)
{
    if (text.size() <= maxBytes)
        return text;
    std::size_t end = 0;
    if (encoding == Encoding::Utf8) {
        end = maxBytes;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
    } else {
        while (end < text.size()) {
            const std::size_t next =
                end + (cp932::isLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1);
            if (next > maxBytes)
                break;
            end = next;
        }
    }
    return text.substr(0, end);
}

// The head and tail of a UTF-8 row for the rule: its first 20 code page 932
// bytes, and what follows them. A character cut by the twentieth byte
// counts with the tail.
struct Cp932Head {
    std::string head;
    std::size_t utf8End = 0; // where the tail starts in the row
    bool straddlingDigit = false;
};

Cp932Head cp932Head(std::string_view validUtf8)
{
    Cp932Head result;
    std::size_t i = 0;
    while (i < validUtf8.size() && result.head.size() < JoinTextCapacity) {
        const utf8::CodePoint c = utf8::decodeAt(validUtf8, i);
        const cp932::Code code = cp932::encodeCharacter(c.value);
        if (code.length == 0)
            result.head += cp932::NoCode;
        else
            result.head.append(code.bytes.data(), code.length);
        i += c.length;
        if (result.head.size() > JoinTextCapacity)
            result.straddlingDigit = c.value >= U'０' && c.value <= U'９';
    }
    result.head.resize(std::min(result.head.size(), JoinTextCapacity));
    result.utf8End = i;
    return result;
}

} // namespace

RowDoubts::RowDoubts(Encoding encoding, std::function<void(const DoubtfulEntry &)> each)
    : encoding_(encoding), each_(std::move(each))
{
}

bool RowDoubts::wantsDetails() const
{
    return each_ || list_.first.size() < ListedDoubtfulRows;
}

Doubt RowDoubts::verdictOfWhole(std::string_view bytes) const
{
    if (encoding_ == Encoding::Cp932)
        return doubtOf(bytes);
    const Cp932Head head = cp932Head(bytes);
    const std::string_view rest = bytes.substr(head.utf8End);
    RowTail tail;
    tail.startsWithDigit = !head.straddlingDigit && !rest.empty() && isDecimalDigit(rest.front());
    tail.holdsDigit = head.straddlingDigit || holdsDigitUtf8(rest);
    return doubtOf(head.head, tail);
}

void RowDoubts::rowBeyondTheQuickTests(std::string_view bytes, const RowOutcome &outcome)
{
    if (!outcome.joined && !outcome.amountLine) {
        // No amount: doubtful exactly when the row holds a digit.
        if (!holdsDigit(bytes, encoding_))
            return;
        record(outcome.index, bytes, false,
               wantsDetails() ? verdictOfWhole(bytes) : Doubt::NotAnAmount);
        return;
    }
    // The rows a table converts to are mostly "<amount>*<count> <name>",
    // which the rule surely passes: such a row is not converted for it.
    if (!outcome.joined && tables::isPlainAmountRow(bytes, encoding_))
        return;
    if (const Doubt doubt = verdictOfWhole(bytes); doubt != Doubt::None)
        record(outcome.index, bytes, false, doubt);
}

void RowDoubts::rowHead(std::string_view bytes, const RowOutcome &outcome)
{
    index_ = outcome.index;
    text_.assign(firstCharacters(bytes, DoubtfulTextBytes, encoding_));
    cut_ = text_.size() < bytes.size();
    tail_ = {};
    std::string_view rest;
    if (encoding_ == Encoding::Cp932) {
        const std::size_t end = std::min(bytes.size(), JoinTextCapacity);
        head_.assign(bytes.substr(0, end));
        tail_.startsWithDigit = end < bytes.size() && isDecimalDigit(bytes[end]);
        // A double-byte character cut by the twentieth byte counts with the
        // tail (its second byte is never a digit).
        const std::size_t whole = firstCharacters(bytes, JoinTextCapacity, encoding_).size();
        if (whole < end) {
            tail_.holdsDigit = holdsDigitCp932(bytes.substr(whole, 2));
            rest = bytes.substr(whole + 2);
        } else {
            rest = bytes.substr(end);
        }
    } else {
        Cp932Head head = cp932Head(bytes);
        head_ = std::move(head.head);
        rest = bytes.substr(head.utf8End);
        tail_.holdsDigit = head.straddlingDigit;
        tail_.startsWithDigit =
            !head.straddlingDigit && !rest.empty() && isDecimalDigit(rest.front());
    }
    tail_.holdsDigit = tail_.holdsDigit || holdsDigit(rest, encoding_);
}

void RowDoubts::rowMore(std::string_view bytes)
{
    if (text_.size() < DoubtfulTextBytes) {
        const std::string_view more =
            firstCharacters(bytes, DoubtfulTextBytes - text_.size(), encoding_);
        text_ += more;
        cut_ = more.size() < bytes.size();
    } else {
        cut_ = cut_ || !bytes.empty();
    }
    if (!tail_.holdsDigit)
        tail_.holdsDigit = holdsDigit(bytes, encoding_);
}

void RowDoubts::rowEnd()
{
    const Doubt doubt = doubtOf(head_, tail_);
    if (doubt != Doubt::None)
        record(index_, text_, cut_, doubt);
}

void RowDoubts::record(std::size_t index, std::string_view bytes, bool cut, Doubt doubt)
{
    ++list_.count;
    if (!wantsDetails())
        return;
    DoubtfulEntry entry;
    entry.row = index + 1;
    entry.text.assign(firstCharacters(bytes, DoubtfulTextBytes, encoding_));
    entry.cut = cut || entry.text.size() < bytes.size();
    entry.doubt = doubt;
    if (each_)
        each_(entry);
    if (list_.first.size() < ListedDoubtfulRows)
        list_.first.push_back(std::move(entry));
}

} // namespace mitoka::cli
