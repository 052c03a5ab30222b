// The heading asked before printing: the fields as typed, read into the
// sheet's title and date, and the last ones kept for the next time.
#include "sheet_title.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using mitoka::frontend::SheetTitleFields;
using mitoka::reports::CalendarDate;

TEST(SheetTitle, FieldsBecomeTheHeadingOrAMessage)
{
    struct Case {
        SheetTitleFields fields;
        bool accepted;
        std::optional<CalendarDate> date;
    };
    const Case cases[] = {
        {{"12月分 給与", "2026-12-25"}, true, CalendarDate{2026, 12, 25}},
        {{"", ""}, true, std::nullopt},
        {{"表題だけ", "  \t "}, true, std::nullopt},
        {{"", " 2024-02-29 "}, true, CalendarDate{2024, 2, 29}},
        {{"", "\xE3\x80\x80"
              "2026-01-31\xE3\x80\x80"},
         true,
         CalendarDate{2026, 1, 31}},
        {{"x", "2026-02-29"}, false, std::nullopt},
        {{"x", "2026/12/25"}, false, std::nullopt},
        {{"x", "2026-13-01"}, false, std::nullopt},
        {{"x", "明日"}, false, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fields.title + " / " + c.fields.date);
        const auto check = mitoka::frontend::sheetHeadingOf(c.fields);
        ASSERT_EQ(check.heading.has_value(), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(check.error.empty());
            EXPECT_EQ(check.heading->title, c.fields.title);
            EXPECT_EQ(check.heading->date, c.date);
        } else {
            EXPECT_EQ(check.error, mitoka::frontend::BadSheetDateText);
        }
    }
}

TEST(SheetTitle, TheTitleIsKeptAsTyped)
{
    // Escaping is the sheet's: spaces, markup and bidi controls reach it.
    const std::string title = "  <script>alert(1)</script> \xE2\x80\xAE給与 ";
    const auto check = mitoka::frontend::sheetHeadingOf({title, ""});
    ASSERT_TRUE(check.heading);
    EXPECT_EQ(check.heading->title, title);
}

TEST(SheetTitle, TheLastFieldsAreRemembered)
{
    EXPECT_EQ(mitoka::frontend::lastSheetTitleFields().title, "");
    EXPECT_EQ(mitoka::frontend::lastSheetTitleFields().date, "");
    mitoka::frontend::rememberSheetTitleFields({"12月分", "2026-12-25"});
    EXPECT_EQ(mitoka::frontend::lastSheetTitleFields().title, "12月分");
    EXPECT_EQ(mitoka::frontend::lastSheetTitleFields().date, "2026-12-25");
    mitoka::frontend::rememberSheetTitleFields({});
}

} // namespace
