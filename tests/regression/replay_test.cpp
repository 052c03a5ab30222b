// Every input kept for a fuzz target, its seeds and the inputs that once broke
// an invariant (kept beside this file, in a folder named after the target),
// still keeps that target's invariants.
#include "checks.h"
#include "invariant.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace mitoka::fuzz;

// Pairs a folder name with the check run on each file in that folder. The name is also the test's
// suffix, so it must match the folder on disk exactly and hold just letters, digits and
// underscores, which GoogleTest requires.
struct Target {
    const char *name;
    Check check;
};

void PrintTo(const Target &target, std::ostream *os)
{
    *os << target.name;
}

// Binary mode keeps CR LF and control bytes as they are on disk, since a translated input might no
// longer reach the case it was kept for. A file that cannot be opened reads as an empty string.
std::string contents(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class KeptInputs : public testing::TestWithParam<Target> {};

TEST_P(KeptInputs, KeepTheInvariants)
{
    const Target &target = GetParam();
    std::size_t replayed = 0;
    // Either directory may lack a folder for the target; replayed counts the files of both
    // together.
    for (const fs::path &dir : {fs::path(MITOKA_CORPUS_DIR), fs::path(MITOKA_REGRESSION_DIR)}) {
        if (!fs::is_directory(dir / target.name))
            continue;
        for (const fs::directory_entry &entry : fs::directory_iterator(dir / target.name)) {
            if (!entry.is_regular_file())
                continue;
            ++replayed;
            // A broken invariant is recorded with its file's path and the loop goes on, so one run
            // lists each failing input. Another exception type leaves the loop and ends this
            // target's test.
            try {
                target.check(contents(entry.path()));
            } catch (const InvariantBroken &broken) {
                ADD_FAILURE() << entry.path() << ": " << broken.what();
            }
        }
    }
    // Without this, a wrong directory or a misspelt name would skip both folders and pass having
    // checked nothing.
    EXPECT_GT(replayed, 0u) << "no seeds for " << target.name;
}

INSTANTIATE_TEST_SUITE_P(FuzzTargets, KeptInputs,
                         testing::Values(Target{"integer_text", checkIntegerText},
                                         Target{"tally_line", checkTallyLine},
                                         Target{"joined_row", checkJoinedRow},
                                         Target{"passes", checkPasses}, Target{"codec", checkCodec},
                                         Target{"cli_input", checkCliInput}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
