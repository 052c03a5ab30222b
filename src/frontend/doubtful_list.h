// The rows of the last 計算 that look like money but were not counted as
// written, as both windows list them: the command's text, and one line per
// row (its number, its text as the clerk wrote it, the reason), UTF-8.
#pragma once

#include <doubtful_rows.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mitoka::frontend {

inline constexpr std::string_view DoubtfulRowsCommandText = "数えていない行…";
inline constexpr std::string_view NoDoubtfulRowsText = "数えていない行はありません。";

// A window lists at most this many rows; the line after them says how many
// more there are.
inline constexpr std::size_t ListedDoubtfulRows = 1000;

// "9行目: 700円が3人 — 金額として読めません": the row counted from 1, its
// text (at most 40 characters, "…" after a longer one) and why.
std::string doubtfulRowLine(const DoubtfulRow &row);

// The heading of the list: "数えていない行が 2 行あります。".
std::string doubtfulRowsHeading(std::size_t count);

// The line after a list that was cut: "ほかに 5 行あります。".
std::string moreDoubtfulRowsText(std::size_t more);

} // namespace mitoka::frontend
