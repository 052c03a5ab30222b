// F6, as Windows programs move between panes: the focus goes from the entry
// memo to the result column and back, beside the tab stops, which stay as
// the form has them (the result column is no tab stop). From any other
// control F6 goes to the entry memo, the pane the clerk works in. Both
// windows follow this rule.
#pragma once

namespace mitoka::frontend {

enum class Pane { Entry, Result, Other };

constexpr Pane paneAfterF6(Pane focused)
{
    return focused == Pane::Entry ? Pane::Result : Pane::Entry;
}

} // namespace mitoka::frontend
