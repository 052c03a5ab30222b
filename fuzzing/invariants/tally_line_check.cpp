// One row of the amount pass: the pieces it adds are worth the amount times
// its multiplier, each breakdown is greedy, and only the first 10 bytes count.
#include "checks.h"
#include "expected.h"
#include "invariant.h"

#include "calculation.h"

#include <cstdlib>
#include <optional>

namespace mitoka::fuzz {
namespace {

// Taking the largest face first, a face below the largest one that pays
// comes less often than it takes to make the next larger face that pays:
// one of the "5" faces, four of the "1" faces. A face that does not pay
// never comes.
void requireGreedy(const Tally &one, std::int64_t amount)
{
    require(faceValue(one) == amount, "one breakdown is not worth its amount");
    std::optional<Count> largerFace;
    for (std::size_t i = 0; i < DenominationCount; ++i) {
        const Count pieces = one.counters[i];
        if (!pays(one.faces, i)) {
            require(pieces == 0, "a piece of a face that does not pay");
            continue;
        }
        require(pieces == 0 || (pieces > 0) == (amount > 0), "a piece against the amount's sign");
        const Count face = Denominations[i].face;
        if (largerFace)
            require(std::llabs(pieces) <= (*largerFace - 1) / face,
                    "a breakdown that is not greedy");
        largerFace = face;
    }
}

Tally times(Tally tally, Count factor)
{
    for (Count &pieces : tally.counters)
        pieces *= factor;
    return tally;
}

} // namespace

void checkTallyLine(std::string_view input)
{
    Tally tally;
    TallyLine(tally, input);
    const Addition expected = expectedAddition(input);

    require(faceValue(tally) == expected.amount * expected.times,
            "pieces are not worth amount times multiplier");
    require(grandTotal(tally) == faceValue(tally), "grand total differs from the pieces' value");

    Tally cut;
    TallyLine(cut, input.substr(0, 10));
    require(cut == tally, "bytes past the 10th change the tally");

    if (expected.times == 0) {
        require(tally == Tally{}, "a row that adds nothing changed the tally");
        return;
    }

    Tally one;
    AddBreakdown(one, expected.amount);
    requireGreedy(one, expected.amount);
    require(tally == times(one, expected.times), "multiplier is not the breakdown's count");

    Tally negated;
    AddBreakdown(negated, -expected.amount);
    require(negated == times(one, -1), "a negative amount does not mirror its magnitude");

    // Small multipliers: the same as adding the amount that many times.
    if (expected.times <= 64) {
        Tally repeated;
        for (Count i = 0; i < expected.times; ++i)
            AddBreakdown(repeated, expected.amount);
        require(repeated == tally, "multiplier differs from repeated adds");
    }
}

} // namespace mitoka::fuzz
