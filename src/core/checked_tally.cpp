#include "checked_tally.h"

namespace mitoka {

bool CheckedTally::add(const std::optional<AmountLine> &line)
{
    if (full_)
        return false;
    if (!line || line->multiplier <= 0)
        return true;
    // An amount is a 32-bit value and so is its multiplier: their product
    // fits in 63 bits.
    const std::uint64_t magnitude =
        static_cast<std::uint64_t>(line->amount < 0 ? -line->amount : line->amount);
    const std::uint64_t added = magnitude * static_cast<std::uint64_t>(line->multiplier);
    if (added > Limit - volume_) {
        full_ = true;
        return false;
    }
    volume_ += added;
    AddBreakdown(tally_, line->amount, line->multiplier);
    return true;
}

} // namespace mitoka
