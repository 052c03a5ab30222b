#include "fewest_pieces.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <numeric>

namespace mitoka {

FewestPieces::FewestPieces(FaceSet faces)
{
    faces = payableFaces(faces);
    for (std::size_t i = DenominationCount; i-- > 0;)
        if (pays(faces, i))
            faces_.push_back(i);
    largest_ = static_cast<std::uint64_t>(Denominations[faces_.back()].face);

    // A face c comes fewer than d / gcd(c, d) times in a breakdown with the
    // fewest pieces, for every larger face d: that many pieces of c make
    // lcm(c, d), which fewer pieces of d pay. So the faces below the largest
    // hold at most the bound.
    bound_ = 0;
    for (std::size_t k = 0; k + 1 < faces_.size(); ++k) {
        const auto face = static_cast<std::uint64_t>(Denominations[faces_[k]].face);
        std::uint64_t most = UINT64_MAX;
        for (std::size_t larger = k + 1; larger < faces_.size(); ++larger) {
            const auto d = static_cast<std::uint64_t>(Denominations[faces_[larger]].face);
            most = std::min(most, d / std::gcd(face, d) - 1);
        }
        bound_ += face * most;
    }

    // Face by face from the smallest: the fewest pieces for every value up to
    // the bound from the faces so far, and how many of the newest face they
    // take. On a tie the newest, larger face is taken once more.
    const std::size_t values = bound_ + 1;
    std::vector<std::uint32_t> fewest(values);
    std::iota(fewest.begin(), fewest.end(), 0u); // the smallest face is 1
    taken_.assign((faces_.size() - 1) * values, 0);
    for (std::size_t k = 1; k < faces_.size(); ++k) {
        const auto face = static_cast<std::size_t>(Denominations[faces_[k]].face);
        std::uint32_t *taken = taken_.data() + (k - 1) * values;
        for (std::size_t v = face; v < values; ++v) {
            if (fewest[v - face] + 1 <= fewest[v]) {
                fewest[v] = fewest[v - face] + 1;
                taken[v] = taken[v - face] + 1;
            }
        }
    }
}

std::array<std::uint64_t, DenominationCount> FewestPieces::piecesOf(std::uint64_t magnitude) const
{
    std::array<std::uint64_t, DenominationCount> pieces{};
    // Above the bound the largest face is in every fewest breakdown, so it
    // comes once more for every step of its value down to the bound.
    std::uint64_t rest = magnitude;
    if (rest > bound_) {
        const std::uint64_t steps = (rest - bound_ + largest_ - 1) / largest_;
        pieces[faces_.back()] = steps;
        rest -= steps * largest_;
    }
    const std::size_t values = bound_ + 1;
    for (std::size_t k = faces_.size() - 1; k > 0; --k) {
        const std::uint32_t taken = taken_[(k - 1) * values + rest];
        pieces[faces_[k]] += taken;
        rest -= std::uint64_t{taken} * static_cast<std::uint64_t>(Denominations[faces_[k]].face);
    }
    pieces[faces_.front()] += rest; // the 1-yen coin
    return pieces;
}

const FewestPieces &fewestPiecesFor(FaceSet faces)
{
    faces = payableFaces(faces);
    static std::array<std::once_flag, AllFaces + 1> built;
    static std::array<std::unique_ptr<const FewestPieces>, AllFaces + 1> kept;
    std::call_once(built[faces], [&] { kept[faces] = std::make_unique<FewestPieces>(faces); });
    return *kept[faces];
}

} // namespace mitoka
