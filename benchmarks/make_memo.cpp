// Writes the benchmark memo of ROWS rows to standard output, for the
// command-line calculator's runs.
#include "memo_text.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_memo ROWS\n");
        return 2;
    }
    const std::string text = mitoka::bench::memoText(std::atol(argv[1]));
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
