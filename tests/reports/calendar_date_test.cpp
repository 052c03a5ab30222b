// The sheet's date: only days that exist, written as YYYY-MM-DD, are read;
// they are written back the ISO way and the Japanese way with the weekday.
#include "calendar_date.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

using namespace mitoka::reports;

struct DateCase {
    std::string text;
    std::optional<CalendarDate> date;
};

void PrintTo(const DateCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class DateText : public testing::TestWithParam<DateCase> {};

TEST_P(DateText, IsReadOnlyForADayThatExists)
{
    const std::optional<CalendarDate> date = calendarDateFromText(GetParam().text);
    ASSERT_EQ(date.has_value(), GetParam().date.has_value());
    if (date) {
        EXPECT_EQ(*date, *GetParam().date);
        EXPECT_EQ(isoDateText(*date), GetParam().text); // written back as it was read
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DateText,
    testing::Values(DateCase{"2026-12-25", CalendarDate{2026, 12, 25}},
                    DateCase{"2024-02-29", CalendarDate{2024, 2, 29}}, // a leap year
                    DateCase{"2000-02-29", CalendarDate{2000, 2, 29}}, // divisible by 400
                    DateCase{"0001-01-01", CalendarDate{1, 1, 1}},
                    DateCase{"9999-12-31", CalendarDate{9999, 12, 31}},
                    DateCase{"2026-04-30", CalendarDate{2026, 4, 30}},
                    DateCase{"2026-02-29", std::nullopt}, // not a leap year
                    DateCase{"1900-02-29", std::nullopt}, // a century, not by 400
                    DateCase{"2026-13-01", std::nullopt}, DateCase{"2026-00-10", std::nullopt},
                    DateCase{"2026-04-31", std::nullopt}, DateCase{"2026-01-00", std::nullopt},
                    DateCase{"2026-01-32", std::nullopt}, DateCase{"0000-01-01", std::nullopt},
                    DateCase{"26-1-1", std::nullopt}, DateCase{"2026-1-1", std::nullopt},
                    DateCase{"", std::nullopt}, DateCase{"2026/12/25", std::nullopt},
                    DateCase{"2026-12-25 ", std::nullopt}, DateCase{"+026-12-25", std::nullopt},
                    DateCase{"2026-1a-05", std::nullopt},
                    DateCase{"２０２６-12-25", std::nullopt}));

TEST(DateText, MonthLengthsFollowTheGregorianCalendar)
{
    EXPECT_EQ(daysInMonth(2026, 1), 31);
    EXPECT_EQ(daysInMonth(2026, 2), 28);
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    EXPECT_EQ(daysInMonth(2100, 2), 28);
    EXPECT_EQ(daysInMonth(2000, 2), 29);
    EXPECT_EQ(daysInMonth(2026, 4), 30);
    EXPECT_EQ(daysInMonth(2026, 12), 31);
}

// The weekdays as the system's calendar (date(1)) gives them.
TEST(DateText, IsWrittenInJapaneseWithItsWeekday)
{
    EXPECT_EQ(japaneseDateText({2026, 12, 25}), "2026年12月25日（金）");
    EXPECT_EQ(japaneseDateText({2024, 2, 29}), "2024年2月29日（木）");
    EXPECT_EQ(japaneseDateText({2000, 1, 1}), "2000年1月1日（土）");
    EXPECT_EQ(japaneseDateText({1900, 3, 1}), "1900年3月1日（木）");
    EXPECT_EQ(japaneseDateText({2026, 3, 1}), "2026年3月1日（日）");
}

} // namespace
