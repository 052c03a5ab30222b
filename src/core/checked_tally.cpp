#include "checked_tally.h"

#include <array>

namespace mitoka {
namespace {

// The faces below 10000 of the default set take the digits of an amount's
// last four on their own: the hundreds (0 to 99) give the 5000, 1000, 500
// and 100 pieces, the last two digits the 50, 10, 5 and 1 pieces. Each
// group's counts are kept in one word, one 16-bit lane per face, so that a
// line adds two words instead of eight counters.
constexpr std::array<std::int32_t, 4> HundredsFaces = {5000, 1000, 500, 100};
constexpr std::array<std::int32_t, 4> UnitsFaces = {50, 10, 5, 1};
constexpr std::int32_t TenThousand = 10000;
constexpr std::size_t TenThousandCounter = *denominationIndex(TenThousand);

// No count in a line's breakdown below 10000 yen passes 4 (four 1000s,
// four 100s, ...), so a lane holds 16383 lines' worth before it could pass
// 65535; a line `times` over counts `times` times.
constexpr std::uint32_t LaneCapacity = 16383;
constexpr std::uint64_t MaxPackedTimes = 255;

struct PackedPieces {
    std::array<std::uint64_t, 100> hundreds{};
    std::array<std::uint64_t, 100> units{};
};

std::uint64_t pack(const Pieces &pieces, const std::array<std::int32_t, 4> &faces)
{
    std::uint64_t packed = 0;
    for (std::size_t lane = 0; lane < faces.size(); ++lane)
        packed |= static_cast<std::uint64_t>(pieces[*denominationIndex(faces[lane])])
                  << (16 * lane);
    return packed;
}

// Built from breakdownOf(), the one rule for the pieces of an amount, once
// when the program starts (breakdownOf() reads only constant tables for the
// default faces): no line pays for a check that it is built.
const PackedPieces PackedTable = [] {
    PackedPieces made;
    for (std::int64_t value = 0; value < 100; ++value) {
        made.hundreds[value] = pack(breakdownOf(value * 100), HundredsFaces);
        made.units[value] = pack(breakdownOf(value), UnitsFaces);
    }
    return made;
}();

void unpack(Tally &tally, std::uint64_t packed, const std::array<std::int32_t, 4> &faces)
{
    for (std::size_t lane = 0; lane < faces.size(); ++lane)
        tally.counters[*denominationIndex(faces[lane])] +=
            static_cast<Count>((packed >> (16 * lane)) & 0xFFFF);
}

} // namespace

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
    const std::uint64_t times = static_cast<std::uint64_t>(line->multiplier);
    const std::uint64_t added = magnitude * times;
    if (added > Limit - volume_) {
        full_ = true;
        return false;
    }
    volume_ += added;
    if (line->amount >= 0 && addPacked(magnitude, times))
        return true;
    AddBreakdown(tally_, line->amount, line->multiplier);
    return true;
}

bool CheckedTally::addPacked(std::uint64_t amount, std::uint64_t times)
{
    if (tally_.faces != DefaultFaces || times > MaxPackedTimes)
        return false;
    if (packedTimes_ + times > LaneCapacity)
        settle();
    const std::uint64_t tenThousands = amount / TenThousand;
    const auto rest = static_cast<unsigned>(amount - tenThousands * TenThousand);
    tally_.counters[TenThousandCounter] += static_cast<Count>(tenThousands * times);
    packedHundreds_ += PackedTable.hundreds[rest / 100] * times;
    packedUnits_ += PackedTable.units[rest % 100] * times;
    packedTimes_ += static_cast<std::uint32_t>(times);
    return true;
}

void CheckedTally::settle() const
{
    unpack(tally_, packedHundreds_, HundredsFaces);
    unpack(tally_, packedUnits_, UnitsFaces);
    packedHundreds_ = 0;
    packedUnits_ = 0;
    packedTimes_ = 0;
}

} // namespace mitoka
