// Both passes of 計算 over the page's memo, its UTF-16 text, row by row as
// mitoka-calc runs them: each row's first bytes in code page 932 (encoded
// the way the window encodes them), joined when it holds a two-term sum,
// then read as an amount line. The memo itself is never changed: a join
// comes back as an edit of the text.
#pragma once

#include <calculation.h>
#include <doubtful_rows.h>
#include <envelope_records.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mitoka::web {

// The tally of the memo after both passes, as 計算 would leave it, paying
// with `faces`.
Tally calculateMemo(std::u16string_view text, FaceSet faces = DefaultFaces);

// The envelope table's records of the memo: every row the amount pass
// counts, numbered from 1, with its text after the join pass in UTF-8 (a
// lone surrogate as U+FFFD), as mitoka-calc reads the same text in UTF-8.
std::vector<reports::EnvelopeRecord> envelopeRecords(std::u16string_view text);

// A row that looks like money but is not counted as written: its index
// (from 0), its units [first, end) in the text, its text in UTF-8 (a lone
// surrogate as U+FFFD) and why.
struct DoubtfulMemoRow {
    std::size_t index = 0;
    std::size_t first = 0;
    std::size_t end = 0;
    std::string text;
    Doubt doubt = Doubt::None;
};

// The doubtful rows of the memo, as it is before the join pass: the first
// `limit` of them, and in `count` how many in all.
std::vector<DoubtfulMemoRow> doubtfulRows(std::u16string_view text, std::size_t limit,
                                          std::size_t &count);

// One row the join pass rewrites: the UTF-16 units [first, end) of the text
// give way to `text` (ASCII: a decimal sum).
struct RowEdit {
    std::size_t first = 0;
    std::size_t end = 0;
    std::string text;
};

// The join pass of ?+?: its edits, in row order.
std::vector<RowEdit> joinMemo(std::u16string_view text);

} // namespace mitoka::web
