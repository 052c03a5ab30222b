// A deterministic entry memo for the benchmarks: amounts, products, sums,
// notes (one of them long enough to wrap in the window) and blank rows, in
// the proportions of a real list. UTF-8, one row per line.
#pragma once

#include <string>

namespace mitoka::bench {

// Row i of the memo, without its line break. `asciiOnly` writes the notes
// in ASCII, of about the same width.
std::string memoRow(long i, bool asciiOnly = false);

// Rows 0 to rows - 1, each ended by "\n".
std::string memoText(long rows, bool asciiOnly = false);

} // namespace mitoka::bench
