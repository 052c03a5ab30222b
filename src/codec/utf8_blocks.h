// Checks long UTF-8 texts 32 bytes at a time with AVX2, where the processor
// has it: the lookup-table method of Keiser and Lemire ("Validating UTF-8
// in less than one instruction per byte", 2021). It only tells whether a
// stretch is valid; where it is not, the byte-wise check finds the place.
#pragma once

#include <cstddef>

namespace mitoka::utf8 {

// How many bytes from the start of `text` (at a character boundary) are
// surely valid and end at a character boundary: 0 when this processor or
// build has no AVX2, when the text is short, or when a fault lies in the
// part checked. Never more than `size`; the rest is for the byte-wise
// check.
std::size_t validBlockPrefix(const unsigned char *text, std::size_t size);

} // namespace mitoka::utf8
