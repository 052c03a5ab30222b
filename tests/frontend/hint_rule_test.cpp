/*
 * Runs the hint search on a three-level window kept in a plain vector, always starting from the
 * button. The search is a template that sees the window only through Tree, which turns indexes
 * into parents, settings and texts. Two walks up the parents are tested: one finds the owner, the
 * nearest control that shows hints, and the other finds the text, which may come from a control
 * further out.
 */
#include "hint_rule.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

// A small window: a form, a panel on it and a button on the panel, each
// with the settings a case gives it.
struct Control {
    // Index into Tree::controls; -1 for the form, which has no parent.
    int parent;
    std::optional<bool> showHint;
    bool parentShowHint;
    std::string_view hint;
};

// The adapter hintFor works on: the Node and Text aliases and these member functions are what it
// is given to walk the window.
struct Tree {
    using Node = int;
    using Text = std::string_view;
    std::vector<Control> controls;
    Node parent(Node node) const { return controls[std::size_t(node)].parent; }
    // Ends the walk. It must be asked before a node is used, because -1 is no valid index for the
    // other functions.
    bool none(Node node) const { return node < 0; }
    std::optional<bool> showHint(Node node) const { return controls[std::size_t(node)].showHint; }
    bool parentShowHint(Node node) const { return controls[std::size_t(node)].parentShowHint; }
    // An empty text is reported as no text, so that the search goes on to the parent.
    std::optional<Text> hint(Node node) const
    {
        const Text text = controls[std::size_t(node)].hint;
        return text.empty() ? std::nullopt : std::optional<Text>(text);
    }
};

// Positions in each case's controls list; the form is 0.
constexpr int Panel = 1, Button = 2;

struct HintCase {
    const char *name;
    std::vector<Control> controls; // form, panel, button
    int owner;                     // -1: no hint
    std::string_view text;
};

// Each control: its parent, its own ShowHint (unset: nullopt), its
// ParentShowHint and its hint text.
// clang-format off
const HintCase Cases[] = {
    {"OwnHint",                              {{-1, false, false, ""},  {0, false, false, ""},  {1, true, false, "b"}},         Button, "b"},
    {"HintOfTheEnclosingControl",            {{-1, false, false, "f"}, {0, false, false, "p"}, {1, true, false, ""}},          Button, "p"},
    {"OwnerIsTheNearestThatShowsHints",      {{-1, true, false, "f"},  {0, true, false, "p"},  {1, false, false, "b"}},        Panel,  "p"},
    {"ParentShowHintTakesTheParentsSetting", {{-1, false, false, ""},  {0, false, false, "p"}, {1, true, true, "b"}},          -1,     ""},
    {"NoSettingTakesTheParentsSetting",      {{-1, false, false, ""},  {0, true, false, "p"},  {1, std::nullopt, false, "b"}}, Button, "b"},
    {"NoTextAnywhere",                       {{-1, true, false, ""},   {0, true, false, ""},   {1, true, false, ""}},          -1,     ""},
    {"NobodyShowsHints",                     {{-1, false, false, "f"}, {0, false, false, "p"}, {1, false, false, "b"}},        -1,     ""},
};
// clang-format on

class HintRule : public testing::TestWithParam<HintCase> {};

// In ParentShowHintTakesTheParentsSetting the button's own true is ignored and the panel's false
// is used. Panel and form do not show hints either, so there is no owner.
TEST_P(HintRule, FindsTheOwnerAndItsText)
{
    const Tree tree{GetParam().controls};
    const auto found = mitoka::frontend::hintFor(tree, Button);
    if (GetParam().owner < 0) {
        EXPECT_FALSE(found.has_value());
        return;
    }
    // Stops here when nothing was found, since the lines below dereference the result.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->owner, GetParam().owner);
    EXPECT_EQ(found->text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, HintRule, testing::ValuesIn(Cases),
                         [](const auto &info) { return std::string(info.param.name); });

// Settings pass down through two levels: the unset panel takes the form's true, and the button
// takes the panel's. The button is therefore the owner, while the text "f" comes from the form,
// the first control upwards that has one.
TEST(HintRuleForm, TheFormItselfCanOwnTheHint)
{
    const Tree tree{{{-1, true, false, "f"}, {0, std::nullopt, false, ""}, {1, true, true, ""}}};
    const auto found = mitoka::frontend::hintFor(tree, Button);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->owner, Button);
    EXPECT_EQ(found->text, "f");
}

} // namespace
