// Both passes of 計算 over the page's memo, its UTF-16 text, row by row as
// mitoka-calc runs them: each row's first bytes in code page 932 (encoded
// the way the window encodes them), joined when it holds a two-term sum,
// then read as an amount line. The memo itself is never changed: a join
// comes back as an edit of the text.
#pragma once

#include <calculation.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mitoka::web {

// The tally of the memo after both passes, as 計算 would leave it.
Tally calculateMemo(std::u16string_view text);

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
