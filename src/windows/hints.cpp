#include "hints.h"

#include "window_layout_data.h"

#include <hint_rule.h>

namespace mitoka::windows {
namespace {

using layout::Controls;

// The layout table's controls as the hint rule sees them: a control is its
// index, the form's parent is -1.
struct LayoutTree {
    using Node = int;
    using Text = std::wstring_view;
    static Node parent(Node index) { return Controls[index].parent; }
    static bool none(Node index) { return index < 0; }
    static std::optional<bool> showHint(Node index) { return Controls[index].showHint; }
    static bool parentShowHint(Node index) { return Controls[index].parentShowHint; }
    static std::optional<Text> hint(Node index)
    {
        const Text text = Controls[index].hint;
        return text.empty() ? std::nullopt : std::optional<Text>(text);
    }
};

} // namespace

std::wstring_view hintOf(int index)
{
    const auto found = frontend::hintFor(LayoutTree{}, index);
    return found ? found->text : std::wstring_view{};
}

} // namespace mitoka::windows
