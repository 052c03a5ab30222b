// Hints: which control's hint shows while the pointer rests on a control,
// and for how long. Both windows follow the same rule; each describes its
// controls through a small tree view of its own.
//
// The hint owner is the control under the pointer if it shows hints, else
// its nearest enclosing control that does. A control takes the setting of
// its parent when it has none of its own or when its ParentShowHint is on.
// The text is the owner's own hint, else its nearest enclosing one.
#pragma once

#include <optional>

namespace mitoka::frontend {

// Delays of the hint, in milliseconds: shown after the pointer rests this
// long, hidden after it has shown this long.
inline constexpr int HintShowDelayMs = 500;
inline constexpr int HintHideDelayMs = 2500;

// What the rule needs of a window's controls. Tree::Node names a control and
// has a "none" value; Tree provides
//   Node parent(Node)               the enclosing control, or none
//   bool none(Node)
//   std::optional<bool> showHint(Node)  its own ShowHint, if set
//   bool parentShowHint(Node)
//   std::optional<Text> hint(Node)  its own hint text, if it has one
template <typename Tree> struct HintFound {
    typename Tree::Node owner;
    typename Tree::Text text;
};

template <typename Tree> bool showsHints(const Tree &tree, typename Tree::Node node)
{
    for (;;) {
        const std::optional<bool> own = tree.showHint(node);
        const typename Tree::Node parent = tree.parent(node);
        if ((!own || tree.parentShowHint(node)) && !tree.none(parent)) {
            node = parent;
            continue;
        }
        return own.value_or(false);
    }
}

// The hint for the pointer resting on `node`; nothing when no control on
// the way up shows hints or none of them has a text.
template <typename Tree>
std::optional<HintFound<Tree>> hintFor(const Tree &tree, typename Tree::Node node)
{
    typename Tree::Node owner = node;
    while (!tree.none(owner) && !showsHints(tree, owner))
        owner = tree.parent(owner);
    for (typename Tree::Node holder = owner; !tree.none(holder); holder = tree.parent(holder)) {
        if (auto text = tree.hint(holder))
            return HintFound<Tree>{owner, std::move(*text)};
    }
    return std::nullopt;
}

} // namespace mitoka::frontend
