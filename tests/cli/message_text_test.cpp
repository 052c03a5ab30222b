// What the user gave, shown in a message: control characters and bytes that
// are not UTF-8 escaped, everything else as it was.
#include "message_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using mitoka::cli::escapedControls;

struct EscapeCase {
    const char *name;
    std::string text;
    std::string shown;
};

void PrintTo(const EscapeCase &c, std::ostream *os)
{
    *os << c.name;
}

class MessageText : public testing::TestWithParam<EscapeCase> {};

TEST_P(MessageText, ShowsControlsEscaped)
{
    EXPECT_EQ(escapedControls(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageText,
    testing::Values(
        EscapeCase{"Plain", "Unknown face '3000' in --without", "Unknown face '3000' in --without"},
        EscapeCase{"Japanese", "/home/田中/金額.txt", "/home/田中/金額.txt"},
        EscapeCase{"Backslashes", "C:\\Users\\x", "C:\\Users\\x"},
        EscapeCase{"Escape", "\x1b[31mred\x1b[0m", "\\e[31mred\\e[0m"},
        EscapeCase{"Whitespace", "a\tb\nc\rd", "a\\tb\\nc\\rd"},
        EscapeCase{"OtherC0AndDel", std::string("\0\x01\x07\x7f", 4), "\\x00\\x01\\x07\\x7f"},
        EscapeCase{"C1",
                   "\xc2\x80\xc2\x9b"
                   "2J\xc2\x9f\xc2\xa0",
                   "\\u0080\\u009b2J\\u009f\xc2\xa0"},
        EscapeCase{"StrayBytes",
                   "a\x9b"
                   "2Jb\xff",
                   "a\\x9b2Jb\\xff"},
        EscapeCase{"CutCharacter", "人\xe4\xba", "人\\xe4\\xba"}, EscapeCase{"Empty", "", ""}));

} // namespace
