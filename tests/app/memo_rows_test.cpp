// Row access over displayed lines: count, read, replace and clear, with
// word-wrapped lines as rows of their own.
#include "window_fixture.h"

#include <limits>

#include <byte_text.h>
#include <row_breaks.h>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// The lines as the memo displays them, taken from its own text layout.
QStringList displayedLines(QPlainTextEdit *memo)
{
    // Built from Qt's layout without MemoRows, so it can serve as the standard that the row access
    // is measured against. Unlike MemoRows it also lists an empty last line.
    QStringList lines;
    QTextDocument *document = memo->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Asking for the rectangle makes the layout lay the block out, so the line count read next
        // is up to date.
        document->documentLayout()->blockBoundingRect(block);
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            // textStart counts from the start of the block, not of the document, so it can index
            // the block's text directly. A soft break belongs to the line it ends and is cut off
            // below.
            QString line =
                block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());
            if (line.endsWith(QChar::LineSeparator))
                line.chop(1);
            lines << line;
        }
    }
    return lines;
}

QStringList readRows(QPlainTextEdit *memo)
{
    // One access object reads all the rows in order, up to its own count, so an empty last line is
    // left out.
    const mitoka::MemoRows rows(*memo);
    QStringList read;
    for (std::size_t i = 0; i < rows.count(); ++i)
        read << rows.rowText(i);
    return read;
}

// Long enough to wrap in the entry memo, and it begins with the sum 1000+2000, so its first
// displayed line is one that the join pass rewrites.
const QString LongNote =
    QStringLiteral("1000+2000 and then a note that is far too long for one row");

} // namespace

class MemoRowsTest : public QObject {
    Q_OBJECT

private slots:
    void countAndRead_data();
    void countAndRead();
    void rowsAreTheDisplayedLines_data();
    void rowsAreTheDisplayedLines();
    void replaceKeepsEveryOtherRow_data();
    void replaceKeepsEveryOtherRow();
    void replaceTheEmptyLastLine();
    void replaceInAReadOnlyColumn();
    void bytesAreCodePage932();
    void clearLeavesNoRows();
    void pastedSoftBreaksStartRows();
    void pastedRowsAreTheCalculatorsRows_data();
    void pastedRowsAreTheCalculatorsRows();
    void joinPassOnAWrappedRowReflowsTheRest();
    void joinPassOverOneLongWrappedLine_data();
    void joinPassOverOneLongWrappedLine();
    void longWrappedLineIsLaidOutInLinearWork();
    void replacementsAreOneUndoStep_data();
    void replacementsAreOneUndoStep();
};

void MemoRowsTest::countAndRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    // An empty memo still holds one empty block, yet it has no rows.
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("one row") << "1200" << QStringList{"1200"};
    QTest::newRow("final break not counted") << "1200\n" << QStringList{"1200"};
    // The second break ends a blank row, which counts. The empty line behind it does not, so the
    // count is 2.
    QTest::newRow("only one empty last line not counted") << "1200\n\n" << QStringList{"1200", ""};
    QTest::newRow("blank rows") << "\n\n300" << QStringList{"", "", "300"};
    QTest::newRow("wide characters") << "計算を押す\n↓" << QStringList{"計算を押す", "↓"};
}

void MemoRowsTest::countAndRead()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    fixture::Window w;
    w.setEntry(text);
    QCOMPARE(readRows(w->memo_b), rows);
    // Reading at or past the end gives an empty row, in any order.
    const mitoka::MemoRows access(*w->memo_b);
    // Reads far past the end first, then at the end, then the first row, so reading must also work
    // backwards after the access has gone through the text.
    QCOMPARE(access.rowText(rows.size() + 5), QString());
    QCOMPARE(access.rowText(rows.size()), QString());
    if (!rows.isEmpty())
        QCOMPARE(access.rowText(0), rows.first());
}

void MemoRowsTest::rowsAreTheDisplayedLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("sample text") << fixture::SampleText;
    QTest::newRow("a note wider than the memo") << LongNote + "\n500";
    QTest::newRow("wide characters wrap") << QString(40, QChar(0x3042)) + "\n1";
    // There is no space to wrap at, so the display has to break inside the run of digits.
    QTest::newRow("digits without a break") << QString(60, QLatin1Char('7'));
    QTest::newRow("spaces at a wrap")
        << "12345678901234567890   " + QString(30, QLatin1Char(' ')) + "x";
    QTest::newRow("tabs") << "500\t\t\t\t\t\t\t\t\t\t\t\t800\n1";
    QTest::newRow("soft line break") << QStringLiteral("300\u2028"
                                                       "400\n500");
    // Rows of wide and mixed characters on both sides of the memo's width.
    QStringList growing;
    // Length grows by one character at a time from 6 to 16, so some rows fit and others wrap. Each
    // step gives one row of full-width characters and one that mixes ASCII, full-width and
    // half-width ones.
    for (int n = 6; n <= 16; ++n) {
        growing << QString(n, QChar(0x3042));
        growing << QStringLiteral("700円が3人") + QString(n, QChar(0xff71));
    }
    QTest::newRow("wide characters around the width") << growing.join(QLatin1Char('\n'));
    // The two rows differ by a single character, so a width reckoned slightly wrong shows up in
    // one of them.
    QTest::newRow("ASCII just fitting and just too wide")
        << QString(23, QLatin1Char('W')) + "\n" + QString(24, QLatin1Char('W'));
}

void MemoRowsTest::rowsAreTheDisplayedLines()
{
    QFETCH(QString, text);
    fixture::Window w;
    w.setEntry(text);
    QStringList displayed = displayedLines(w->memo_b);
    // MemoRows does not count an empty last line, so it is taken off the displayed lines before
    // they are compared.
    if (w->memo_b->document()->lastBlock().text().isEmpty())
        displayed.removeLast();
    QCOMPARE(readRows(w->memo_b), displayed);
}

void MemoRowsTest::replaceKeepsEveryOtherRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString memo = QStringLiteral("300+200\n12\n\n700*3\n");
    QTest::newRow("first row") << 0 << "500"
                               << "500\n12\n\n700*3\n";
    QTest::newRow("empty row") << 2 << "9"
                               << "300+200\n12\n9\n700*3\n";
    // Emptying a row keeps its line. The result has two blank rows in the middle, and "700*3"
    // stays in row 3.
    QTest::newRow("with empty text") << 1 << ""
                                     << "300+200\n\n\n700*3\n";
    // Rows 0 to 3 are counted and row 4 is the empty last line, so row 6 does not exist and the
    // memo stays as it is.
    QTest::newRow("past the end: nothing") << 6 << "1" << memo;
    // Breaks inside the new text would add rows and shift those below. "4\n5\r6" therefore becomes
    // the single row "456".
    QTest::newRow("line breaks dropped") << 1 << "4\n5\r6"
                                         << "300+200\n456\n\n700*3\n";
}

void MemoRowsTest::replaceKeepsEveryOtherRow()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    fixture::Window w;
    w.setEntry(QStringLiteral("300+200\n12\n\n700*3\n"));
    // The temporary access object ends with this statement, and its replacement has reached the
    // memo by the time the next line reads the text.
    mitoka::MemoRows(*w->memo_b).replaceRowText(row, text);
    QCOMPARE(w->memo_b->toPlainText(), expected);
}

void MemoRowsTest::replaceTheEmptyLastLine()
{
    fixture::Window w;
    w.setEntry(QStringLiteral("1\n"));
    // Row 1 is the empty line after the break. It does not count as a row but can be written to,
    // which raises the count from 1 to 2. Emptying it again below brings the count back to 1.
    mitoka::MemoRows(*w->memo_b).replaceRowText(1, QStringLiteral("2"));
    QCOMPARE(w->memo_b->toPlainText(), QStringLiteral("1\n2"));
    QCOMPARE(fixture::Window::count(w->memo_b), 2);
    mitoka::MemoRows(*w->memo_b).replaceRowText(1, QString());
    QCOMPARE(w->memo_b->toPlainText(), QStringLiteral("1\n"));
    QCOMPARE(fixture::Window::count(w->memo_b), 1);
}

void MemoRowsTest::replaceInAReadOnlyColumn()
{
    fixture::Window w;
    // Read-only keeps the user from typing but must not keep the program from writing its results.
    mitoka::MemoRows(*w->Memo2).replaceRow(6, "1700");
    QStringList expected = fixture::StartupResultRows;
    expected[6] = QStringLiteral("1700");
    QCOMPARE(w.resultRows(), expected);
    // The replacement exchanges "00" for "1700" in place, so the column has as many rows as
    // before.
    QCOMPARE(fixture::Window::count(w->Memo2), 11);
}

void MemoRowsTest::bytesAreCodePage932()
{
    fixture::Window w;
    QString ascii;
    // Collects the printable ASCII characters from the space to "~". The first twenty of them, up
    // to "3", make the third row.
    for (char16_t c = 0x20; c < 0x7F; ++c)
        ascii += QChar(c);
    w.setEntry(QStringLiteral("ｱﾙﾌｧﾍﾞｯﾄのメモ書\n700円が3人\n") + ascii.left(20));
    const mitoka::MemoRows rows(*w->memo_b);
    // At least the bytes asked for; more are allowed.
    QCOMPARE(rows.row(0, 10).substr(0, 10),
             std::string("\xB1\xD9\xCC\xA7\xCD\xDE\xAF\xC4\x82\xCC", 10));
    // Three digits, two characters of two bytes, a digit and one more of two bytes are 10 bytes,
    // fewer than the 20 asked for. The literal is split before "3" because a hex escape takes in
    // every hex digit that follows it.
    QCOMPARE(rows.row(1, 20).substr(0, 20), std::string("700\x89\x7E\x82\xAA"
                                                        "3\x90\x6C"));
    QCOMPARE(rows.row(2, 255), ascii.left(20).toStdString());
    QCOMPARE(rows.row(2, 4).substr(0, 4), ascii.left(4).toStdString());
    QCOMPARE(QByteArray::fromStdString(rows.row(2, 255)), mitoka::cp932::encode(ascii.left(20)));
    // The whole row, as the reports read it: no limit at all.
    const std::size_t whole = std::numeric_limits<std::size_t>::max();
    QCOMPARE(rows.row(1, whole), std::string("700\x89\x7E\x82\xAA"
                                             "3\x90\x6C"));
    QCOMPARE(rows.row(2, whole), ascii.left(20).toStdString());
}

void MemoRowsTest::clearLeavesNoRows()
{
    fixture::Window w;
    mitoka::MemoRows rows(*w->memo_b);
    // The same object counts before and after the clearing, so whatever it knows of the old rows
    // must not outlast clear().
    QCOMPARE(rows.count(), 15u);
    rows.clear();
    QCOMPARE(rows.count(), 0u);
    QCOMPARE(w->memo_b->toPlainText(), QString());
}

void MemoRowsTest::pastedSoftBreaksStartRows()
{
    fixture::Window w;
    w.setEntry(QString());
    // Both Unicode separators come in as ordinary row ends, so 300, 400 and 500 are rows of their
    // own.
    QGuiApplication::clipboard()->setText(QStringLiteral("300\u2028"
                                                         "400\u2029"
                                                         "500"));
    w->memo_b->paste();
    QCOMPARE(w->memo_b->toPlainText(), QStringLiteral("300\n400\n500"));
    QCOMPARE(readRows(w->memo_b), (QStringList{"300", "400", "500"}));
}

void MemoRowsTest::pastedRowsAreTheCalculatorsRows_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::newRow("CR LF") << "1200\r\n300\r\n";
    // A lone CR ends a row, and two in a row leave a blank one between 300 and 500. In the first
    // data row CR LF together is one end, not two.
    QTest::newRow("lone CR") << "1200\r300\r\r500";
    QTest::newRow("mixed") << "1\n2\r\n3\r4\u20285\u20296\n";
    QTest::newRow("blank rows") << "\r\n\r\n7\n\n";
}

// The window and mitoka-calc split the same text into the same rows.
void MemoRowsTest::pastedRowsAreTheCalculatorsRows()
{
    QFETCH(QString, pasted);
    fixture::Window w;
    w.setEntry(QString());
    QGuiApplication::clipboard()->setText(pasted);
    w->memo_b->paste();
    // Kept in a variable because splitRows is handed a view of these bytes, which have to stay
    // alive until the loop is done.
    const QByteArray utf8 = pasted.toUtf8();
    QStringList calculatorRows;
    for (const std::string_view row :
         mitoka::splitRows(std::string_view(utf8.constData(), std::size_t(utf8.size())),
                           mitoka::ByteEncoding::Utf8))
        calculatorRows << QString::fromUtf8(row.data(), qsizetype(row.size()));
    QCOMPARE(readRows(w->memo_b), calculatorRows);
}

void MemoRowsTest::joinPassOnAWrappedRowReflowsTheRest()
{
    // The first displayed line holds the "+"; the join pass replaces only
    // that line and the rest of the stored line moves up behind the sum.
    fixture::Window w;
    w.setEntry(LongNote + QStringLiteral("\n1+1"));
    mitoka::MemoRows rows(*w->memo_b);
    // Read before the join, since the test needs to know where the display broke the note.
    const QString firstLine = rows.rowText(0);
    QVERIFY(rows.count() > 2);
    // Makes sure that the note really wrapped. If it fitted in one line, the comparisons below
    // would say nothing about reflowing.
    QVERIFY(LongNote.startsWith(firstLine) && firstLine.size() < LongNote.size());
    mitoka::joinSums(rows);
    // The access object is still alive, so its replacements are written out explicitly before the
    // memo's text is read.
    rows.commit();
    const QStringList lines = w->memo_b->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    // The whole first displayed line gives way to 3000, including any words behind the sum. The
    // second displayed line follows directly, and the stored line stays one line.
    QCOMPARE(lines[0], QStringLiteral("3000") + LongNote.mid(firstLine.size()));
    QCOMPARE(lines[1], QStringLiteral("2"));
    QCOMPARE(readRows(w->memo_b), displayedLines(w->memo_b));
}

// The join pass as a row access that lays the whole memo out afresh for
// every row: what the rows are after each replacement, as displayed.
static QString joinRowByRowAfresh(QPlainTextEdit *memo)
{
    // Counted once, before anything is replaced. Sums are shorter than their rows, so the text can
    // shrink while the loop runs, and a row past the new end simply reads as empty.
    const std::size_t count = mitoka::MemoRows(*memo).count();
    for (std::size_t i = 0; i < count; ++i) {
        // A new object for each row takes the layout as it is now. It ends with the loop body, so
        // a replacement is in the memo before the next row is read.
        mitoka::MemoRows rows(*memo);
        // joinedRow gives a value only for a row that is to be rewritten. The others are left
        // untouched.
        if (const auto sum = mitoka::joinedRow(rows.row(i, mitoka::JoinTextCapacity)))
            rows.replaceRow(i, *sum);
    }
    return memo->toPlainText();
}

void MemoRowsTest::joinPassOverOneLongWrappedLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("sums") << QStringLiteral("300+200 ").repeated(200);
    QTest::newRow("sums, products and Japanese")
        << QStringLiteral("300+200 700*3 計算を押す 1+2+3 ").repeated(60);
    // Without spaces the text runs together as "1+11+11+1", so rows break in the middle of numbers
    // and a changed row shifts what the next one holds.
    QTest::newRow("sums without spaces") << QStringLiteral("1+1").repeated(300);
    QTest::newRow("sums growing") << QStringLiteral("+9 ").repeated(400);
}

// Rewritten rows lay the line out again only as far as the next row needs;
// the rows are the same as when each row is read from a fresh layout.
void MemoRowsTest::joinPassOverOneLongWrappedLine()
{
    QFETCH(QString, line);
    fixture::Window w;
    w.setEntry(line + QStringLiteral("\n1+1"));
    const QString expected = joinRowByRowAfresh(w->memo_b);
    // The slow pass has rewritten the memo, so the same text is set again for the pass under test.
    w.setEntry(line + QStringLiteral("\n1+1"));
    {
        // The inner block ends the object's life, which writes the replacements before the text is
        // compared.
        mitoka::MemoRows rows(*w->memo_b);
        mitoka::joinSums(rows);
    }
    QCOMPARE(w->memo_b->toPlainText(), expected);
    QCOMPARE(readRows(w->memo_b), displayedLines(w->memo_b));
}

// "?+?" over one 64 KB line of sums: row after row is rewritten, and the line is
// laid out a few times over in all, not once per row.
void MemoRowsTest::longWrappedLineIsLaidOutInLinearWork()
{
    fixture::Window w;
    // Eight characters repeated 8192 times are 65536, all in one stored line.
    const QString line = QStringLiteral("300+200 ").repeated(8192);
    w.setEntry(line);
    mitoka::MemoRows rows(*w->memo_b);
    // Without thousands of rows, laying the line out once per row would not be much more work than
    // a few times, and the limit below would prove little.
    QVERIFY(rows.count() > 2000);
    const std::size_t replaced = mitoka::joinSums(rows);
    // Guards against a pass that stays under the limit just because it hardly rewrites anything.
    QVERIFY2(replaced > 500, qPrintable(QString::number(replaced)));
    // The limit is 8 * 65536 = 524288 characters. Laying out the whole line for each of 500
    // rewritten rows would come to more than 32 million.
    QVERIFY2(rows.laidOutCharacters() < 8 * std::size_t(line.size()),
             qPrintable(QString::number(rows.laidOutCharacters())));
}

void MemoRowsTest::replacementsAreOneUndoStep_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("joined");
    // Most rows change (written as one edit) or few do (an edit each).
    QTest::newRow("dense") << QStringList{"1+1", "2+2", "x", "3+3", "4+4", ""}
                           << QStringList{"2", "4", "x", "6", "8", ""};
    // Two of eight rows change here, against four of six in the dense case, so both ways of
    // writing have to end in a single undo step.
    QTest::newRow("sparse") << QStringList{"1+1", "a", "b", "c", "d", "e", "f", "2+2"}
                            << QStringList{"2", "a", "b", "c", "d", "e", "f", "4"};
}

void MemoRowsTest::replacementsAreOneUndoStep()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, joined);
    fixture::Window w;
    const QString original = rows.join(QLatin1Char('\n'));
    w.setEntry(original);
    {
        mitoka::MemoRows access(*w->memo_b);
        mitoka::joinSums(access);
    } // the replacements reach the memo here
    // Checked before the undo, since an undo that finds the original text proves nothing if no row
    // was replaced.
    QCOMPARE(w->memo_b->toPlainText(), joined.join(QLatin1Char('\n')));

    // A single undo must bring back all the rows. If each replacement were a step of its own, this
    // would restore just one of them.
    w->memo_b->undo();
    QCOMPARE(w->memo_b->toPlainText(), original);
}

MITOKA_TEST_MAIN(MemoRowsTest)
#include "memo_rows_test.moc"
