// Whether the input is the very file that the output goes to, as in
// "mitoka-calc --join f >> f": the run would read its own output and never
// end. `cat` refuses such a run, and so does mitoka-calc.
#pragma once

#include <cstdio>

namespace mitoka::cli {

// True when `output` is a regular file and `input` is the same file (the
// same device and file number).
bool isOutputFile(std::FILE *input, std::FILE *output);

} // namespace mitoka::cli
