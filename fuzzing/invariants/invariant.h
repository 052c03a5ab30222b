// A broken invariant is thrown, not asserted: the fuzzers let it escape (the
// process aborts and libFuzzer keeps the input), the regression test catches
// it and names the input that broke it.
#pragma once

#include <stdexcept>

namespace mitoka::fuzz {

struct InvariantBroken : std::logic_error {
    using std::logic_error::logic_error;
};

inline void require(bool holds, const char *what)
{
    if (!holds)
        throw InvariantBroken(what);
}

} // namespace mitoka::fuzz
