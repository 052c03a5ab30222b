// UTF-8 and code page 932 input and output, end to end: the calculation
// counts code page 932 bytes whatever the input's encoding, and rows it does
// not rewrite come back exactly as they were read.
#include "calc_process.h"
#include "qt_code_page_932.h"
#include "sample_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

namespace {

const QString Cp932Option = QStringLiteral("--encoding=cp932");

TEST(Cp932Input, JoinGivesBackEveryRowByteForByte)
{
    const CalcRun run = runCalcOk({Cp932Option, QStringLiteral("--join")}, sampleCp932());
    EXPECT_EQ(run.out.toHex(' '), sampleCp932().toHex(' '));
}

TEST(Cp932Input, TableIsTheSameTableInCodePage932)
{
    const CalcRun run = runCalcOk({Cp932Option}, sampleCp932());
    EXPECT_EQ(run.out.toHex(' '), mitoka::cp932::encode(QString::fromUtf8(SampleTable)).toHex(' '));
}

TEST(Cp932Input, ColumnIsTheSameBytesAsFromUtf8)
{
    const CalcRun run = runCalcOk({Cp932Option, QStringLiteral("--column")}, sampleCp932());
    EXPECT_EQ(run.out, SampleColumn);
}

// JSON readers expect UTF-8; escaping every non-ASCII character keeps the
// output both plain ASCII, valid in code page 932, and valid UTF-8 JSON.
TEST(Cp932Input, JsonIsAsciiAndHoldsTheDecodedRows)
{
    const CalcRun run = runCalcOk({Cp932Option, QStringLiteral("--json")}, sampleCp932());
    EXPECT_TRUE(std::all_of(run.out.begin(), run.out.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    QStringList rows;
    for (const QJsonValue &row : json[u"rows"].toArray())
        rows.append(row.toString());
    EXPECT_EQ(rows, sampleRows());
    EXPECT_EQ(json[u"total"].toInteger(), 4750);
}

TEST(EncodingOption, NamesIgnoreCaseAndUtf8MayDropTheDash)
{
    const struct {
        QString option;
        QByteArray input;
    } spellings[] = {{QStringLiteral("--encoding=CP932"), sampleCp932()},
                     {QStringLiteral("--encoding=UTF8"), sampleUtf8()},
                     {QStringLiteral("--encoding=Utf-8"), sampleUtf8()}};
    for (const auto &[option, input] : spellings) {
        const CalcRun run = runCalc({option, QStringLiteral("--column")}, input);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << qPrintable(option) << ": " << run.err.constData();
        EXPECT_EQ(run.out, SampleColumn) << qPrintable(option);
    }
}

// Code page 932 as Windows decodes it maps every single byte that is no lead
// byte, 80, A0 and FD to FF included.
TEST(Cp932Input, TakesEverySingleByteWindowsDecodes)
{
    const QByteArray input = "\x80\xa0\xfd\xfe\xff\n1200\n";
    const CalcRun json = runCalcOk({Cp932Option, QStringLiteral("--json")}, input);
    const QJsonObject result = QJsonDocument::fromJson(json.out).object();
    EXPECT_EQ(result[u"rows"].toArray().at(0).toString(),
              QStringLiteral(u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3"));
    EXPECT_EQ(result[u"total"].toInteger(), 1200);

    const CalcRun join = runCalcOk({Cp932Option, QStringLiteral("--join")}, input);
    EXPECT_EQ(join.out.toHex(' '), input.toHex(' '));
}

struct FaithfulCase {
    const char *name;
    QByteArray input;
    QByteArray joined;
};

void PrintTo(const FaithfulCase &c, std::ostream *os)
{
    *os << c.name;
}

class JoinOutput : public testing::TestWithParam<FaithfulCase> {};

// --join replaces the joined rows and writes every other byte back as read.
TEST_P(JoinOutput, KeepsEveryByteItDoesNotJoin)
{
    const CalcRun run = runCalcOk({QStringLiteral("--join")}, GetParam().input);
    EXPECT_EQ(run.out.toHex(' '), GetParam().joined.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(Inputs, JoinOutput,
                         testing::Values(FaithfulCase{"CrLf", "1+2\r\nnote\r\n", "3\r\nnote\r\n"},
                                         FaithfulCase{"ByteOrderMark",
                                                      "\xEF\xBB\xBF"
                                                      "1+2\n",
                                                      "\xEF\xBB\xBF"
                                                      "3\n"},
                                         FaithfulCase{"NoFinalLineBreak", "1+2\n4+5", "3\n9"},
                                         FaithfulCase{"LoneCrAndSeparators",
                                                      "1+2\r4+5\xE2\x80\xA8"
                                                      "6\xE2\x80\xA9",
                                                      "3\r9\xE2\x80\xA8"
                                                      "6\xE2\x80\xA9"},
                                         FaithfulCase{"EmptyRows", "\n\r\n\r", "\n\r\n\r"}),
                         [](const auto &info) { return std::string(info.param.name); });

enum class InputEncoding { Utf8, Cp932 };

void PrintTo(InputEncoding encoding, std::ostream *os)
{
    *os << (encoding == InputEncoding::Utf8 ? "UTF-8" : "CP932");
}

QByteArray encoded(const QString &text, InputEncoding encoding)
{
    return encoding == InputEncoding::Utf8 ? text.toUtf8() : mitoka::cp932::encode(text);
}

struct JoinCase {
    const char *name;
    const char16_t *row;
    const char16_t *joined; // nullptr: the row stays as it is
};

void PrintTo(const JoinCase &c, std::ostream *os)
{
    *os << c.name;
}

class JoinPass : public testing::TestWithParam<std::tuple<JoinCase, InputEncoding>> {};

TEST_P(JoinPass, RewritesSumRowsCountingCodePage932Bytes)
{
    const auto &[c, encoding] = GetParam();
    const QString row = QString::fromUtf16(c.row);
    const QString joined = c.joined ? QString::fromUtf16(c.joined) : row;
    QStringList arguments{QStringLiteral("--join")};
    if (encoding == InputEncoding::Cp932)
        arguments.append(Cp932Option);

    const CalcRun run = runCalcOk(arguments, encoded(row, encoding) + "\nnote\n");
    EXPECT_EQ(run.out, encoded(joined, encoding) + "\nnote\n");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, JoinPass,
    testing::Combine(
        testing::Values(JoinCase{"Sum", u"300+200", u"500"}, JoinCase{"Spaces", u"1 + 2", u"3"},
                        JoinCase{"ThirdTermLost", u"1+2+3", u"3"},
                        JoinCase{"ExactBeyond32Bits", u"2147483647+1", u"2147483648"},
                        JoinCase{"Negative", u"-500+200", u"-300"},
                        JoinCase{"PartialLeft", u"700円+300", u"1000"},
                        JoinCase{"NeitherWhole", u"700円+300円", nullptr},
                        JoinCase{"Letters", u"a+b", nullptr}, JoinCase{"PlusAlone", u"+", nullptr},
                        JoinCase{"DoubleByteDigits", u"１２００+5", u"5"},
                        // Nine kana are 18 bytes in code page 932 (27 in UTF-8): "+5"
                        // fills bytes 19 and 20, the last the pass reads.
                        JoinCase{"SumWithinTwentyBytes", u"あいうえおかきくけ+5", u"5"},
                        // Ten kana put the "+" at byte 21, out of sight.
                        JoinCase{"PlusPastTwentyBytes", u"あいうえおかきくけこ+5", nullptr},
                        // A character without a code counts as the one byte "?":
                        // eighteen emoji leave "+5" within the twenty bytes.
                        JoinCase{"EmojiAreOneByteEach",
                                 u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"
                                 u"\U0001F600\U0001F600\U0001F600"
                                 u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"
                                 u"\U0001F600\U0001F600\U0001F600+5",
                                 u"5"},
                        // Characters that Windows writes as two bytes although
                        // they decode otherwise (〜 is 8160, as ～): ten of them put
                        // the "+" past byte 20.
                        JoinCase{"WaveDashesAreTwoBytes", u"1〜〜〜〜〜〜〜〜〜〜+2", nullptr},
                        JoinCase{"MinusAndCentSignsAreTwoBytes", u"1−−−−−¢¢¢¢¢+2", nullptr},
                        JoinCase{"EightWaveDashesLeaveTheSum", u"1〜〜〜〜〜〜〜〜+2", u"3"},
                        // U+F86F has no code on Windows: one byte "?" each.
                        JoinCase{"PrivateUseF86FIsOneByte",
                                 u"1\uF86F\uF86F\uF86F\uF86F\uF86F\uF86F\uF86F\uF86F\uF86F"
                                 u"\uF86F\uF86F\uF86F\uF86F\uF86F\uF86F\uF86F\uF86F+5",
                                 u"6"}),
        testing::Values(InputEncoding::Utf8, InputEncoding::Cp932)),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == InputEncoding::Utf8 ? "_Utf8" : "_Cp932");
    });

struct UnmappableCase {
    const char *name;
    QString rows;   // UTF-8 input, rows ended by LF
    QString joined; // what --join prints
};

void PrintTo(const UnmappableCase &c, std::ostream *os)
{
    *os << c.name;
}

class UnmappableCharacters : public testing::TestWithParam<UnmappableCase> {};

// A character without a code page 932 code counts as the one byte "?" but
// comes back unchanged in a row the join pass leaves alone.
TEST_P(UnmappableCharacters, CountAsOneByteAndAreKept)
{
    const UnmappableCase &c = GetParam();
    const CalcRun run = runCalcOk({QStringLiteral("--join")}, c.rows.toUtf8());
    EXPECT_EQ(QString::fromUtf8(run.out), c.joined);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UnmappableCharacters,
    testing::Values(
        UnmappableCase{"Kept", QStringLiteral("€ 100 café 😀\n"), QStringLiteral("€ 100 café 😀\n")},
        // 18 "é" are 18 bytes as "?" (36 in UTF-8): the sum "+5" fills
        // bytes 19 and 20, the last the join pass reads.
        UnmappableCase{"SumWithinTwentyBytes", QString(18, u'é') + QStringLiteral("+5\n"),
                       QStringLiteral("5\n")},
        // One more, and the 5 is byte 21: nothing is read whole.
        UnmappableCase{"SumPastTwentyBytes", QString(19, u'é') + QStringLiteral("+5\n"),
                       QString(19, u'é') + QStringLiteral("+5\n")}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
