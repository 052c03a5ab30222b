#include "table_paste.h"

#include <row_breaks.h>
#include <table_conversion.h>

namespace mitoka::frontend {
namespace {

// Appends `rows` with every row break of the memo's rule as `lineBreak`,
// so that the memo shows the rows the calculator reads.
void appendWithBreaks(std::string &out, std::string_view rows, std::string_view lineBreak)
{
    for (;;) {
        const RowBreak rowBreak = findRowBreak(rows, ByteEncoding::Utf8);
        if (!rowBreak.found()) {
            out += rows;
            return;
        }
        out += rows.substr(0, rowBreak.rowEnd);
        out += lineBreak;
        rows.remove_prefix(rowBreak.nextRow());
    }
}

} // namespace

std::string unreadableTableText(std::size_t line)
{
    return "表の " + std::to_string(line) +
           " 行目を読めません (閉じていない \" か、文字でないバイトがあります)。"
           "記入欄は変えていません。";
}

TablePaste tablePaste(std::string_view clipboardUtf8, PastePlace place, std::string_view lineBreak)
{
    tables::TableOptions options;
    options.input = ByteEncoding::Utf8;
    options.output = ByteEncoding::Utf8;
    const tables::ConvertedTable converted = tables::convertTable(clipboardUtf8, options, "\n");
    TablePaste paste;
    if (converted.error) {
        paste.message = unreadableTableText(converted.error->line);
        return paste;
    }
    if (!converted.holdsTable()) {
        paste.message = NoTableText;
        return paste;
    }
    paste.text.reserve(converted.rows.size() + 2 * lineBreak.size());
    if (!place.startsRow)
        paste.text += lineBreak;
    appendWithBreaks(paste.text, converted.rows, lineBreak);
    if (!place.endsRow)
        paste.text += lineBreak;
    return paste;
}

} // namespace mitoka::frontend
