// Both passes over the input's lines as rows: the join pass replaces exactly
// the rows whose join gives a sum and leaves every other byte alone, and
// Calculate adds what each row adds after it, whatever the row list cuts.
#include "checks.h"
#include "expected.h"
#include "invariant.h"
#include "vector_rows.h"

#include "calculation.h"

#include <string>
#include <vector>

namespace mitoka::fuzz {

using test::VectorRows;
namespace {

// Splits at each '\n' and keeps empty rows: "a\n" gives "a" and "", and empty input gives one
// empty row, so the result holds at least one row.
std::vector<std::string> lines(std::string_view input)
{
    std::vector<std::string> rows;
    for (;;) {
        const std::size_t end = input.find('\n');
        // At the last line `end` is npos, and substr then takes everything that is left.
        rows.emplace_back(input.substr(0, end));
        if (end == std::string_view::npos)
            return rows;
        input.remove_prefix(end + 1);
    }
}

void checkJoinPass(const std::vector<std::string> &original, bool exactCut)
{
    VectorRows rows(original, exactCut);
    const std::size_t replaced = joinSums(rows);

    require(rows.count() == original.size(), "the join pass changed the row count");
    require(replaced == rows.replaced.size(), "joinSums miscounts its replacements");
    require(rows.highestRead() <= original.size(), "the join pass read past the last row");
    require(original.empty() || rows.smallestCut() >= 20, "the join pass asked for too few bytes");

    std::size_t next = 0; // into rows.replaced, which must be in row order
    for (std::size_t i = 0; i < original.size(); ++i) {
        const std::optional<std::int64_t> sum = expectedJoin(original[i]);
        const bool wasReplaced = next < replaced && rows.replaced[next] == i;
        next += wasReplaced;
        require(wasReplaced == sum.has_value(), "a row joined that should stay, or not");
        if (!sum) {
            require(rows.rows()[i] == original[i], "a row that should stay was changed");
            continue;
        }
        require(original[i].substr(0, 20).find('+') != std::string::npos,
                "a row without a \"+\" among its first 20 bytes was replaced");
        require(isDecimalText(rows.rows()[i]) && rows.rows()[i] == std::to_string(*sum),
                "a replaced row is not the decimal text of its sum");
    }
    require(next == replaced, "replacements out of row order or repeated");
}

Tally checkCalculate(const std::vector<std::string> &original, bool exactCut)
{
    VectorRows joined(original, exactCut);
    joinSums(joined);

    VectorRows rows(original, exactCut);
    const Tally tally = calculate(rows);
    require(rows.rows() == joined.rows(), "Calculate rewrites rows other than the join pass does");
    require(rows.highestRead() <= original.size(), "Calculate read past the last row");
    require(original.empty() || rows.smallestCut() >= 10, "Calculate asked for too few bytes");

    std::int64_t value = 0;
    Tally expected;
    for (const std::string &row : rows.rows()) {
        const Addition addition = expectedAddition(row);
        value += addition.amount * addition.times;
        if (addition.times > 0)
            AddBreakdown(expected, addition.amount, addition.times);
    }
    require(faceValue(tally) == value, "the tally is not worth the rows' amounts");
    require(tally == expected, "the tally is not the sum of the rows' breakdowns");

    // Joined rows hold no "+", so a second Calculate changes nothing.
    VectorRows again(rows.rows(), exactCut);
    require(calculate(again) == tally && again.replaced.empty(),
            "a second Calculate gives another result");
    return tally;
}

} // namespace

void checkPasses(std::string_view input)
{
    const std::vector<std::string> original = lines(input);
    for (const bool exactCut : {false, true})
        checkJoinPass(original, exactCut);
    // Each call works on its own copies; one sees whole rows, the other only the bytes asked for.
    require(checkCalculate(original, false) == checkCalculate(original, true),
            "the tally depends on bytes beyond those the passes read");
}

} // namespace mitoka::fuzz
