// mitoka-calc --json on memos whose rows of every kind come in random order
// (short and long, ASCII and Japanese, sums, products, signs, hexadecimal,
// characters JSON escapes), against the two passes run row by row as the
// rule says: each row's first code page 932 bytes through joinedRow() and
// readAmountLine(), and the whole row through doubtOf() for the rows that
// look like money but are not counted as written. The calculator takes
// quicker ways for the usual rows; whichever it takes, every row, every
// count and every doubtful row must be the same.
#include "calc_process.h"
#include "calculation.h"
#include "code_page_932.h"
#include "doubtful_rows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace mitoka;

// Rows put together from pieces that matter to the passes, or to JSON, and
// now and then a long Japanese note, so that rows of every size up to and
// past the sixteen bytes read at once come up.
std::vector<std::string> randomRows(std::mt19937 &random, int count)
{
    static const std::vector<std::string> Pieces = {
        "",          " ",  "  ", "*",    "+",
        "-",         "$",  "x",  "0x",   "a",
        "F",         "円", "ｱ",  "人が", "\xF0\x9F\x98\x80",
        "\"",        "\\", "\t", "note", "１",
        "0",         "7",  "35", "1200", "50000",
        "214748364", "9"};
    const std::string Note = "ｱﾙﾌｧﾍﾞｯﾄのメモ書きは長くなると折り返して次の行に続きます、";
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i) {
        std::string row;
        const int pieces = static_cast<int>(random() % 7);
        for (int k = 0; k < pieces; ++k)
            row += Pieces[random() % Pieces.size()];
        if (random() % 8 == 0)
            row += Note.substr(0, 3 * (random() % 32));
        // Now and then a row read in pieces (past half the input buffer),
        // with a digit, or none, at its end.
        if (random() % 500 == 0)
            row += std::string(40000 + random() % 30000, random() % 2 ? 'a' : ' ') +
                   (random() % 2 ? "7" : "x");
        rows.push_back(row);
    }
    return rows;
}

struct Expected {
    QStringList rows;
    Tally tally;
    std::vector<std::pair<std::size_t, Doubt>> doubtful; // row from 1, reason
};

// The passes on rows given in code page 932 bytes; `shown` gives the text
// the JSON output shows for a row it does not rewrite.
template <typename Shown> Expected byTheRule(const std::vector<std::string> &cp932Rows, Shown shown)
{
    Expected expected;
    for (std::size_t i = 0; i < cp932Rows.size(); ++i) {
        const std::string &row = cp932Rows[i];
        const std::optional<std::string> joined = joinedRow(row);
        addAmountLine(expected.tally, readAmountLine(joined ? *joined : row));
        expected.rows.append(joined ? QString::fromStdString(*joined) : shown(i));
        if (const Doubt doubt = doubtOf(row); doubt != Doubt::None)
            expected.doubtful.emplace_back(i + 1, doubt);
    }
    return expected;
}

void checkJsonAgainst(const CalcRun &run, const Expected &expected)
{
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    QStringList rows;
    for (const QJsonValue &value : json[u"rows"].toArray())
        rows.append(value.toString());
    ASSERT_EQ(rows.size(), expected.rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        ASSERT_EQ(rows[i], expected.rows[i]) << "row " << i;
    // One count for each face that pays, in the order of "faces".
    const QJsonArray faces = json[u"faces"].toArray();
    const QJsonArray counts = json[u"counts"].toArray();
    ASSERT_EQ(counts.size(), faces.size());
    for (qsizetype i = 0; i < counts.size(); ++i) {
        const auto index = denominationIndex(faces[i].toInteger());
        ASSERT_TRUE(index.has_value()) << "face " << faces[i].toInteger();
        EXPECT_EQ(counts[i].toInteger(), expected.tally.counters[*index]) << "count " << i;
    }
    EXPECT_EQ(json[u"total"].toInteger(), grandTotal(expected.tally));
    // The first 1000 doubtful rows, with the reason the rule gives, and
    // how many there are.
    const QJsonArray doubtful = json[u"doubtful"].toArray();
    ASSERT_EQ(json[u"doubtful_count"].toInteger(), qint64(expected.doubtful.size()));
    ASSERT_EQ(std::size_t(doubtful.size()), std::min<std::size_t>(1000, expected.doubtful.size()));
    for (qsizetype i = 0; i < doubtful.size(); ++i) {
        const QJsonObject entry = doubtful[i].toObject();
        const auto &[row, doubt] = expected.doubtful[std::size_t(i)];
        ASSERT_EQ(entry[u"row"].toInteger(), qint64(row)) << "doubtful " << i;
        ASSERT_EQ(entry[u"reason"].toString(),
                  QString::fromUtf8(doubtText(doubt).data(), qsizetype(doubtText(doubt).size())))
            << "row " << row << ": " << expected.rows[qsizetype(row - 1)].left(60).toStdString();
    }
}

QByteArray memoOf(const std::vector<std::string> &rows, std::mt19937 &random)
{
    QByteArray memo;
    for (const std::string &row : rows)
        memo.append(row).append(random() % 5 == 0 ? "\r\n" : "\n");
    return memo;
}

std::string cp932Of(const std::string &utf8)
{
    std::string bytes;
    cp932::encodeUtf8Prefix(utf8, utf8.size() * 2, bytes);
    return bytes;
}

TEST(MixedRows, FromUtf8GiveWhatThePassesGiveRowByRow)
{
    std::mt19937 random(17);
    for (int memo = 0; memo < 4; ++memo) {
        const std::vector<std::string> rows = randomRows(random, 20000);
        std::vector<std::string> cp932Rows;
        for (const std::string &row : rows)
            cp932Rows.push_back(cp932Of(row));
        const Expected expected =
            byTheRule(cp932Rows, [&](std::size_t i) { return QString::fromStdString(rows[i]); });
        checkJsonAgainst(runCalc({QStringLiteral("--json")}, memoOf(rows, random)), expected);
    }
}

TEST(MixedRows, FromCodePage932GiveWhatThePassesGiveRowByRow)
{
    std::mt19937 random(19);
    for (int memo = 0; memo < 4; ++memo) {
        std::vector<std::string> cp932Rows;
        for (const std::string &row : randomRows(random, 20000))
            cp932Rows.push_back(cp932Of(row));
        const Expected expected = byTheRule(cp932Rows, [&](std::size_t i) {
            return QString::fromStdU16String(cp932::decode(cp932Rows[i]));
        });
        checkJsonAgainst(runCalc({QStringLiteral("--json"), QStringLiteral("--encoding=cp932")},
                                 memoOf(cp932Rows, random)),
                         expected);
    }
}

} // namespace
