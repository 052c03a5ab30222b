#include "hints.h"

#include "window_layout_data.h"

namespace mitoka::windows {
namespace {

using layout::Controls;

bool showsHints(int index)
{
    const layout::Control &control = Controls[index];
    if (control.parentShowHint && control.parent >= 0)
        return showsHints(control.parent);
    return control.showHint;
}

} // namespace

std::wstring_view hintOf(int index)
{
    int owner = index;
    while (owner >= 0 && !showsHints(owner))
        owner = Controls[owner].parent;
    for (int holder = owner; holder >= 0; holder = Controls[holder].parent) {
        if (*Controls[holder].hint)
            return Controls[holder].hint;
    }
    return {};
}

} // namespace mitoka::windows
