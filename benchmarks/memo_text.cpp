/*
 * Generates memo text in which a row depends only on its number and the options, with no generator
 * state carried from one row to the next. The row number is hashed, the hash picks the kind of row
 * and the number in it, and memoText strings a range of such rows together.
 */
#include "memo_text.h"

#include <cstdint>

namespace mitoka::bench {
namespace {

// SplitMix64: a well-mixed 64-bit value for each row number, so that each
// row is drawn on its own and the memo is the same on every run.
std::uint64_t mixed(std::uint64_t x)
{
    // Without this addition row 0 would stay 0, since the shifts and multiplications below all
    // turn 0 into 0.
    x += 0x9E3779B97F4A7C15u;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return x ^ (x >> 31);
}

} // namespace

std::string memoRow(long i, bool asciiOnly, RowOrder order)
{
    const std::uint64_t draw = mixed(static_cast<std::uint64_t>(i));
    const unsigned kind =
        order == RowOrder::Cycle ? static_cast<unsigned>(i % 10) : static_cast<unsigned>(draw % 10);
    // The shift keeps the number from following the kind: 10 divides 50000, so with the unshifted
    // draw every row of a kind would have amounts ending in the same digit.
    const std::uint64_t number =
        order == RowOrder::Cycle ? static_cast<std::uint64_t>(i) : draw >> 8;
    const std::string n = std::to_string(number % 50000 + 1);
    switch (kind) {
    case 0:
        return n;
    case 1:
        return "  " + n;
    case 2:
        return n + "*3";
    case 3:
        return n + "+" + std::to_string(number % 7);
    case 4:
        return asciiOnly ? "700yen x3 ppl" : "700円が3人";
    case 5:
        return "";
    case 6:
        return "1 000";
    case 7:
        return (asciiOnly ? "A long note in letters wraps on to the next row of the memo, "
                          : "ｱﾙﾌｧﾍﾞｯﾄのメモ書きは長くなると折り返して次の行に続きます、") +
               n;
    case 8:
        return "pomuraka";
    default:
        return "$" + std::to_string(number % 1000);
    }
}

std::string memoText(long rows, bool asciiOnly, RowOrder order, long first)
{
    std::string text;
    for (long i = first; i < first + rows; ++i)
        text.append(memoRow(i, asciiOnly, order)).push_back('\n');
    return text;
}

} // namespace mitoka::bench
