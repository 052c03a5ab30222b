// The join of one row: only a "+" among the first 20 bytes matters, and the
// text written is the decimal sum of the two sides.
#include "checks.h"
#include "expected.h"
#include "invariant.h"

#include "calculation.h"

#include <charconv>

namespace mitoka::fuzz {

void checkJoinedRow(std::string_view input)
{
    const std::optional<std::string> joined = joinedRow(input);
    const std::optional<std::int64_t> expected = expectedJoin(input);

    if (input.substr(0, 20).find('+') == std::string_view::npos)
        require(!joined, "a row without a \"+\" among its first 20 bytes is joined");
    require(joined.has_value() == expected.has_value(), "joined when it should stay, or not");
    require(joinedRow(input.substr(0, 20)) == joined, "bytes past the 20th change the join");
    if (!joined)
        return;

    require(isDecimalText(*joined), "the joined row is not a decimal text");
    std::int64_t written = 0;
    std::from_chars(joined->data(), joined->data() + joined->size(), written);
    require(written == *expected, "the joined row is not the sum of its sides");
    require(!joinedRow(*joined), "a joined row is joined again");
}

} // namespace mitoka::fuzz
