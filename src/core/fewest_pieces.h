// The fewest notes and coins that pay an amount exactly from any set of
// faces, where taking the largest face first can be wrong: with the 2000
// note but neither 1000 nor 500, 6000 is three 2000 notes, not a 5000 note
// and ten 100 coins.
#pragma once

#include "denominations.h"

#include <array>
#include <cstdint>
#include <vector>

namespace mitoka {

class FewestPieces {
public:
    explicit FewestPieces(FaceSet faces);

    // The pieces of a magnitude, one count per table position (0 for a
    // face not in the set). Of several breakdowns with the fewest pieces,
    // the one with the most of the largest face, then of the next, and so
    // on: where taking the largest face first gives the fewest pieces, it is
    // exactly that breakdown.
    std::array<std::uint64_t, DenominationCount> piecesOf(std::uint64_t magnitude) const;

private:
    std::vector<std::size_t> faces_; // table positions, smallest face first
    std::uint64_t largest_;          // the largest face in the set
    // Above this value every breakdown with the fewest pieces holds the
    // largest face: otherwise some smaller face would come so often that
    // fewer of a larger face could replace its pieces.
    std::uint64_t bound_;
    // For each face but the smallest, and each value up to the bound: how
    // many of that face the breakdown of the value from this face and the
    // smaller ones takes.
    std::vector<std::uint32_t> taken_;
};

// The breakdown for a set of faces, built once per set on first use and
// kept for the run. Safe to call from several threads.
const FewestPieces &fewestPiecesFor(FaceSet faces);

} // namespace mitoka
