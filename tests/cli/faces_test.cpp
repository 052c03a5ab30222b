// --with-2000 and --without: every output pays with, and lists, the faces in
// use, and only those.
#include "calc_process.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString With2000 = QStringLiteral("--with-2000");
const QString Json = QStringLiteral("--json");

// Reads a JSON array as 64-bit integers. A missing key or a value that is no array gives an empty
// vector, so a broken output shows up as a failed comparison in the caller. toInteger() gives 0
// for an element that is no integer.
std::vector<qint64> integers(const QJsonValue &array)
{
    std::vector<qint64> values;
    for (const QJsonValue &value : array.toArray())
        values.push_back(value.toInteger());
    return values;
}

// One run and what its JSON must hold. faces and counts run side by side: counts[i] is the number
// of pieces of faces[i], and both lists go from the largest face down. A count may be negative
// when the memo takes away more than it adds.
struct FacesCase {
    const char *name;
    QStringList arguments;
    QByteArray input;
    std::vector<qint64> faces;
    std::vector<qint64> counts;
};

class FacesInJson : public testing::TestWithParam<FacesCase> {};

TEST_P(FacesInJson, CountsOnePerFaceInUse)
{
    const FacesCase &c = GetParam();
    // Output that does not parse gives an empty object here, which then fails the comparison with
    // the expected faces.
    const QJsonObject json =
        QJsonDocument::fromJson(calcOutput(QStringList{Json} + c.arguments, c.input)).object();
    EXPECT_EQ(integers(json[u"faces"]), c.faces);
    EXPECT_EQ(integers(json[u"counts"]), c.counts);
    // The total is worked out from the expected lists, not from the output, so it ties the printed
    // total to the faces and counts. With2000 gives 2 x 5000 + 2000 + 1000 = 13000, which is 7000
    // + 6000. The loop stops at the shorter list.
    qint64 paid = 0;
    for (std::size_t i = 0; i < c.faces.size() && i < c.counts.size(); ++i)
        paid += c.faces[i] * c.counts[i];
    EXPECT_EQ(json[u"total"].toInteger(), paid);
}

// In the case where largest first is wrong, 6000 is three 2000 notes and -6000*2 takes away six,
// which leaves -3. In the last case 9 x 268435455 is 2415919095, more than a signed 32-bit integer
// holds, so the expected count is multiplied as qint64.
INSTANTIATE_TEST_SUITE_P(
    Cases, FacesInJson,
    testing::Values(FacesCase{"Default",
                              {},
                              "7000\n",
                              {10000, 5000, 1000, 500, 100, 50, 10, 5, 1},
                              {0, 1, 2, 0, 0, 0, 0, 0, 0}},
                    // 7000 is one 5000 and one 2000 note; 6000 still a 5000 and a 1000.
                    FacesCase{"With2000",
                              {With2000},
                              "7000\n6000\n",
                              {10000, 5000, 2000, 1000, 500, 100, 50, 10, 5, 1},
                              {0, 2, 1, 1, 0, 0, 0, 0, 0, 0}},
                    FacesCase{"Without10000",
                              {QStringLiteral("--without=10000")},
                              "35000\n",
                              {5000, 1000, 500, 100, 50, 10, 5, 1},
                              {7, 0, 0, 0, 0, 0, 0, 0}},
                    // Largest first would pay 6000 with a 5000 note and ten 100 coins.
                    FacesCase{"FewestPiecesWhereLargestFirstIsWrong",
                              {With2000, QStringLiteral("--without"), QStringLiteral("1000,500")},
                              "6000\n-6000*2\n",
                              {10000, 5000, 2000, 100, 50, 10, 5, 1},
                              {0, 0, -3, 0, 0, 0, 0, 0}},
                    FacesCase{"OnlyTheOneYenCoin",
                              {QStringLiteral("--without=10000,5000,1000,500,100,50,10,5")},
                              "1234*3\n",
                              {1},
                              {3702}},
                    // Counts past 32 bits stay exact with other faces too.
                    FacesCase{"PastThirtyTwoBits",
                              {QStringLiteral("--without=5,10,50,100,500,1000,5000,10000")},
                              "9*$FFFFFFF\n",
                              {1},
                              {9 * qint64{268435455}}}),
    [](const testing::TestParamInfo<FacesCase> &info) { return info.param.name; });

// 27000 is five 5000 notes and one 2000 note. The excluded 10000 keeps its row but shows dashes,
// while a face in use that pays nothing shows 0.
TEST(Faces, TableShowsDashesForFacesNotInUse)
{
    const QByteArray table = calcOutput({With2000, QStringLiteral("--without=10000")}, "27000\n");
    EXPECT_EQ(table, " 金種  枚数   金額\n"
                     "10000     -      -\n"
                     " 5000     5  25000\n"
                     " 2000     1   2000\n"
                     " 1000     0      0\n"
                     "  500     0      0\n"
                     "  100     0      0\n"
                     "   50     0      0\n"
                     "   10     0      0\n"
                     "    5     0      0\n"
                     "    1     0      0\n"
                     " 合計        27000\n");
}

// A row without pieces shows just the zeros its face ends in: 0000 for 10000, 00 for 500, nothing
// for 5 and 1. The excluded 10000 therefore looks like a face with a count of zero, and the rows
// below it keep their places.
TEST(Faces, ColumnShowsThe2000RowAndKeepsAnExcludedRow)
{
    EXPECT_EQ(calcOutput({QStringLiteral("--column"), With2000, QStringLiteral("--without=10000")},
                         "27000\n"),
              "\r\n0000\r\n25000\r\n2000\r\n000\r\n00\r\n00\r\n0\r\n0\r\n\r\n\r\n27000");
}

// An excluded face loses its column here, unlike in the table. The counts in a row are for the
// amount once, and only the last line multiplies by times: 27000*2 lists 5 and 1, and the sums are
// 1 + 5 x 2 = 11 and 1 + 1 x 2 = 3, for 7000 + 54000 = 61000.
TEST(Faces, CsvHasOneColumnPerFaceInUse)
{
    const QByteArray csv =
        calcOutput({QStringLiteral("--csv"), With2000, QStringLiteral("--without=10000,5,50")},
                   "7000\n27000*2\n");
    EXPECT_EQ(csv, "\xEF\xBB\xBF"
                   "row,text,amount,times,5000,2000,1000,500,100,10,1\r\n"
                   "1,\"7000\",7000,1,1,1,0,0,0,0,0\r\n"
                   "2,\"27000*2\",27000,2,5,1,0,0,0,0,0\r\n"
                   ",\"合計\",61000,3,11,3,0,0,0,0,0\r\n");
}

TEST(Faces, SheetListsTheFacesInUse)
{
    const QByteArray sheet = calcOutput(
        {QStringLiteral("--sheet"), With2000, QStringLiteral("--without=10000")}, "7000\n");
    // Nine faces: 5000, 2000 and 1000 down to 1.
    EXPECT_TRUE(sheet.contains("<col class=\"pieces\" span=\"9\">"));
    EXPECT_TRUE(sheet.contains("<th scope=\"colgroup\" colspan=\"9\">"));
    EXPECT_TRUE(sheet.contains(
        "<th scope=\"row\">2,000円</th><td class=\"n\">1</td><td class=\"n\">2,000</td>"
        "<td></td><td></td>"));
    EXPECT_FALSE(sheet.contains("<th scope=\"row\">10,000円</th>"));
    EXPECT_FALSE(sheet.contains("<th scope=\"col\">10,000</th>"));
    EXPECT_TRUE(sheet.contains("一致"));

    const QByteArray empty = calcOutput({QStringLiteral("--sheet"), With2000}, "note\n");
    // The row, text, amount and envelopes, ten faces, 済 and 受領印.
    EXPECT_TRUE(empty.contains("<td colspan=\"16\">"));
}

} // namespace
