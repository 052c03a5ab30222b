#include "doubtful_list.h"

#include <character_cut.h>
#include <code_page_932.h>

namespace mitoka::frontend {
namespace {

constexpr std::size_t ShownCharacters = 40;

} // namespace

std::string doubtfulRowLine(const DoubtfulRow &row)
{
    // A tab would stand out as a gap in a list: it is shown as a space.
    std::string text = cp932::decodeToUtf8(row.text);
    for (char &c : text)
        if (c == '\t')
            c = ' ';
    return std::to_string(row.index + 1) +
           "行目: " + reports::firstCharacters(text, ShownCharacters) + " — " +
           std::string(doubtText(row.doubt));
}

std::string doubtfulRowsHeading(std::size_t count)
{
    return "数えていない行が " + std::to_string(count) + " 行あります。";
}

std::string moreDoubtfulRowsText(std::size_t more)
{
    return "ほかに " + std::to_string(more) + " 行あります。";
}

} // namespace mitoka::frontend
