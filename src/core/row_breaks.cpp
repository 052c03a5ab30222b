/*
 * Finds where rows end and cuts whole texts into views of their rows. For bytes, a fast scan jumps
 * to each byte that may start a break, and the candidate functions then decide whether it does.
 * UTF-16 text is walked unit by unit with the same CR and LF rule. The splitters call the finder
 * repeatedly, each time on the text left after the previous break.
 */
#include "row_breaks.h"

#include <cstdint>

namespace mitoka {
namespace {

// Undecided arises only at the end of a block with more to follow, when the units at hand could
// still become a longer break.
enum class Decision { NoBreak, Break, Undecided };

struct Candidate {
    Decision decision = Decision::NoBreak;
    std::size_t length = 0;
};

// Whether the unit at `i` starts a break, in a text of `size` units.
template <typename Unit>
Candidate lineBreakAt(const Unit *text, std::size_t size, std::size_t i, bool moreFollows)
{
    if (text[i] == Unit('\n'))
        return {Decision::Break, 1};
    if (text[i] != Unit('\r'))
        return {};
    // The next unit is in view, so CR LF is taken as one break of 2 and any other CR as a break of
    // 1.
    if (i + 1 < size)
        return {Decision::Break, text[i + 1] == Unit('\n') ? 2u : 1u};
    return moreFollows ? Candidate{Decision::Undecided, 0} : Candidate{Decision::Break, 1};
}

Candidate utf8SeparatorAt(const unsigned char *text, std::size_t size, std::size_t i,
                          bool moreFollows)
{
    // E2 also starts many other characters, such as the euro sign E2 82 AC, so the two bytes after
    // it must be compared as well.
    if (text[i] != 0xE2)
        return {};
    if (i + 1 < size && text[i + 1] != 0x80)
        return {};
    if (i + 2 < size)
        return text[i + 2] == 0xA8 || text[i + 2] == 0xA9 ? Candidate{Decision::Break, 3}
                                                          : Candidate{};
    // E2 or E2 80 at the end: the next block decides.
    return moreFollows ? Candidate{Decision::Undecided, 0} : Candidate{};
}

template <ByteEncoding Encoding>
Candidate candidateAt(const unsigned char *text, std::size_t size, std::size_t i, bool moreFollows)
{
    Candidate candidate = lineBreakAt(text, size, i, moreFollows);
    if constexpr (Encoding == ByteEncoding::Utf8) {
        // The separator test runs only where no LF or CR was found, so it cannot override a break
        // or an undecided CR.
        if (candidate.decision == Decision::NoBreak)
            candidate = utf8SeparatorAt(text, size, i, moreFollows);
    }
    return candidate;
}

// Starts at `i`, which must not lie past the first possible break, or that break would be missed.
// An `i` equal to the size gives no break and the whole length as row.
template <ByteEncoding Encoding>
RowBreak findInBytes(std::string_view bytes, bool moreFollows, std::size_t i)
{
    const auto *text = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t size = bytes.size();
    for (; i < size; ++i) {
        // Straight to each byte that may start a break, many bytes at a time.
        i += words::findFirst<detail::BreakStart<Encoding>>(bytes.substr(i));
        if (i == size)
            break;
        const Candidate candidate = candidateAt<Encoding>(text, size, i, moreFollows);
        if (candidate.decision == Decision::Break)
            return {i, candidate.length};
        // Length 0 reports no break, and ending the row at `i` keeps the undecided bytes out of
        // it.
        if (candidate.decision == Decision::Undecided)
            return {i, 0};
    }
    return {size, 0};
}

// The views point into `text`, so its storage must outlive them. `find` gets only the remaining
// text, which makes its positions relative to `start`.
template <typename View, typename Find> std::vector<View> splitWith(View text, Find find)
{
    std::vector<View> rows;
    std::size_t start = 0;
    // Stopping once `start` reaches the end drops the empty row after a final break: "a\n" moves
    // `start` to 2 and gives one row, while "a\n\n" gives "a" and an empty row.
    while (start < text.size()) {
        const RowBreak found = find(text.substr(start));
        rows.push_back(text.substr(start, found.rowEnd));
        if (!found.found())
            break;
        start += found.nextRow();
    }
    return rows;
}

} // namespace

namespace detail {

RowBreak findRowBreakFrom(std::string_view bytes, ByteEncoding encoding, bool moreFollows,
                          std::size_t candidate)
{
    return encoding == ByteEncoding::Utf8
               ? findInBytes<ByteEncoding::Utf8>(bytes, moreFollows, candidate)
               : findInBytes<ByteEncoding::Cp932>(bytes, moreFollows, candidate);
}

} // namespace detail

RowBreak findRowBreak(std::u16string_view text, bool moreFollows)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each separator is a single unit here, so it is decided at once, even at the end of a
        // block.
        if (text[i] == u'\u2028' || text[i] == u'\u2029')
            return {i, 1};
        const Candidate candidate = lineBreakAt(text.data(), text.size(), i, moreFollows);
        if (candidate.decision == Decision::Break)
            return {i, candidate.length};
        if (candidate.decision == Decision::Undecided)
            return {i, 0};
    }
    return {text.size(), 0};
}

std::vector<std::string_view> splitRows(std::string_view bytes, ByteEncoding encoding)
{
    return splitWith(bytes,
                     [encoding](std::string_view rest) { return findRowBreak(rest, encoding); });
}

std::vector<std::u16string_view> splitRows(std::u16string_view text)
{
    return splitWith(text, [](std::u16string_view rest) { return findRowBreak(rest); });
}

} // namespace mitoka
