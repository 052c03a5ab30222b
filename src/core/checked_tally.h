// A tally that stops before any of its sums could leave the 64-bit range.
// The window's memo cannot hold enough rows for that, but a stream of rows
// to the calculator has no end: about 3.8 billion rows of 9*$FFFFFFF would
// pass it.
#pragma once

#include "calculation.h"

#include <cstdint>
#include <optional>

namespace mitoka {

class CheckedTally {
public:
    explicit CheckedTally(FaceSet faces = DefaultFaces)
    {
        tally_.faces = faces;
        ResetTally(tally_);
    }

    // Adds an amount line as addAmountLine does. Returns false, and adds
    // nothing, once the tally could no longer be held exactly; it then stays
    // full and takes no more lines.
    bool add(const std::optional<AmountLine> &line);

    const Tally &tally() const
    {
        settle();
        return tally_;
    }
    bool full() const { return full_; }

    // The sum of the magnitudes of every amount added, counted as often as
    // it was added. A breakdown's pieces all have the amount's sign and pay
    // it exactly, so this bounds every counter times its face, the total
    // and every partial sum on the way to it: while it stays within the
    // 64-bit range, so do they.
    std::uint64_t volume() const { return volume_; }

    // Starts from a volume already used, as a test does to reach the limit
    // without billions of rows.
    explicit CheckedTally(std::uint64_t volumeUsed) : CheckedTally() { volume_ = volumeUsed; }

    static constexpr std::uint64_t Limit = INT64_MAX;

private:
    // The usual line, a positive amount of the default faces a few times
    // over, adds the pieces below 10000 yen as two packed words of four
    // 16-bit counts, and only those words: see checked_tally.cpp.
    bool addPacked(std::uint64_t amount, std::uint64_t times);
    // Adds the packed counts to the counters.
    void settle() const;

    mutable Tally tally_;
    mutable std::uint64_t packedHundreds_ = 0; // 5000, 1000, 500, 100
    mutable std::uint64_t packedUnits_ = 0;    // 50, 10, 5, 1
    mutable std::uint32_t packedTimes_ = 0;    // the lines in them, times their multipliers
    std::uint64_t volume_ = 0;
    bool full_ = false;
};

} // namespace mitoka
