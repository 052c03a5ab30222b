/*
 * Rewrites the row breaks of a text to one given break and compares the whole result, so lost,
 * doubled or added rows show up as well as wrong breaks.
 */
#include "pasted_rows.h"

#include <gtest/gtest.h>

namespace {

struct PastedCase {
    const char *name;
    std::u16string_view text;
    std::u16string_view expected; // with CR LF breaks
};

// CR LF counts as one break and must be matched before a lone CR: "1\r\r\n2" holds two breaks, not
// three. U+0085 passes through unchanged.
const PastedCase Cases[] = {
    {"NoBreak", u"1200", u"1200"},
    {"CrLfStays", u"1\r\n2\r\n", u"1\r\n2\r\n"},
    {"LoneLf", u"1\n2", u"1\r\n2"},
    {"LoneCr", u"1\r2\r", u"1\r\n2\r\n"},
    {"CrBeforeCrLf", u"1\r\r\n2", u"1\r\n\r\n2"},
    {"LineAndParagraphSeparators", u"1\u20282\u20293", u"1\r\n2\r\n3"},
    {"EmptyRowsKept", u"\n\n", u"\r\n\r\n"},
    {"NextLineIsNoBreak", u"1\u00852", u"1\u00852"},
    {"Empty", u"", u""},
};

class PastedRows : public testing::TestWithParam<PastedCase> {};

TEST_P(PastedRows, EveryRowBreakBecomesTheMemosOwn)
{
    EXPECT_EQ(mitoka::frontend::withRowBreaks(GetParam().text, u"\r\n"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PastedRows, testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PastedRowsBreak, TakesTheBreakItIsGiven)
{
    EXPECT_EQ(mitoka::frontend::withRowBreaks(u"a\r\nb\u2028c\r", u"\n"), u"a\nb\nc\n");
}

} // namespace
