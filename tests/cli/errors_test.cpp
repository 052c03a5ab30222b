// Bad command lines and bad input: a clear message on standard error, exit
// status 2 and nothing at all on standard output. Also --help and --version.
#include "calc_process.h"
#include "mitoka_version.h"
#include "sample_text.h"

#include <QDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct ErrorCase {
    const char *name;
    QStringList arguments;
    QByteArray input;
    QList<QByteArray> mentions;        // what the message must say
    QList<QByteArray> notMention = {}; // what it must not say
};

void PrintTo(const ErrorCase &c, std::ostream *os)
{
    *os << c.name;
}

class BadInvocation : public testing::TestWithParam<ErrorCase> {};

TEST_P(BadInvocation, FailsWithAMessageAndNoOutput)
{
    const ErrorCase &c = GetParam();
    const CalcRun run = runCalc(c.arguments, c.input);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.constData();
    for (const QByteArray &text : c.mentions)
        EXPECT_TRUE(run.err.contains(text))
            << "missing \"" << text.constData() << "\" in " << run.err.constData();
    for (const QByteArray &text : c.notMention)
        EXPECT_FALSE(run.err.contains(text))
            << "unexpected \"" << text.constData() << "\" in " << run.err.constData();
}

const QString Json = QStringLiteral("--json");
const QString Column = QStringLiteral("--column");
const QString Join = QStringLiteral("--join");
const QString Cp932 = QStringLiteral("--encoding=cp932");

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInvocation,
    testing::Values(
        ErrorCase{"MissingFile", {"/nonexistent/amounts.txt"}, {}, {"/nonexistent/amounts.txt"}},
        ErrorCase{"Directory", {QDir::rootPath()}, {}, {"directory"}},
        ErrorCase{"UnknownOption", {"--frobnicate"}, "1200\n", {"frobnicate", "--help"}},
        ErrorCase{"JsonAndColumn", {Json, Column}, "1200\n", {"--json", "--column"}},
        ErrorCase{"ColumnAndJoin", {Column, Join}, "1200\n", {"--column", "--join"}},
        ErrorCase{"SameModeTwice", {Json, Json, Join}, "1200\n", {"--json", "--join"}},
        ErrorCase{"TwoFiles", {"a.txt", "b.txt"}, {}, {"a.txt", "b.txt"}},
        ErrorCase{"UnknownEncoding", {"--encoding=latin1"}, "1200\n", {"latin1", "cp932"}},
        ErrorCase{"EncodingWithoutName", {"--encoding"}, "1200\n", {"encoding"}},
        // What the user gave is shown with its control characters escaped,
        // so that it cannot act on the terminal.
        ErrorCase{"EscapeSequenceInAValue",
                  {QString::fromUtf8("--without=\x1b[31mred\x1b]0;title\x07")},
                  "1200\n",
                  {"\\e[31mred\\e]0;title\\x07"},
                  {"\x1b", "\x07"}},
        ErrorCase{"LineBreakInAFileName",
                  {QString::fromUtf8("/nonexistent/a\nb\rc\td.txt")},
                  {},
                  {"/nonexistent/a\\nb\\rc\\td.txt"},
                  {"a\nb", "b\rc", "c\td"}},
        ErrorCase{"C1ControlInAnOption",
                  {QString::fromUtf8("--x\u009b2J")},
                  "1200\n",
                  {"--x\\u009b2J"},
                  {"\xc2\x9b"}},
        ErrorCase{"InvalidUtf8", {}, "1200\n300\n\xff\n", {"line 3", "UTF-8", "--encoding=cp932"}},
        ErrorCase{"TruncatedUtf8", {Json}, "1200\n\xe3\x81", {"line 2", "--encoding=cp932"}},
        ErrorCase{"OverlongUtf8", {Join}, "\xc0\xb1\n", {"line 1", "--encoding=cp932"}},
        ErrorCase{"Cp932ReadAsUtf8", {Column}, sampleCp932(), {"line 1", "--encoding=cp932"}},
        // A lead byte without its trail byte, before an LF and before a CR.
        ErrorCase{"InvalidCp932", {Cp932}, "1200\n\x82\n", {"line 2", "CP932"}, {"--encoding"}},
        ErrorCase{"InvalidCp932BeforeCrLf",
                  {Cp932, Join},
                  "1200\r\n300\r\n\x82\r\n",
                  {"line 3", "CP932"},
                  {"--encoding"}},
        ErrorCase{"UndefinedCp932Code", {Cp932, Json}, "\x85\x40\n", {"line 1", "CP932"}},
        // UTF-16 is no encoding the calculator reads: the hint names it, and
        // suggests no other encoding. Without a byte order mark the NUL
        // bytes of its ASCII characters tell it.
        ErrorCase{"Utf16WithoutByteOrderMark",
                  {Json},
                  QByteArray("1\0"
                             "2\0"
                             "0\0"
                             "0\0\n\0",
                             10),
                  {"line 1", "UTF-16"},
                  {"--encoding=cp932"}},
        ErrorCase{"Utf16LittleEndianByteOrderMark",
                  {},
                  QByteArray("\xff\xfe"
                             "1\0\n\0",
                             6),
                  {"UTF-16"},
                  {"--encoding=cp932"}},
        ErrorCase{"Utf16BigEndianByteOrderMark",
                  {Join},
                  QByteArray("\xfe\xff\0"
                             "1\0\n",
                             6),
                  {"UTF-16"},
                  {"--encoding=cp932"}},
        ErrorCase{"NulInUtf8",
                  {Column},
                  QByteArray("1200\n30\0"
                             "0\n",
                             9),
                  {"line 2", "NUL", "UTF-16"}},
        // UTF-32's little-endian mark starts like UTF-16's: the message
        // names the encoding that the input is in.
        ErrorCase{"Utf32LittleEndianByteOrderMark",
                  {Json},
                  QByteArray("\xff\xfe\0\0"
                             "1\0\0\0\n\0\0\0",
                             12),
                  {"UTF-32 byte order mark", "iconv -f UTF-32"},
                  {"UTF-16", "--encoding=cp932"}},
        ErrorCase{"Utf32BigEndianByteOrderMark",
                  {},
                  QByteArray("\0\0\xfe\xff\0\0\0"
                             "1\0\0\0\n",
                             12),
                  {"UTF-32 byte order mark"},
                  {"UTF-16"}},
        // Read as code page 932, text in UTF-16 or UTF-32 would lose every
        // amount without a word: it is refused as in UTF-8.
        ErrorCase{"Utf16LittleEndianAsCp932",
                  {Cp932, Json},
                  QByteArray("\xff\xfe"
                             "1\0"
                             "2\0"
                             "0\0"
                             "0\0\r\0\n\0",
                             14),
                  {"UTF-16 byte order mark", "iconv -f UTF-16"}},
        ErrorCase{"Utf16BigEndianAsCp932",
                  {Cp932},
                  QByteArray("\xfe\xff\0"
                             "1\0\n",
                             6),
                  {"UTF-16 byte order mark"}},
        ErrorCase{"Utf32AsCp932",
                  {Cp932, Column},
                  QByteArray("\xff\xfe\0\0"
                             "1\0\0\0",
                             8),
                  {"UTF-32 byte order mark"},
                  {"UTF-16"}},
        ErrorCase{"Utf16WithoutByteOrderMarkAsCp932",
                  {Cp932, Join},
                  QByteArray("1\0"
                             "2\0\n\0",
                             6),
                  {"line 1", "NUL", "UTF-16"}},
        ErrorCase{"NulInCp932",
                  {Cp932},
                  QByteArray("1200\r\n\x90l\0"
                             "\r\n",
                             11),
                  {"line 2", "NUL"}},
        ErrorCase{"EmptyFileName", {""}, "1200\n", {"empty"}},
        ErrorCase{"UnknownFace", {"--without=10000,3000"}, "1200\n", {"'3000'", "10000, 5000"}},
        ErrorCase{"OneYenLeftOut", {"--without", "1"}, "1200\n", {"1-yen", "always"}},
        ErrorCase{"EmptyFaceList", {"--without="}, "1200\n", {"''", "--without"}},
        ErrorCase{"WithoutWithoutFaces", {"--without"}, "1200\n", {"--without"}},
        ErrorCase{"TwoThousandInAndOut",
                  {"--with-2000", "--without=500,2000"},
                  "1200\n",
                  {"--with-2000", "--without=2000"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Help, DescribesOptionsAndSucceeds)
{
    for (const QString &option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const CalcRun run = runCalc({option});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.err.isEmpty());
        for (const char *text :
             {"--encoding", "--with-2000", "--without", "--json", "--column", "--join", "FILE"})
            EXPECT_TRUE(run.out.contains(text)) << text;
        // Wrapped for a terminal of 80 columns; every option's description
        // starts in the same column.
        for (const QByteArray &line : run.out.split('\n')) {
            EXPECT_LE(QString::fromUtf8(line).size(), 80) << line.constData();
            if (line.startsWith("  -")) {
                EXPECT_EQ(line.mid(21, 2), "  ") << line.constData();
                EXPECT_NE(line.mid(23, 1), " ") << line.constData();
            }
        }
    }
}

// What only a shell sets up: a full device, a closed descriptor, a
// terminal's bytes, a memory limit, an input without an end. Each run fails
// with its message, status 2 and nothing on standard output.
struct ShellCase {
    const char *name;
    QString script;
    const char *message;
};

void PrintTo(const ShellCase &c, std::ostream *os)
{
    *os << c.name;
}

class FailingShellRun : public testing::TestWithParam<ShellCase> {};

TEST_P(FailingShellRun, FailsWithItsMessageAndNoOutput)
{
    const ShellCase &c = GetParam();
    const CalcRun run = runCalcInShell(c.script);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.constData();
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.constData();
}

// 128 MiB of address space, which holding an endless input would exceed;
// none under AddressSanitizer (see SanitizedBuild).
const QString MemoryLimit = !SanitizedBuild ? QStringLiteral("ulimit -v 131072 && ") : QString();

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingShellRun,
    testing::Values(
        ShellCase{"HelpThatCannotBeWritten", QStringLiteral("\"$CALC\" --help >/dev/full"),
                  "Cannot write to standard output"},
        ShellCase{"ClosedStandardInput", QStringLiteral("\"$CALC\" --column <&-"),
                  "Standard input is closed"},
        // Output that cannot be written ends the run at once; the input is
        // not read on to its end (yes has none).
        ShellCase{"OutputThatFailsMidway",
                  QStringLiteral("yes 1200 | \"$CALC\" --join --encoding=cp932 >/dev/full"),
                  "Cannot write to standard output"},
        // "給与" in code page 932, as a terminal in that code page passes it.
        ShellCase{"TitleThatIsNotUtf8",
                  QStringLiteral("\"$CALC\" --sheet --title=\"$(printf '\\213\\213\\227\\136')\" "
                                 "</dev/null"),
                  "--title is not valid UTF-8"},
        // The sheet keeps what it shows of each counted row until the end,
        // so it takes a bounded number of them: an endless list is refused
        // once it passes that number, within a fixed memory.
        ShellCase{"SheetPastItsRowLimit", MemoryLimit + QStringLiteral("yes 1 | \"$CALC\" --sheet"),
                  "line 10001: --sheet prints at most 10000 amount lines"},
        // An input without an end and without a line break: in UTF-8 its
        // NUL bytes end the run at once.
        ShellCase{"EndlessNulBytes", QStringLiteral("\"$CALC\" --json /dev/zero"),
                  "line 1 holds a NUL byte"}),
    [](const auto &info) { return std::string(info.param.name); });

// Reading the file that the output is appended to would never end: the run
// is refused, as cat refuses it, and the file stays as it was. Another file,
// or output that is no regular file, is fine.
TEST(Output, ToTheInputFileIsRefused)
{
    const struct {
        const char *command;
        int exitCode;
        const char *fileAfter;
    } cases[] = {
        {"\"$CALC\" --join f >> f", 2, "300+200\n1200\n"},
        {"\"$CALC\" --json < f >> f", 2, "300+200\n1200\n"},
        {"\"$CALC\" f 1<> f", 2, "300+200\n1200\n"},
        {"\"$CALC\" --join f >> g", 0, "300+200\n1200\n"},
        {"\"$CALC\" --join f | cat >> f", 0, "300+200\n1200\n500\n1200\n"},
    };
    for (const auto &c : cases) {
        const CalcRun run = runCalcInShell(
            QStringLiteral("d=$(mktemp -d) && cd \"$d\" && printf '300+200\\n1200\\n' > f && ") +
            QString::fromUtf8(c.command) +
            QStringLiteral("; status=$?; cat f; rm -r \"$d\"; exit $status"));
        ASSERT_TRUE(run.finished) << c.command;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.command << ": " << run.err.constData();
        EXPECT_EQ(run.out, QByteArray(c.fileAfter)) << c.command;
        if (c.exitCode == 2) {
            EXPECT_TRUE(run.err.contains("f: input file is output file") ||
                        run.err.contains("standard input: input file is output file"))
                << c.command << ": " << run.err.constData();
        }
    }
}

TEST(Version, PrintsTheProjectVersion)
{
    const CalcRun run = runCalc({QStringLiteral("--version")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QByteArray("mitoka-calc " MITOKA_VERSION "\n"));
}

} // namespace
