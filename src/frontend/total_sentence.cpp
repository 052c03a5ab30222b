#include "total_sentence.h"

#include <sheet_writer.h>

namespace mitoka::frontend {

std::string totalSentence(std::int64_t total, std::size_t uncounted)
{
    std::string sentence = "合計 " + reports::groupedText(total) + "円";
    if (uncounted > 0)
        sentence += "、数えていない行 " + reports::groupedText(std::int64_t(uncounted)) + " 行";
    return sentence;
}

} // namespace mitoka::frontend
