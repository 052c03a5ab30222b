// mitoka.exe converts with the engine's code page 932 table, which the
// other programs use too, against Windows' own converter under Wine, on
// every character of the basic plane: the two agree on every character that
// has a code, and differ only where Windows substitutes a look-alike for a
// character without one (its best fit), and on the six characters of input
// methods outside Windows, which the engine encodes as Windows' best fit
// does. No character outside ASCII becomes an ASCII byte but "?", so none
// can make a digit or a sign.
#include <code_page.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

using mitoka::windows::toShiftJis;

std::string windowsBytes(wchar_t c, DWORD flags)
{
    char bytes[8] = {};
    const int size = WideCharToMultiByte(932, flags, &c, 1, bytes, sizeof bytes, nullptr, nullptr);
    return std::string(bytes, std::size_t(std::max(size, 0)));
}

bool isSurrogate(unsigned c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

TEST(CodePage932, AgreesWithWindowsOnEveryCharacterThatHasACode)
{
    // The characters that input methods outside Windows type for ～, ∥, －,
    // ￠, ￡ and ￢: Windows has no code for them but substitutes those.
    const std::set<unsigned> inputMethodCharacters = {0x301C, 0x2016, 0x2212,
                                                      0x00A2, 0x00A3, 0x00AC};
    std::string bestFit;
    for (unsigned c = 0; c <= 0xFFFF; ++c) {
        if (isSurrogate(c))
            continue;
        const std::string ours = toShiftJis(std::wstring(1, wchar_t(c)));
        const std::string strict = windowsBytes(wchar_t(c), WC_NO_BEST_FIT_CHARS);
        const std::string substituted = windowsBytes(wchar_t(c), 0);
        if (inputMethodCharacters.count(c)) {
            // The code of the look-alike (Wine 8's best fit has only ¢, £
            // and ¬ of them, Windows' all six).
            EXPECT_EQ(strict, "?") << std::hex << c;
            EXPECT_EQ(ours.size(), 2u) << std::hex << c;
            EXPECT_TRUE(substituted == ours || substituted == "?") << std::hex << c;
            continue;
        }
        EXPECT_EQ(ours, strict) << std::hex << c;
        if (ours != substituted) {
            // Only where Windows has no code and substitutes a look-alike.
            EXPECT_EQ(ours, "?") << std::hex << c;
            char entry[32];
            std::snprintf(entry, sizeof entry, " U+%04X>%s", c, substituted.c_str());
            bestFit += entry;
        }
    }
    std::printf("Written as \"?\" where Windows' best fit substitutes:%s\n", bestFit.c_str());
}

TEST(CodePage932, NoCharacterBeyondAsciiBecomesADigitOrASign)
{
    for (unsigned c = 0x80; c <= 0xFFFF; ++c) {
        const std::string ours = toShiftJis(std::wstring(1, wchar_t(c)));
        ASSERT_FALSE(ours.empty()) << std::hex << c;
        EXPECT_TRUE(ours == "?" || static_cast<unsigned char>(ours[0]) >= 0x80) << std::hex << c;
    }
    // Windows' best fit would: the invisible soft hyphen is a minus sign,
    // a superscript two a digit.
    EXPECT_EQ(windowsBytes(0x00AD, 0), "-");
    EXPECT_EQ(windowsBytes(0x00B2, 0), "2");
    EXPECT_EQ(toShiftJis(L"1\u00B200"), "1?00");
    EXPECT_EQ(toShiftJis(L"\u00AD5"), "?5");
}

TEST(CodePage932, CharactersBeyondTheBasicPlaneAndLoneSurrogatesAreOneQuestionMark)
{
    EXPECT_EQ(toShiftJis(L"1\U0001F600"
                         L"2"),
              "1?2");
    EXPECT_EQ(toShiftJis(std::wstring{L'1', wchar_t(0xD800), L'2', wchar_t(0xDC00)}), "1?2?");
}

} // namespace
