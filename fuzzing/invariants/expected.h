// What a row should add or become, worked out from its bytes step by step,
// independently of the engine's own passes (only the integer text rule is
// shared, and it has a check of its own).
#pragma once

#include "calculation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mitoka::fuzz {

// The first `capacity` bytes of `row` without their spaces.
std::string cutWithoutSpaces(std::string_view row, std::size_t capacity);

struct Addition {
    std::int64_t amount = 0;
    std::int64_t times = 0; // 0 when the row adds nothing
};

// What the amount pass adds for one row.
Addition expectedAddition(std::string_view row);

// The sum the join pass writes over one row, or nothing when it stays.
std::optional<std::int64_t> expectedJoin(std::string_view row);

// A decimal text: an optional "-", then digits without a leading zero; "0".
bool isDecimalText(std::string_view text);

// Pieces times their face values, summed.
std::int64_t faceValue(const Tally &tally);

} // namespace mitoka::fuzz
