// Writes the benchmark memo of ROWS rows to standard output, for the
// command-line calculator's runs: its kinds of row in random order, or with
// --cycle in a fixed cycle.
#include "memo_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    const bool cycle = argc == 3 && std::strcmp(argv[2], "--cycle") == 0;
    if (argc != 2 && !cycle) {
        std::fprintf(stderr, "usage: make_memo ROWS [--cycle]\n");
        return 2;
    }
    using mitoka::bench::RowOrder;
    const std::string text = mitoka::bench::memoText(std::atol(argv[1]), false,
                                                     cycle ? RowOrder::Cycle : RowOrder::Random);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
