// What the sheet is headed with: the title the clerk gives it (the month and
// the office, say) and the day it is for. Both are optional; a sheet without
// them is headed "金種表" alone.
#pragma once

#include "calendar_date.h"

#include <cstddef>
#include <optional>
#include <string>

namespace mitoka::reports {

// The heading shows the title up to this many characters, so that a long
// one cannot push the bank order off the first page.
inline constexpr std::size_t SheetTitleCharacters = 100;

struct SheetHeading {
    std::string title; // UTF-8; empty for none
    std::optional<CalendarDate> date;
};

} // namespace mitoka::reports
