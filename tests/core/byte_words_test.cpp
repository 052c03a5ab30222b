// The many-bytes-at-once searches against a byte-by-byte reading: every
// size up to a few vectors, the byte sought at every place, and bytes of
// the kind just outside the text, which must not count.
#include "byte_words.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace mitoka::words;

template <typename Kind> std::size_t firstByBytes(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Kind::byte(static_cast<unsigned char>(text[i])))
            return i;
    }
    return text.size();
}

// Texts of `size` filler bytes with the byte sought at `at` (none when `at`
// is past the end), inside a buffer whose bytes before and after the text
// are all the byte sought.
struct Placed {
    std::string buffer;
    std::string_view text;
};

Placed place(std::size_t size, std::size_t at, char filler, char sought)
{
    Placed placed{std::string(size + 32, sought), {}};
    for (std::size_t i = 0; i < size; ++i)
        placed.buffer[16 + i] = i == at ? sought : filler;
    placed.text = std::string_view(placed.buffer).substr(16, size);
    return placed;
}

template <typename Kind> void checkEveryPlace(char filler, char sought)
{
    for (std::size_t size = 0; size <= 70; ++size) {
        for (std::size_t at = 0; at <= size; ++at) {
            const Placed placed = place(size, at, filler, sought);
            const std::size_t expected = at < size ? at : size;
            ASSERT_EQ(findFirst<Kind>(placed.text), expected) << size << " " << at;
            ASSERT_EQ(holdsAny<Kind>(placed.text), at < size) << size << " " << at;
        }
    }
}

TEST(ByteWords, FindsTheByteAtEveryPlaceAndNothingOutsideTheText)
{
    checkEveryPlace<ByteIs<'+'>>('7', '+');
    checkEveryPlace<ByteIs<'+'>>('\xE3', '+');
    checkEveryPlace<HighByte>('a', '\x80');
    checkEveryPlace<HighByte>('\x7F', '\xFF');
    // Digits beside the bytes just below and above them.
    checkEveryPlace<DecimalDigit>('/', '0');
    checkEveryPlace<DecimalDigit>(':', '9');
    checkEveryPlace<DecimalDigit>('\xB0', '5');
    // A union of kinds finds each of its members, by bytes, words and vectors.
    using DigitPlusOrE2 = AnyOf<DecimalDigit, ByteIs<'+'>, ByteIs<'\xE2'>>;
    checkEveryPlace<DigitPlusOrE2>('a', '+');
    checkEveryPlace<DigitPlusOrE2>('/', '0');
    checkEveryPlace<DigitPlusOrE2>('\xE3', '\xE2');
    checkEveryPlace<DigitPlusOrE2>('\xE1', '9');
}

// A text of up to sixteen bytes read with one load: exactly its bytes of
// the kind are marked, whatever the bytes after it.
template <typename Kind> void checkEveryPlacePadded(char filler, char sought)
{
    for (std::size_t size = 0; size <= PaddedTextBytes; ++size) {
        for (std::size_t at = 0; at <= size; ++at) {
            const Placed placed = place(size, at, filler, sought);
            const unsigned expected = at < size ? 1u << at : 0;
            ASSERT_EQ(marksInPadded<Kind>(placed.text), expected) << size << " " << at;
        }
    }
    const std::string every(2 * PaddedTextBytes, sought);
    EXPECT_EQ(marksInPadded<Kind>(std::string_view(every).substr(0, PaddedTextBytes)), 0xFFFFu);
}

TEST(ByteWords, MarksEachByteOfAPaddedTextAndNothingAfterIt)
{
    checkEveryPlacePadded<ByteIs<'+'>>('7', '+');
    checkEveryPlacePadded<HighByte>('a', '\x80');
    checkEveryPlacePadded<HighByte>('\x7F', '\xFF');
    checkEveryPlacePadded<DecimalDigit>('/', '0');
    checkEveryPlacePadded<DecimalDigit>('\xB9', '9');
}

TEST(ByteWords, FindsTheFirstOfSeveral)
{
    const std::string text = std::string(40, 'x') + "+1+2" + std::string(30, '+');
    for (std::size_t start = 0; start < text.size(); ++start) {
        const std::string_view rest = std::string_view(text).substr(start);
        EXPECT_EQ(findFirst<ByteIs<'+'>>(rest), firstByBytes<ByteIs<'+'>>(rest)) << start;
    }
}

// Every byte value at every place of a word: the word tests mark exactly
// the bytes of their kind, with no carry from one byte into the next.
TEST(ByteWords, WordTestsMarkExactlyTheirBytes)
{
    for (unsigned value = 0; value < 256; ++value) {
        for (unsigned place = 0; place < 8; ++place) {
            for (const std::uint8_t background : {0x00, 0x1F, 0x20, 0x7F, 0x80, 0xFF}) {
                std::uint64_t word = everyByte(background);
                word &= ~(std::uint64_t{0xFF} << (8 * place));
                word |= std::uint64_t{value} << (8 * place);
                const auto marked = [&](std::uint64_t marks, bool expected, unsigned at) {
                    return ((marks >> (8 * at + 7)) & 1) == (expected ? 1u : 0u);
                };
                for (unsigned at = 0; at < 8; ++at) {
                    const unsigned byte = at == place ? value : background;
                    ASSERT_TRUE(marked(zeroBytes(word), byte == 0, at)) << value << " " << at;
                    ASSERT_TRUE(marked(bytesEqual(word, '+'), byte == '+', at));
                    ASSERT_TRUE(marked(highBytes(word), byte >= 0x80, at));
                    ASSERT_TRUE(marked(DecimalDigit::word(word), byte >= '0' && byte <= '9', at))
                        << value << " " << at;
                    for (const std::uint8_t limit : {0x01, 0x20, 0x80})
                        ASSERT_TRUE(marked(bytesBelow(word, limit), byte < limit, at))
                            << value << " below " << unsigned(limit) << " at " << at;
                }
            }
        }
    }
}

TEST(ByteWords, AsciiIsEveryByteBelow80)
{
    EXPECT_TRUE(isAscii(""));
    EXPECT_TRUE(isAscii("700*3"));
    EXPECT_TRUE(isAscii(std::string(100, '\x7F')));
    EXPECT_FALSE(isAscii("700\xE5\x86\x86"));
    EXPECT_FALSE(isAscii(std::string(33, 'a') + "\x80"));
}

} // namespace
