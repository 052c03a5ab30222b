#include "table_output.h"

#include "byte_text.h"
#include "character_cut.h"

#include <code_page_932.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mitoka::cli {
namespace {

struct TableLine {
    std::string label;
    std::string pieces;
    std::string yen;
};

// Terminal columns of a UTF-8 text: the table's Japanese labels are all
// wide characters of three bytes, two columns each.
std::size_t displayWidth(std::string_view text)
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const bool wide = lead >= 0xE0;
        width += wide ? 2 : 1;
        // The lead byte alone gives the step, so the text must be valid UTF-8. "金額" is six bytes,
        // read as two steps of three, and counts four columns.
        i += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    }
    return width;
}

std::string alignRight(const std::string &text, std::size_t width)
{
    // The min keeps the unsigned subtraction from wrapping when the text is wider than the column;
    // it then gets no padding. "枚数" in a width of 6 gets two spaces.
    return std::string(width - std::min(width, displayWidth(text)), ' ') + text;
}

std::vector<TableLine> tableLines(const Tally &tally)
{
    std::vector<TableLine> lines;
    lines.push_back({"金種", "枚数", "金額"});
    for (std::size_t i = 0; i < DenominationCount; ++i) {
        const std::int32_t face = Denominations[i].face;
        std::string label = decimalText(face);
        if (pays(tally.faces, i)) {
            // The same index serves Denominations, the faces and the counters, so all three must
            // keep one order. Three pieces of face 5000 give "3" and "15000".
            const Count pieces = tally.counters[i];
            lines.push_back({label, decimalText(pieces), decimalText(pieces * face)});
        } else {
            lines.push_back({label, "-", "-"});
        }
    }
    // The empty cell is still padded to full width, which keeps the total under the yen column.
    lines.push_back({"合計", "", decimalText(grandTotal(tally))});
    return lines;
}

// The rows named on the last line, and the characters shown of each.
constexpr std::size_t NamedRows = 3;
constexpr std::size_t ShownCharacters = 20;

// "数えていない行が 6 行あります: 3行目「700円が3人」金額として読めません、…"
std::string doubtfulLine(const DoubtfulList &rows, Encoding encoding)
{
    std::string line = "数えていない行が " + std::to_string(rows.count) + " 行あります: ";
    for (std::size_t i = 0; i < std::min(NamedRows, rows.first.size()); ++i) {
        const DoubtfulEntry &entry = rows.first[i];
        std::string text =
            encoding == Encoding::Cp932 ? cp932::decodeToUtf8(entry.text) : entry.text;
        for (char &c : text)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                c = ' '; // a tab or a control would break the line
        if (i > 0)
            line += "、";
        line += std::to_string(entry.row) + "行目「" +
                reports::firstCharacters(text, ShownCharacters) + "」" +
                std::string(doubtText(entry.doubt));
    }
    if (rows.count > NamedRows)
        line += "、ほか " + std::to_string(rows.count - NamedRows) + " 行";
    return line + '\n';
}

} // namespace

void TableOutput::finish(const Tally &tally)
{
    const std::vector<TableLine> lines = tableLines(tally);
    std::size_t labelWidth = 0, piecesWidth = 0, yenWidth = 0;
    for (const TableLine &line : lines) {
        labelWidth = std::max(labelWidth, displayWidth(line.label));
        piecesWidth = std::max(piecesWidth, displayWidth(line.pieces));
        yenWidth = std::max(yenWidth, displayWidth(line.yen));
    }
    std::string text;
    for (const TableLine &line : lines) {
        text += alignRight(line.label, labelWidth) + "  " + alignRight(line.pieces, piecesWidth) +
                "  " + alignRight(line.yen, yenWidth) + '\n';
    }
    if (doubtful_ && doubtful_->count > 0)
        text += doubtfulLine(*doubtful_, encoding_);
    out_.appendText(text);
}

} // namespace mitoka::cli
