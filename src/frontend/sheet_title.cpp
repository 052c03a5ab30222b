#include "sheet_title.h"

namespace mitoka::frontend {
namespace {

SheetTitleFields lastFields;

// Drops ASCII white space and the ideographic space (U+3000, what a
// Japanese input method types for the space bar) at both ends.
std::string_view trimmed(std::string_view text)
{
    static constexpr std::string_view IdeographicSpace = "\xE3\x80\x80";
    for (;;) {
        const std::size_t before = text.size();
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        if (text.starts_with(IdeographicSpace))
            text.remove_prefix(IdeographicSpace.size());
        if (text.ends_with(IdeographicSpace))
            text.remove_suffix(IdeographicSpace.size());
        if (text.size() == before)
            return text;
    }
}

} // namespace

const SheetTitleFields &lastSheetTitleFields()
{
    return lastFields;
}

void rememberSheetTitleFields(const SheetTitleFields &fields)
{
    lastFields = fields;
}

SheetHeadingCheck sheetHeadingOf(const SheetTitleFields &fields)
{
    reports::SheetHeading heading;
    heading.title = fields.title;
    const std::string_view date = trimmed(fields.date);
    if (!date.empty()) {
        heading.date = reports::calendarDateFromText(date);
        if (!heading.date)
            return {std::nullopt, BadSheetDateText};
    }
    return {std::move(heading), {}};
}

} // namespace mitoka::frontend
