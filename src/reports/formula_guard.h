// Spreadsheets read a text that starts with one of =, +, -, @, a tab or a CR
// as a formula, even inside quotes: "-500 返金" shows #NAME?,
// "=HYPERLINK(...)" runs. Such a text is written after a "'", which makes
// the cell plain text (the rule OWASP gives against CSV injection). Only
// text fields need it: the numeric fields are numbers by construction. The
// CSV and the tab-separated form both follow this one rule.
#pragma once

#include <string_view>

namespace mitoka::reports {

inline constexpr char FormulaGuard = '\'';

inline bool startsLikeFormula(std::string_view text)
{
    return !text.empty() &&
           std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

} // namespace mitoka::reports
