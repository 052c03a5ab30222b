// The code page 932 codec against Windows' conversion, walked over every
// byte, every byte pair and every code point.
#include "code_page_932.h"
#include "utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace mitoka;

std::string bytes(std::uint16_t code)
{
    if (code < 0x100)
        return std::string(1, char(code));
    return {char(code >> 8), char(code & 0xFF)};
}

std::uint16_t codeOf(const cp932::Code &code)
{
    if (code.length == 1)
        return static_cast<unsigned char>(code.bytes[0]);
    return std::uint16_t(static_cast<unsigned char>(code.bytes[0]) << 8 |
                         static_cast<unsigned char>(code.bytes[1]));
}

// What Windows writes for characters that no code decodes to, and the
// character that this code decodes to.
const std::map<char32_t, std::pair<std::uint16_t, char16_t>> ExtraCodes = {
    {0x301C, {0x8160, 0xFF5E}}, // 〜 for ～
    {0x2016, {0x8161, 0x2225}}, // ‖ for ∥
    {0x2212, {0x817C, 0xFF0D}}, // − for －
    {0x00A2, {0x8191, 0xFFE0}}, // ¢ for ￠
    {0x00A3, {0x8192, 0xFFE1}}, // £ for ￡
    {0x00AC, {0x81CA, 0xFFE2}}, // ¬ for ￢
};

TEST(SingleBytes, DecodeAsWindowsDecodesThem)
{
    for (unsigned byte = 0; byte < 256; ++byte) {
        const cp932::Character c = cp932::decodeCharacter(std::string(1, char(byte)));
        if (cp932::isLeadByte(static_cast<unsigned char>(byte))) {
            EXPECT_EQ(c.length, 0u) << "lead byte " << byte << " alone";
            continue;
        }
        char16_t expected = char16_t(byte); // 00-7F and 80
        if (byte >= 0xA1 && byte <= 0xDF)
            expected = char16_t(0xFF61 + byte - 0xA1); // half-width katakana
        else if (byte == 0xA0)
            expected = 0xF8F0;
        else if (byte >= 0xFD)
            expected = char16_t(0xF8F1 + byte - 0xFD);
        EXPECT_EQ(c.length, 1u) << byte;
        EXPECT_EQ(std::uint32_t(c.codePoint), std::uint32_t(expected)) << "byte " << byte;
    }
}

// Every pair decodes to a character or is refused, and a pair's character
// encodes to a pair that decodes to the same character: the pair itself,
// or, for the characters with several codes, the one Windows writes.
TEST(BytePairs, DecodeAndEncodeBackToTheSameCharacter)
{
    std::size_t defined = 0, duplicates = 0;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!cp932::isLeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (unsigned trail = 0; trail < 256; ++trail) {
            const std::string pair = bytes(std::uint16_t(lead << 8 | trail));
            const cp932::Character c = cp932::decodeCharacter(pair);
            const bool validTrail = trail >= 0x40 && trail <= 0xFC && trail != 0x7F;
            if (!validTrail) {
                EXPECT_EQ(c.length, 0u) << std::hex << lead << trail;
            }
            if (c.length == 0)
                continue;
            ASSERT_EQ(c.length, 2u);
            ++defined;
            const cp932::Code code = cp932::encodeCharacter(c.codePoint);
            ASSERT_EQ(code.length, 2u) << std::hex << lead << trail;
            if (codeOf(code) != (lead << 8 | trail)) {
                ++duplicates;
                EXPECT_EQ(cp932::decodeCharacter(bytes(codeOf(code))).codePoint, c.codePoint);
            }
        }
    }
    // Microsoft's table: 7,915 characters of JIS X 0208 and the extensions,
    // 1,880 of the user-defined area; 398 of the pairs repeat a character.
    EXPECT_EQ(defined, 9604u);
    EXPECT_EQ(duplicates, 398u);
}

TEST(CodePoints, EncodeToTheirCodeOrToAQuestionMark)
{
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const cp932::Code code = cp932::encodeCharacter(c);
        std::string out;
        cp932::appendEncoded(out, c);
        if (code.length == 0) {
            EXPECT_EQ(out, "?") << std::hex << std::uint32_t(c);
            continue;
        }
        EXPECT_EQ(out, std::string(code.bytes.data(), code.length));
        const cp932::Character back = cp932::decodeCharacter(out);
        ASSERT_EQ(back.length, code.length) << std::hex << std::uint32_t(c);
        if (const auto extra = ExtraCodes.find(c); extra != ExtraCodes.end()) {
            EXPECT_EQ(codeOf(code), extra->second.first);
            EXPECT_EQ(std::uint32_t(back.codePoint), std::uint32_t(extra->second.second));
        } else {
            EXPECT_EQ(std::uint32_t(back.codePoint), std::uint32_t(c))
                << std::hex << std::uint32_t(c);
        }
    }
}

// The calculator reads the amount of a UTF-8 row without converting it when
// no "+" is near its start: it relies on every character beyond ASCII
// starting its code with a byte from 80 up, or being written as "?".
TEST(CodePoints, BeyondAsciiNeverStartWithAnAsciiByte)
{
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        const cp932::Code code = cp932::encodeCharacter(c);
        if (code.length > 0) {
            ASSERT_GE(static_cast<unsigned char>(code.bytes[0]), 0x80)
                << std::hex << std::uint32_t(c);
        }
    }
}

struct WindowsCode {
    char32_t codePoint;
    std::uint16_t code; // 0: none, written as "?"
};

// Characters with several codes take the one WideCharToMultiByte writes:
// JIS X 0208 before NEC's row 13, before the IBM extensions, before NEC's
// selection of them. Characters without a code stay without one.
TEST(CodePoints, TakeTheCodeWindowsWrites)
{
    const WindowsCode cases[] = {{U'≒', 0x81E0},
                                 {U'∵', 0x81E6},
                                 {U'￢', 0x81CA},
                                 {U'∮', 0x8793},
                                 {U'№', 0x8782},
                                 {U'㈱', 0x878A},
                                 {U'Ⅰ', 0x8754},
                                 {U'ⅰ', 0xFA40},
                                 {U'纊', 0xFA5C},
                                 {U'髙', 0xFBFC},
                                 {U'～', 0x8160},
                                 {U'〜', 0x8160},
                                 {U'−', 0x817C},
                                 {U'¢', 0x8191},
                                 {U'£', 0x8192},
                                 {U'¬', 0x81CA},
                                 {U'‖', 0x8161},
                                 {U'\uE000', 0xF040},
                                 {U'\uE757', 0xF9FC},
                                 {U'\u0080', 0x80},
                                 {U'\uF8F0', 0xA0},
                                 {U'\uF8F3', 0xFF},
                                 // No code: ICU gives U+F86F a pair, Windows does not; ¥ and ‾ are
                                 // not 5C and 7E, which are the backslash and the tilde.
                                 {U'\uF86F', 0},
                                 {U'¥', 0},
                                 {U'‾', 0},
                                 {U'é', 0},
                                 {U'€', 0},
                                 {U'\U0001F600', 0}};
    for (const WindowsCode &c : cases) {
        std::string out;
        cp932::appendEncoded(out, c.codePoint);
        EXPECT_EQ(out, c.code ? bytes(c.code) : "?") << std::hex << std::uint32_t(c.codePoint);
    }
}

TEST(Utf8Prefix, StopsOnceEnoughBytesAreEncoded)
{
    std::string out;
    // 〜 is two bytes, so ten of them are the twenty the join pass reads.
    const std::string text = "1〜〜〜〜〜〜〜〜〜〜+2";
    cp932::encodeUtf8Prefix(text, 20, out);
    std::string expected = "1";
    for (int i = 0; i < 10; ++i)
        expected += "\x81\x60";
    EXPECT_EQ(out, expected);
    cp932::encodeUtf8Prefix("é1", 20, out);
    EXPECT_EQ(out, "?1");
}

TEST(Utf8, FindsTheFirstInvalidByte)
{
    const struct {
        std::string_view bytes;
        std::size_t invalid;
    } cases[] = {{"plain ascii text", std::string_view::npos},
                 {"合計", std::string_view::npos},
                 {"ab\xff", 2},
                 {"\xc0\xb1", 0},         // overlong
                 {"12345678\xe3\x81", 8}, // cut off
                 {"\xed\xa0\x80", 0},     // surrogate
                 {"\xf4\x90\x80\x80", 0}, // past U+10FFFF
                 {"\xf0\x9f\x98\x80!", std::string_view::npos}};
    for (const auto &c : cases)
        EXPECT_EQ(utf8::findInvalid(c.bytes), c.invalid) << c.bytes;
}

} // namespace

namespace {

// The first invalid byte by the definition of well-formed UTF-8, one
// character at a time.
std::size_t firstInvalidByDefinition(std::string_view text)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned lead = at(i);
        std::size_t length = 0;
        unsigned low = 0x80, high = 0xBF; // the second byte's range
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        if (length == 0 || i + length > text.size())
            return i;
        if (at(i + 1) < low || at(i + 1) > high)
            return i;
        for (std::size_t k = 2; k < length; ++k) {
            if ((at(i + k) & 0xC0) != 0x80)
                return i;
        }
        i += length;
    }
    return std::string_view::npos;
}

} // namespace

// Texts of many characters, mostly of three bytes as Japanese is, with one
// byte changed at random: the first invalid byte is found wherever it lies,
// also inside long runs that are checked many bytes at once.
TEST(Utf8, FindsTheFirstInvalidByteAsTheDefinitionSays)
{
    const std::string_view pieces[] = {"a",
                                       "7",
                                       "\n",
                                       "é",
                                       "の",
                                       "ｱ",
                                       "書",
                                       "\xE0\xA0\x80",
                                       "\xED\x9F\xBF",
                                       "\xEF\xBF\xBD",
                                       "\xF0\x9F\x98\x80",
                                       "、"};
    const unsigned char changes[] = {0x00, 0x41, 0x80, 0xBF, 0xC0, 0xC1, 0xC2, 0xE0,
                                     0xE3, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    std::mt19937 random(11);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // Up to about 500 bytes: past the 128 from which blocks of 32 bytes
        // are checked at once, with faults in any block and at their seams.
        const std::size_t count = random() % 160;
        for (std::size_t k = 0; k < count; ++k) {
            // Mostly the three-byte characters of Japanese text.
            const std::size_t which =
                random() % 3 != 0 ? 4 + random() % 3 : random() % std::size(pieces);
            text += pieces[which];
        }
        if (!text.empty() && random() % 4 != 0)
            text[random() % text.size()] =
                static_cast<char>(changes[random() % std::size(changes)]);
        ASSERT_EQ(utf8::findInvalid(text), firstInvalidByDefinition(text)) << round;
    }
}

// Long texts, far past what the prefix is built in at once: the whole text
// encodes as the UTF-16 encoder does, and every prefix stops at the first
// character that reaches the limit.
TEST(Utf8Prefix, EncodesLongTextsAsTheWholeTextEncoder)
{
    const std::u16string_view pieces[] = {u"a", u"7", u"〜", u"円", u"ｱ", u"é", u"€", u"＋"};
    std::mt19937 random(5);
    for (int round = 0; round < 300; ++round) {
        std::u16string text;
        for (std::size_t k = random() % 200; k > 0; --k)
            text += pieces[random() % std::size(pieces)];
        std::string bytes;
        for (const char16_t c : text)
            utf8::append(bytes, c);
        const std::string whole = cp932::encode(text);
        std::string out;
        cp932::encodeUtf8Prefix(bytes, std::string::npos, out);
        ASSERT_EQ(out, whole) << round;
        const std::size_t limit = random() % 150;
        cp932::encodeUtf8Prefix(bytes, limit, out);
        // Whole characters up to the first that reaches the limit.
        ASSERT_TRUE(whole.starts_with(out)) << round;
        ASSERT_TRUE(out.size() >= std::min(limit, whole.size()) && out.size() <= limit + 1)
            << round;
    }
}

// Every character of the code page, single bytes and pairs, decodes to the
// UTF-8 of its UTF-16 decoding; a lead byte cut off at the end is left out.
TEST(DecodeToUtf8, IsTheUtf16DecodingInUtf8)
{
    std::string all;
    for (unsigned code = 0; code < 0x10000; ++code) {
        const std::string character = bytes(std::uint16_t(code));
        if (cp932::decodeCharacter(character).length == character.size())
            all += character;
    }
    std::string expected;
    for (const char16_t c : cp932::decode(all))
        utf8::append(expected, c);
    EXPECT_EQ(cp932::decodeToUtf8(all), expected);
    EXPECT_EQ(cp932::decodeToUtf8(all + "\x8D"), expected);

    EXPECT_EQ(cp932::decodeToUtf8("\x8D\x87\x8C\x76 \xB1\x81\x60"), "合計 ｱ～");
}
