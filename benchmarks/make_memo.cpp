// Writes the benchmark memo of ROWS rows to standard output, for the
// command-line calculator's runs: its kinds of row in random order, or with
// --cycle in a fixed cycle. --training writes other rows of the same kinds,
// drawn far from the benchmark's, for the profile that the optimised build
// of mitoka-calc learns from: it is not trained on the memo it is measured
// on.
#include "memo_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The training memo's first row: past any benchmark memo.
constexpr long TrainingFirstRow = 1'000'000'000;

} // namespace

int main(int argc, char **argv)
{
    const char *option = argc == 3 ? argv[2] : "";
    const bool cycle = std::strcmp(option, "--cycle") == 0;
    const bool training = std::strcmp(option, "--training") == 0;
    if (argc != 2 && !cycle && !training) {
        std::fprintf(stderr, "usage: make_memo ROWS [--cycle | --training]\n");
        return 2;
    }
    using mitoka::bench::RowOrder;
    const std::string text = mitoka::bench::memoText(std::atol(argv[1]), false,
                                                     cycle ? RowOrder::Cycle : RowOrder::Random,
                                                     training ? TrainingFirstRow : 0);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
