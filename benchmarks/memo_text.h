// A deterministic entry memo for the benchmarks: amounts, products, sums,
// notes (one of them long enough to wrap in the window) and blank rows, in
// the proportions of a real list. UTF-8, one row per line.
#pragma once

#include <string>

namespace mitoka::bench {

// The order of the rows' kinds. A clerk's list mixes them at random, which
// is what the benchmarks measure; a fixed cycle of the ten kinds lets the
// processor's branch predictor learn the pattern and flatters the figure,
// and is kept only to show by how much.
enum class RowOrder { Random, Cycle };

// Row i of the memo, without its line break: the same text on every run.
// `asciiOnly` writes the notes in ASCII, of about the same width.
std::string memoRow(long i, bool asciiOnly = false, RowOrder order = RowOrder::Random);

// Rows `first` to `first` + rows - 1, each ended by "\n".
std::string memoText(long rows, bool asciiOnly = false, RowOrder order = RowOrder::Random,
                     long first = 0);

} // namespace mitoka::bench
