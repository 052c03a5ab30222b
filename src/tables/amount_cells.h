// Amounts and counts as spreadsheets show them in a cell: "1,200",
// "1，200", "¥1,200", "￥1,200", "1,200円", "1,200円也", full-width digits,
// spaces around, and negatives as "-1,200", "(1,200)", "△1,200" or
// "▲1,200".
#pragma once

#include "row_breaks.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace mitoka::tables {

struct AmountCell {
    // The amount in yen; meaningless when `beyondRange`.
    std::int64_t value = 0;
    // More digits than any amount the memo can count (over 18): the cell
    // is an amount, but only its text can be written.
    bool beyondRange = false;
    // Anything but plain digits with an optional "-": a separator, a yen
    // sign, full-width digits, a negative mark.
    bool formatted = false;
};

// The amount a cell shows, or nothing for an empty cell or a text that is
// no amount. Separators must group by three ("1,200", not "1,20"); a
// fraction is accepted only when it is zero ("1,200.00"), yen having none.
std::optional<AmountCell> readAmountCell(std::u32string_view cell);

// The count a cell shows: digits (ASCII or full-width, grouped by three or
// not), optionally followed by 人, 名, 枚, 個, 本, 件, 口 or 通; an empty cell
// counts 1. Nothing for any other text.
std::optional<std::int64_t> readCountCell(std::u32string_view cell);

// The same read from a cell's bytes, for the forms most tables hold:
// digits, grouped by three or not, after an optional "-", "▲", "△", "¥" or
// "￥" and before an optional "円" (the marks in UTF-8 only), and for counts
// plain digits or nothing. False where the cell is of another form and must
// be read by the functions above; where true, `amount` or `count` is what
// they would give.
bool readPlainAmountCell(std::string_view cell, ByteEncoding encoding, AmountCell &amount);
bool readPlainCountCell(std::string_view cell, std::int64_t &count);

} // namespace mitoka::tables
