// The sentence screen readers speak for the total.
#include "total_sentence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct SentenceCase {
    std::int64_t total;
    std::size_t uncounted;
    const char *sentence;
};

TEST(TotalSentence, TheTotalGroupedAndTheRowsNotCountedWhenThereAreAny)
{
    const SentenceCase cases[] = {
        {0, 0, "合計 0円"},
        {4750, 0, "合計 4,750円"},
        {999, 0, "合計 999円"},
        {1000, 0, "合計 1,000円"},
        {4750, 2, "合計 4,750円、数えていない行 2 行"},
        {0, 1, "合計 0円、数えていない行 1 行"},
        {1234567, 12345, "合計 1,234,567円、数えていない行 12,345 行"},
        {-1500, 0, "合計 -1,500円"},
        {std::numeric_limits<std::int64_t>::max(), 0, "合計 9,223,372,036,854,775,807円"},
    };
    for (const SentenceCase &c : cases)
        EXPECT_EQ(mitoka::frontend::totalSentence(c.total, c.uncounted), c.sentence)
            << c.total << " with " << c.uncounted;
}

} // namespace
