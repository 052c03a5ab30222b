// Splits input text into rows the way the entry memo counts them.
#pragma once

#include <QStringView>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace mitoka::cli {

// Rows are the lines of `text`: each ends at an LF, and a CR right before
// that LF belongs to the line break. The one empty line after a final line
// break is not a row, so "" gives no rows and "a\n" gives one. A CR anywhere
// else stays in its row. The views point into `text`. Works on bytes
// (std::string_view) and on characters (QStringView) alike.
template <typename View> std::vector<View> splitRows(View text)
{
    using Unit = typename View::value_type;
    const Unit lineFeed = static_cast<Unit>(u'\n');
    const Unit carriageReturn = static_cast<Unit>(u'\r');

    std::vector<View> rows;
    rows.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), lineFeed)) + 1);
    auto start = text.begin();
    while (start != text.end()) {
        const auto lineEnd = std::find(start, text.end(), lineFeed);
        auto rowEnd = lineEnd;
        if (lineEnd != text.end() && rowEnd != start && *(rowEnd - 1) == carriageReturn)
            --rowEnd;
        rows.push_back(View(std::to_address(start), rowEnd - start));
        if (lineEnd == text.end())
            break;
        start = lineEnd + 1;
    }
    return rows;
}

} // namespace mitoka::cli
