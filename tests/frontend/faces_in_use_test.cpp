// The shared face rule: which faces pay after a switch, which result row
// goes back to its start-up text, and which rows ShowTally then writes.
#include "tally_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

using mitoka::faceBit;
using mitoka::FaceSet;

const std::size_t Note2000 = mitoka::TwoThousandNote;
const std::size_t Note10000 = *mitoka::denominationIndex(10000);
const FaceSet With2000 = mitoka::DefaultFaces | faceBit(Note2000);
const FaceSet Without10000 = mitoka::DefaultFaces & FaceSet(~faceBit(Note10000));
const FaceSet With2000Without10000 = With2000 & FaceSet(~faceBit(Note10000));
const FaceSet OnlyOneYen = faceBit(mitoka::SmallestFace);
// The rows of the result column: 1 to 10 the faces, 3 the 2000 note's.
const std::size_t Row2000 = 3;

struct Case {
    std::string name;
    FaceSet before;
    FaceSet asked;
    FaceSet after;
    std::optional<std::size_t> restored;
    bool shows2000Row;
};

class FacesInUse : public testing::TestWithParam<Case> {
protected:
    void TearDown() override { mitoka::tally::Faces = mitoka::DefaultFaces; }
};

TEST_P(FacesInUse, SwitchesTheFacesAndSaysWhichRowGoesBack)
{
    const Case &c = GetParam();
    mitoka::tally::Faces = c.before;
    EXPECT_EQ(mitoka::tally::UseFaces(c.asked), c.restored);
    EXPECT_EQ(mitoka::tally::Faces, c.after);

    const auto rows = mitoka::tally::ShownRows();
    const bool shows2000 =
        std::any_of(rows.begin(), rows.end(), [](const auto &rule) { return rule.row == Row2000; });
    EXPECT_EQ(shows2000, c.shows2000Row);
    // Every face's own row but the 2000 note's is written whatever pays: a
    // face left out counts nothing and shows its start-up text.
    EXPECT_EQ(rows.size(),
              c.shows2000Row ? mitoka::DenominationCount : mitoka::DenominationCount - 1);
    for (const auto &rule : rows) {
        EXPECT_EQ(rule.row, mitoka::resultRowOf(rule.counter));
        EXPECT_GE(rule.row, 1u);
        EXPECT_LT(rule.row, mitoka::TotalRow);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FacesInUse,
    testing::Values(
        Case{"DesignFacesAgain", mitoka::DefaultFaces, mitoka::DefaultFaces, mitoka::DefaultFaces,
             std::nullopt, false},
        Case{"The2000NoteOn", mitoka::DefaultFaces, With2000, With2000, std::nullopt, true},
        Case{"The2000NoteOnAgain", With2000, With2000, With2000, std::nullopt, true},
        Case{"The2000NoteOff", With2000, mitoka::DefaultFaces, mitoka::DefaultFaces, Row2000,
             false},
        Case{"AnotherFaceOffKeepsEveryRow", mitoka::DefaultFaces, Without10000, Without10000,
             std::nullopt, false},
        Case{"AnotherFaceOffWithThe2000Note", With2000, With2000Without10000, With2000Without10000,
             std::nullopt, true},
        Case{"NothingLeavesTheOneYenCoin", mitoka::DefaultFaces, 0, OnlyOneYen, std::nullopt,
             false},
        Case{"NothingAfterThe2000NoteRestoresItsRow", With2000, 0, OnlyOneYen, Row2000, false},
        Case{"TheOneYenCoinStaysOn", mitoka::DefaultFaces,
             FaceSet(mitoka::DefaultFaces &FaceSet(~OnlyOneYen)), mitoka::DefaultFaces,
             std::nullopt, false},
        Case{"BitsBeyondTheTableAreDropped", mitoka::DefaultFaces,
             FaceSet(mitoka::DefaultFaces | faceBit(mitoka::DenominationCount)),
             mitoka::DefaultFaces, std::nullopt, false},
        Case{"EveryFace", mitoka::DefaultFaces, mitoka::AllFaces, mitoka::AllFaces, std::nullopt,
             true}),
    [](const testing::TestParamInfo<Case> &info) { return info.param.name; });

} // namespace
