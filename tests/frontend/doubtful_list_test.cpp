// The lines both windows list the doubtful rows with.
#include "doubtful_list.h"

#include <gtest/gtest.h>

namespace {

using mitoka::Doubt;
using mitoka::frontend::doubtfulRowLine;

TEST(DoubtfulList, ALineGivesTheRowFromOneItsTextAndWhy)
{
    // 700円が3人 and 田中<TAB>1,200 in code page 932.
    EXPECT_EQ(doubtfulRowLine({8,
                               "700\x89~\x82\xaa"
                               "3\x90l",
                               Doubt::NotAnAmount}),
              "9行目: 700円が3人 — 金額として読めません");
    EXPECT_EQ(doubtfulRowLine({0, "\x93\x63\x92\x86\t1,200", Doubt::NotAnAmount}),
              "1行目: 田中 1,200 — 金額として読めません");
    EXPECT_EQ(doubtfulRowLine({41, "1000+2000+3000", Doubt::DroppedTerm}),
              "42行目: 1000+2000+3000 — 足し算は2つの項までです (3つ目からは足されません)");
}

TEST(DoubtfulList, ALongTextIsCutAtACharacter)
{
    std::string row;
    for (int i = 0; i < 50; ++i)
        row += "\x93\x63"; // 田
    std::string shown;
    for (int i = 0; i < 40; ++i)
        shown += "田";
    EXPECT_EQ(doubtfulRowLine({0, row + "1", Doubt::NotAnAmount}),
              "1行目: " + shown + "… — 金額として読めません");
}

TEST(DoubtfulList, HeadingAndTheRest)
{
    EXPECT_EQ(mitoka::frontend::doubtfulRowsHeading(2), "数えていない行が 2 行あります。");
    EXPECT_EQ(mitoka::frontend::moreDoubtfulRowsText(5), "ほかに 5 行あります。");
}

} // namespace
