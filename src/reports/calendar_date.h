// A day of the Gregorian calendar, as the sheet's date: read from its ISO
// 8601 form ("2026-12-25") and written the Japanese way ("2026年12月25日（金）").
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace mitoka::reports {

struct CalendarDate {
    int year = 1;  // 1 to 9999
    int month = 1; // 1 to 12
    int day = 1;   // 1 to the month's last day
    friend auto operator<=>(const CalendarDate &, const CalendarDate &) = default;
};

bool isLeapYear(int year);
// The days of `month` (1 to 12) in `year`.
int daysInMonth(int year, int month);

// The date written as YYYY-MM-DD, four digits of year (0001 to 9999) and
// two each of month and day, when it is a day that exists; nothing for any
// other text ("2026-02-29", "2026-13-01", "26-1-1", "").
std::optional<CalendarDate> calendarDateFromText(std::string_view text);

// "2026-12-25".
std::string isoDateText(CalendarDate date);
// "2026年12月25日（金）": the day of the week in its one-character name.
std::string japaneseDateText(CalendarDate date);

} // namespace mitoka::reports
