// 表を貼り付け's shared rule: the clipboard's table as the text each window
// puts at its memo's caret, or why nothing changes.
#include "table_paste.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using mitoka::frontend::PastePlace;
using mitoka::frontend::tablePaste;

TEST(TablePaste, TablesBecomeRowsOnLinesOfTheirOwn)
{
    struct Case {
        const char *name;
        std::string clipboard;
        PastePlace place;
        std::string lineBreak;
        std::string text;
    };
    const Case cases[] = {
        {"a spreadsheet's cells with a header, into an empty memo",
         "氏名\t金額\r\n田中 一郎\t35,000\r\n佐藤\t¥1,200\r\n",
         {true, true},
         "\n",
         "氏名 金額\n35000*1 田中 一郎\n1200*1 佐藤"},
        {"in the middle of a row: a break before and after, the window's own",
         "田中\t1,200\n佐藤\t(500)\n",
         {false, false},
         "\r\n",
         "\r\n1200*1 田中\r\n-500*1 佐藤\r\n"},
        {"at the end of a row, before the next",
         "田中\t1,200\n",
         {false, true},
         "\n",
         "\n1200*1 田中"},
        {"CSV with quoted amounts and a count column",
         "氏名,金額,人数\n田中,\"1,200\",2\n佐藤,700円,1\n",
         {true, true},
         "\n",
         "氏名 金額 人数\n1200*2 田中\n700*1 佐藤"},
        {"a quoted cell's line break breaks no row",
         "氏名\t金額\n\"山田\n花子\"\t700\n",
         {true, true},
         "\r\n",
         "氏名 金額\r\n700*1 山田 花子"},
        // U+2028 would end a row in the memo: inside a cell it is a space,
        // as a line break is.
        {"a U+2028 in a cell breaks no row either",
         "氏名\t金額\n\"鈴木\xE2\x80\xA8次郎\"\t1,200\n",
         {true, true},
         "\r\n",
         "氏名 金額\r\n1200*1 鈴木 次郎"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto paste = tablePaste(c.clipboard, c.place, c.lineBreak);
        EXPECT_TRUE(paste.pastes()) << paste.message;
        EXPECT_EQ(paste.text, c.text);
    }
}

TEST(TablePaste, NoTableChangesNothingAndSaysSo)
{
    // The memo's own rows, text without amounts, one amount, nothing.
    for (const std::string clipboard : {"1200\n700*3\n田中\n", "田中\t佐藤\n鈴木\t山田\n", "1200",
                                        "", "ただのメモ, カンマ入り"}) {
        SCOPED_TRACE(clipboard);
        const auto paste = tablePaste(clipboard, {}, "\n");
        EXPECT_FALSE(paste.pastes());
        EXPECT_TRUE(paste.text.empty());
        EXPECT_EQ(paste.message, mitoka::frontend::NoTableText);
    }
}

TEST(TablePaste, AnUnreadableTableNamesItsLine)
{
    const auto paste = tablePaste("田中\t1,200\n佐藤\t\"700\n", {}, "\n");
    EXPECT_FALSE(paste.pastes());
    EXPECT_TRUE(paste.text.empty());
    EXPECT_EQ(paste.message, mitoka::frontend::unreadableTableText(2));
    EXPECT_NE(paste.message.find("表の 2 行目"), std::string::npos) << paste.message;
}

} // namespace
