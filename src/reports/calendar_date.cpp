#include "calendar_date.h"

#include "byte_text.h"

#include <algorithm>
#include <array>

namespace mitoka::reports {
namespace {

// The number written by `text`'s digits, or nothing when any character is
// not a digit 0 to 9.
std::optional<int> digitsValue(std::string_view text)
{
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string zeroPadded(int value, std::size_t width)
{
    std::string text = decimalText(value);
    return std::string(width - std::min(width, text.size()), '0') + text;
}

// 0 for Sunday to 6 for Saturday (Sakamoto's method on the Gregorian
// calendar).
int dayOfWeek(CalendarDate date)
{
    static constexpr std::array<int, 12> MonthOffsets = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int year = date.month < 3 ? date.year - 1 : date.year;
    return (year + year / 4 - year / 100 + year / 400 + MonthOffsets[date.month - 1] + date.day) %
           7;
}

} // namespace

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> Days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : Days[month - 1];
}

std::optional<CalendarDate> calendarDateFromText(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = digitsValue(text.substr(0, 4));
    const auto month = digitsValue(text.substr(5, 2));
    const auto day = digitsValue(text.substr(8, 2));
    if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
        *day > daysInMonth(*year, *month))
        return std::nullopt;
    return CalendarDate{*year, *month, *day};
}

std::string isoDateText(CalendarDate date)
{
    return zeroPadded(date.year, 4) + '-' + zeroPadded(date.month, 2) + '-' +
           zeroPadded(date.day, 2);
}

std::string japaneseDateText(CalendarDate date)
{
    static constexpr std::array<std::string_view, 7> DayNames = {"日", "月", "火", "水",
                                                                 "木", "金", "土"};
    return decimalText(date.year) + "年" + decimalText(date.month) + "月" + decimalText(date.day) +
           "日（" + std::string(DayNames[dayOfWeek(date)]) + "）";
}

} // namespace mitoka::reports
