// The envelope outputs of mitoka-calc end to end: --csv (one record per
// counted row, then the totals) and --sheet (the printable page; the browser
// check is sheet_print_check.sh).
#include "calc_process.h"
#include "calculation.h"
#include "qt_code_page_932.h"
#include "sample_text.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <vector>

namespace {

using namespace mitoka;

const QByteArray Utf8Bom = "\xEF\xBB\xBF";
const QByteArray Header = "row,text,amount,times,10000,5000,1000,500,100,50,10,5,1\r\n";

// The table positions of the faces that pay by default: the CSV's columns.
const std::vector<std::size_t> Paying = [] {
    std::vector<std::size_t> paying;
    for (std::size_t i = 0; i < DenominationCount; ++i)
        if (pays(DefaultFaces, i))
            paying.push_back(i);
    return paying;
}();

using Record = QList<QByteArray>;

// Parses CSV as RFC 4180 defines it: records end in CR LF, a quoted field
// may hold anything with its quotes doubled. Fails the test on anything else.
std::vector<Record> parseCsv(const QByteArray &csv)
{
    std::vector<Record> records;
    Record record;
    QByteArray field;
    qsizetype i = 0;
    while (i < csv.size()) {
        if (csv[i] == '"') {
            for (++i;; ++i) {
                if (i >= csv.size()) {
                    ADD_FAILURE() << "unterminated quoted field";
                    return records;
                }
                if (csv[i] == '"') {
                    if (i + 1 < csv.size() && csv[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += csv[i];
            }
        } else {
            while (i < csv.size() && csv[i] != ',' && csv[i] != '\r' && csv[i] != '\n' &&
                   csv[i] != '"')
                field += csv[i++];
        }
        record.append(field);
        field.clear();
        if (i < csv.size() && csv[i] == ',') {
            ++i;
        } else if (csv.mid(i, 2) == "\r\n") {
            records.push_back(record);
            record.clear();
            i += 2;
        } else {
            ADD_FAILURE() << "unexpected byte at " << i << " in " << csv.mid(i, 20).constData();
            return records;
        }
    }
    EXPECT_TRUE(record.isEmpty()) << "the last record does not end in CR LF";
    return records;
}

std::int64_t number(const QByteArray &field)
{
    bool ok = false;
    const std::int64_t value = field.toLongLong(&ok);
    EXPECT_TRUE(ok) << "not a number: " << field.constData();
    return value;
}

QJsonObject runJson(const QByteArray &memo)
{
    return QJsonDocument::fromJson(calcOutput({QStringLiteral("--json")}, memo)).object();
}

struct CsvCase {
    const char *name;
    QStringList arguments;
    QByteArray memo;
    QByteArray csv;
};

void PrintTo(const CsvCase &c, std::ostream *os)
{
    *os << c.name;
}

class CsvOutput : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvOutput, WritesOneRecordPerCountedRowThenTheTotals)
{
    const CsvCase &c = GetParam();
    EXPECT_EQ(calcOutput(c.arguments, c.memo), c.csv);
}

const QByteArray SampleRecords = "3,\"1200\",1200,1,0,0,1,0,2,0,0,0,0\r\n"
                                 "4,\"35 0\",350,1,0,0,0,0,3,1,0,0,0\r\n"
                                 "7,\"300\",300,1,0,0,0,0,3,0,0,0,0\r\n"
                                 "8,\"  800\",800,1,0,0,0,1,3,0,0,0,0\r\n"
                                 "11,\"700*3\",700,3,0,0,0,1,2,0,0,0,0\r\n";

INSTANTIATE_TEST_SUITE_P(
    Memos, CsvOutput,
    testing::Values(
        // UTF-8 output starts with a byte order mark for spreadsheets.
        CsvCase{"SampleUtf8",
                {QStringLiteral("--csv")},
                sampleUtf8(),
                Utf8Bom + Header + SampleRecords + ",\"合計\",4750,7,0,0,1,4,17,1,0,0,0\r\n"},
        // Code page 932 output has none, and its texts stay code page 932.
        CsvCase{"SampleCp932",
                {QStringLiteral("--csv"), QStringLiteral("--encoding=cp932")},
                sampleCp932(),
                Header + SampleRecords + ",\"\x8d\x87\x8c\x76\",4750,7,0,0,1,4,17,1,0,0,0\r\n"},
        CsvCase{"JapaneseTextCp932",
                {QStringLiteral("--csv"), QStringLiteral("--encoding=cp932")},
                "700*3\x90l \x93\x63\x92\x86\r\n", // 700*3人 田中, CR LF
                Header + "1,\"700*3\x90l \x93\x63\x92\x86\",700,3,0,0,0,1,2,0,0,0,0\r\n"
                         ",\"\x8d\x87\x8c\x76\",2100,3,0,0,0,3,6,0,0,0,0\r\n"},
        // A joined row shows its new text; the row number counts every row.
        CsvCase{"JoinedAndQuoted",
                {QStringLiteral("--csv")},
                "note\n300+200 ignored\n1200*2 \"Sato\", Ltd\n",
                Utf8Bom + Header +
                    "2,\"500\",500,1,0,0,0,1,0,0,0,0,0\r\n"
                    "3,\"1200*2 \"\"Sato\"\", Ltd\",1200,2,0,0,1,0,2,0,0,0,0\r\n"
                    ",\"合計\",2900,3,0,0,2,1,4,0,0,0,0\r\n"},
        // Negative amounts give negative pieces; a multiplier of 0 and a
        // row without an amount give no record; 0 itself is counted.
        CsvCase{"NegativeZeroAndSkipped",
                {QStringLiteral("--csv")},
                "-1200\n700*0\n0\n700円\n",
                Utf8Bom + Header +
                    "1,\"'-1200\",-1200,1,0,0,-1,0,-2,0,0,0,0\r\n"
                    "3,\"0\",0,1,0,0,0,0,0,0,0,0,0\r\n"
                    ",\"合計\",-1200,2,0,0,-1,0,-2,0,0,0,0\r\n"},
        // Texts that a spreadsheet would run as formulas get a leading "'":
        // a row read as it is, a joined row whose sum is negative, and a
        // row too long for one block. The numbers stay numbers.
        CsvCase{"FormulaLikeTexts",
                {QStringLiteral("--csv")},
                "+1*1+cmd|' /C calc'!A0\n-300+-200\n-5*2 " + QByteArray(70000, '=') + "\n@1\n=1\n",
                Utf8Bom + Header + "1,\"'+1*1+cmd|' /C calc'!A0\",1,1,0,0,0,0,0,0,0,0,1\r\n" +
                    "2,\"'-500\",-500,1,0,0,0,-1,0,0,0,0,0\r\n" + "3,\"'-5*2 " +
                    QByteArray(70000, '=') + "\",-5,2,0,0,0,0,0,0,0,-1,0\r\n" +
                    ",\"合計\",-509,4,0,0,0,-1,0,0,0,-2,1\r\n"},
        CsvCase{"Empty",
                {QStringLiteral("--csv")},
                "",
                Utf8Bom + Header + ",\"合計\",0,0,0,0,0,0,0,0,0,0,0\r\n"}),
    [](const testing::TestParamInfo<CsvCase> &info) { return info.param.name; });

// A random memo: amounts, products, sums, hexadecimal, negative amounts,
// notes with commas, quotes and Japanese, blank rows and long rows.
QString randomMemo(std::mt19937 &random)
{
    const auto pick = [&](int bound) { return static_cast<int>(random() % bound); };
    const QStringList notes = {QStringLiteral("田中, \"様\""), QStringLiteral("ｱﾙﾌｧ"),
                               QStringLiteral("700円が3人"), QString(), QStringLiteral("<b>&")};
    QStringList rows;
    const int count = 1 + pick(40);
    for (int i = 0; i < count; ++i) {
        const QString amount = QString::number(pick(2'000'000) - 200'000);
        switch (pick(9)) {
        case 0:
            rows.append(amount);
            break;
        case 1:
            rows.append(amount + u'*' + QString::number(pick(15)) +
                        (pick(2) ? QStringLiteral("人") : QString()));
            break;
        case 2:
            rows.append(QString::number(pick(9000)) + u'+' + QString::number(pick(9000)) + u' ' +
                        notes[pick(notes.size())]);
            break;
        case 3:
            rows.append(u'$' + QString::number(pick(0x7FFFFFFF), 16).toUpper());
            break;
        case 4:
            rows.append(QString::number(pick(99999)) + QStringLiteral("*2 ") +
                        notes[pick(notes.size())] + QString(300, u'x'));
            break;
        case 5:
            rows.append(QStringLiteral("  ") + QString::number(pick(9999)) + u' ' +
                        QString::number(pick(10)));
            break;
        default:
            rows.append(notes[pick(notes.size())]);
        }
    }
    return rows.join(u'\n') + u'\n';
}

// For random memos: every record's pieces pay exactly its amount, the pieces
// times the envelopes add up to the counts of --json, the totals record is
// --json's, and the records are exactly the rows that the amount pass counts.
TEST(CsvOutputProperties, RecordsAddUpToTheTallyOfJson)
{
    std::mt19937 random(2026);
    for (int memoIndex = 0; memoIndex < 25; ++memoIndex) {
        const QByteArray memo = randomMemo(random).toUtf8();
        SCOPED_TRACE(memo.constData());
        const QJsonObject json = runJson(memo);
        const QJsonArray rows = json[u"rows"].toArray();
        const QByteArray csv = calcOutput({QStringLiteral("--csv")}, memo);
        ASSERT_TRUE(csv.startsWith(Utf8Bom + Header));
        const std::vector<Record> records = parseCsv(csv.mid(Utf8Bom.size()));
        ASSERT_GE(records.size(), 2u);

        Pieces summed{};
        Count envelopes = 0;
        std::vector<bool> hasRecord(static_cast<std::size_t>(rows.size()), false);
        std::size_t previousRow = 0;
        for (std::size_t r = 1; r + 1 < records.size(); ++r) {
            const Record &record = records[r];
            ASSERT_EQ(record.size(), 13);
            const auto row = static_cast<std::size_t>(number(record[0]));
            ASSERT_GT(row, previousRow);
            ASSERT_LE(row, hasRecord.size());
            previousRow = row;
            hasRecord[row - 1] = true;
            // The row's text, after a "'" where a spreadsheet would read it
            // as a formula.
            const QString text = rows[static_cast<qsizetype>(row - 1)].toString();
            const bool formulaLike =
                !text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text[0]);
            EXPECT_EQ(QString::fromUtf8(record[1]),
                      (formulaLike ? QStringLiteral("'") : QString()) + text);

            const std::int64_t amount = number(record[2]);
            const Count times = number(record[3]);
            EXPECT_GT(times, 0);
            Count paid = 0;
            for (std::size_t k = 0; k < Paying.size(); ++k) {
                const Count pieces = number(record[static_cast<qsizetype>(4 + k)]);
                paid += pieces * Denominations[Paying[k]].face;
                summed[Paying[k]] += pieces * times;
            }
            EXPECT_EQ(paid, amount) << "row " << row;
            envelopes += times;

            // The engine's own amount pass on the row adds these envelopes.
            Tally expected;
            AddBreakdown(expected, amount, times);
            Tally actual;
            TallyLine(actual, cp932::toStd(
                                  cp932::encode(rows[static_cast<qsizetype>(row - 1)].toString())));
            EXPECT_EQ(actual, expected) << "row " << row;
        }
        // Rows without a record add nothing.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (hasRecord[static_cast<std::size_t>(i)])
                continue;
            Tally tally;
            TallyLine(tally, cp932::toStd(cp932::encode(rows[i].toString())));
            EXPECT_EQ(tally, Tally{}) << "row " << i + 1 << " has no record";
        }

        const Record &totals = records.back();
        ASSERT_EQ(totals.size(), 13);
        EXPECT_EQ(totals[0], "");
        EXPECT_EQ(totals[1], "合計");
        EXPECT_EQ(number(totals[2]), json[u"total"].toInteger());
        EXPECT_EQ(number(totals[3]), envelopes);
        const QJsonArray counts = json[u"counts"].toArray();
        for (std::size_t k = 0; k < Paying.size(); ++k) {
            EXPECT_EQ(number(totals[static_cast<qsizetype>(4 + k)]),
                      counts[static_cast<qsizetype>(k)].toInteger());
            EXPECT_EQ(summed[Paying[k]], counts[static_cast<qsizetype>(k)].toInteger());
        }
    }
}

TEST(SheetOutput, IsOneHtmlPageWithTheTotalInTheChosenEncoding)
{
    const QByteArray utf8 = calcOutput({QStringLiteral("--sheet")}, sampleUtf8());
    EXPECT_TRUE(utf8.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(utf8.contains("<meta charset=\"utf-8\">"));
    EXPECT_TRUE(utf8.contains("合計 4,750円"));
    EXPECT_TRUE(utf8.contains("700*3"));

    const QByteArray cp932 =
        calcOutput({QStringLiteral("--sheet"), QStringLiteral("--encoding=cp932")},
                   "700*3\x90l\n"); // 700*3人
    EXPECT_TRUE(cp932.contains("<meta charset=\"Shift_JIS\">"));
    const auto decoded = mitoka::cp932::decode(cp932);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_TRUE(decoded->contains(QStringLiteral("合計 2,100円")));
    EXPECT_TRUE(decoded->contains(QStringLiteral(">700*3人<")));
}

TEST(EnvelopeOutputs, CannotBeCombinedWithAnotherMode)
{
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("--csv"), QStringLiteral("--sheet")},
          QStringList{QStringLiteral("--json"), QStringLiteral("--csv")},
          QStringList{QStringLiteral("--sheet"), QStringLiteral("--join")}}) {
        const CalcRun run = runCalc(arguments, "1200\n");
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains("Choose one output mode")) << run.err.constData();
    }
}

struct SpreadsheetCase {
    const char *name;
    QStringList arguments;
    const char *characterSet; // LibreOffice's number for it
};

void PrintTo(const SpreadsheetCase &c, std::ostream *os)
{
    *os << c.name;
}

class CsvInLibreOffice : public testing::TestWithParam<SpreadsheetCase> {
protected:
    // The memo as the chosen encoding writes it, through mitoka-calc --csv.
    QByteArray csvOf(const QByteArray &memo) const
    {
        return calcOutput(GetParam().arguments,
                          cp932() ? mitoka::cp932::encode(QString::fromUtf8(memo)) : memo);
    }
    bool cp932() const { return GetParam().arguments.contains(QStringLiteral("--encoding=cp932")); }

    // The CSV as UTF-8 text without a byte order mark, as Calc writes it.
    QByteArray asUtf8(QByteArray csv) const
    {
        if (cp932())
            return mitoka::cp932::decode(csv).value_or(QString()).toUtf8();
        if (csv.startsWith(Utf8Bom))
            csv.remove(0, Utf8Bom.size());
        return csv;
    }

    // Opens the CSV in LibreOffice Calc with these import options (after the
    // separator, the quote and the character set) and writes it back as
    // UTF-8 CSV with every text cell quoted, records ending in CR LF.
    QByteArray throughCalc(const QByteArray &csv, const QString &importOptions) const
    {
        // ./check installs LibreOffice: a machine without it fails here
        // instead of passing unchecked.
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        EXPECT_FALSE(soffice.isEmpty()) << "LibreOffice (soffice) is not installed";
        if (soffice.isEmpty())
            return {};
        QTemporaryDir dir;
        EXPECT_TRUE(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("envelopes.csv")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(csv);
        file.close();

        const QString out = dir.filePath(QStringLiteral("out"));
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(soffice,
                      {QStringLiteral("-env:UserInstallation=") +
                           QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                       QStringLiteral("--headless"),
                       QStringLiteral("--infilter=CSV:44,34,%1,1,,0,%2")
                           .arg(QString::fromLatin1(GetParam().characterSet), importOptions),
                       QStringLiteral("--convert-to"),
                       QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true"),
                       QStringLiteral("--outdir"), out, file.fileName()});
        EXPECT_TRUE(process.waitForFinished(180'000)) << "soffice did not finish";
        QFile converted(QDir(out).filePath(QStringLiteral("envelopes.csv")));
        EXPECT_TRUE(converted.open(QIODevice::ReadOnly))
            << process.readAllStandardError().constData();
        QByteArray back = converted.readAll();
        // Calc ends its records in LF.
        back.replace("\n", "\r\n");
        return back;
    }
};

// Whether every record's text field came back as a text cell: Calc quotes
// text cells, and only those, when it writes them.
bool textFieldsAreText(const QByteArray &csv)
{
    for (const QByteArray &line : csv.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype comma = line.indexOf(',');
        if (comma < 0 || comma + 1 >= line.size() || line[comma + 1] != '"')
            return false;
    }
    return true;
}

// LibreOffice Calc reads every cell as written: imported with the output's
// character set and with quoted fields as text (so that a text such as
// "  800" stays text), then written back as UTF-8 CSV. The byte order mark
// does not end up in the first cell.
TEST_P(CsvInLibreOffice, ReadsEveryCellAsWritten)
{
    const QByteArray csv = csvOf("700*3人 田中, \"様\"\n  800\n12345*2 佐藤\n-500*1 返金\n");
    EXPECT_EQ(parseCsv(throughCalc(csv, QStringLiteral("true"))), parseCsv(asUtf8(csv)));
}

// Opened as a spreadsheet opens a CSV by default (quoted fields may become
// numbers, formulas are evaluated), texts that start like a formula or a
// number stay the text written, "'" included, and no text field becomes a
// number or a formula's result. The same file without the "'" shows what
// the guard prevents.
TEST_P(CsvInLibreOffice, KeepsFormulaLikeTextsAsText)
{
    const QString spreadsheetDefaults = QStringLiteral("false,true,false,false,false,-1,true");
    const QByteArray csv = csvOf("-500*1 返金\n+1*1+HYPERLINK(\"http://x\";\"y\")\n"
                                 "-1*1+cmd|' /C calc'!A0\n-300+-200\n@1 note\n");
    ASSERT_EQ(csv.count(",\"'"), 4) << csv.constData();
    const QByteArray back = throughCalc(csv, spreadsheetDefaults);
    EXPECT_EQ(parseCsv(back), parseCsv(asUtf8(csv)));
    EXPECT_TRUE(textFieldsAreText(back)) << back.constData();

    QByteArray unguarded = csv;
    unguarded.replace(",\"'", ",\"");
    const QByteArray unguardedBack = throughCalc(unguarded, spreadsheetDefaults);
    EXPECT_FALSE(parseCsv(unguardedBack) == parseCsv(asUtf8(unguarded)) &&
                 textFieldsAreText(unguardedBack))
        << "without the guard Calc read every text as written:\n"
        << unguardedBack.constData();
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, CsvInLibreOffice,
    testing::Values(SpreadsheetCase{"Utf8", {QStringLiteral("--csv")}, "76"},
                    SpreadsheetCase{"Cp932",
                                    {QStringLiteral("--csv"), QStringLiteral("--encoding=cp932")},
                                    "60"}),
    [](const testing::TestParamInfo<SpreadsheetCase> &info) { return info.param.name; });

} // namespace
