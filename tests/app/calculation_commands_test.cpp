// Calculate ("計算") and "?+?" in the window: the result column, the entry
// rows they rewrite, the focus, undo, and values too wide for the column.
#include "window_fixture.h"

#include <QSignalSpy>
#include <QTextBlock>

namespace {

// Takes the list by value, so the shared expected rows stay as they are. Each key must be an index
// the list already has.
QStringList withRows(QStringList rows, const QMap<int, QString> &changed)
{
    for (auto it = changed.begin(); it != changed.end(); ++it)
        rows[it.key()] = it.value();
    return rows;
}

// What a calculation without any amount leaves: the startup rows with a total of 0 in row 11.
const QStringList ZeroTally = withRows(fixture::StartupResultRows, {{11, "0"}});

} // namespace

class CalculationCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void sampleText();
    void calculate_data();
    void calculate();
    void joinOnly_data();
    void joinOnly();
    void calculateTwiceAndJoinFirstChangeNothing();
    void oneUndoRestoresEveryJoinedRow_data();
    void oneUndoRestoresEveryJoinedRow();
    void typingUndoesAsUsual();
    void tooWideValueStaysOnItsRow();
    void resultColumnIsWrittenInOneEdit_data();
    void resultColumnIsWrittenInOneEdit();
};

void CalculationCommandsTest::sampleText()
{
    fixture::Window w;
    w.click(w->B_B_calc);
    // The rows above the total hold amounts of money, not numbers of notes or coins: 1000 + 2000 +
    // 1700 + 50 = 4750. A row with nothing to show keeps its startup text, which is zeros or
    // empty.
    QCOMPARE(w.resultRows(), (QStringList{"", "0000", "000", "000", "1000", "2000", "1700", "50",
                                          "0", "", "", "4750"}));
    QCOMPARE(w->memo_b->toPlainText(), fixture::SampleText);
    QCOMPARE(QApplication::focusWidget(), w->memo_b);
    // "合計" and the total stand on the same row.
    QCOMPARE(fixture::Window::row(w->Memo1, 11), QStringLiteral("合計"));
    QCOMPARE(fixture::Window::count(w->Memo2), 12);
}

// The expected rows name only what differs from ZeroTally. Row 1 is for 10000, row 2 for 5000, and
// rows 4 to 10 are for 1000, 500, 100, 50, 10, 5 and 1; row 3 keeps its startup text in each case
// here.
void CalculationCommandsTest::calculate_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("result");
    QTest::addColumn<QString>("entryAfter");
    QTest::newRow("empty memo") << "" << ZeroTally << "";
    QTest::newRow("1") << "1" << withRows(ZeroTally, {{10, "1"}, {11, "1"}}) << "1";
    QTest::newRow("12345")
        << "12345"
        << withRows(ZeroTally,
                    {{1, "10000"}, {4, "2000"}, {6, "300"}, {8, "40"}, {9, "5"}, {11, "12345"}})
        << "12345";
    QTest::newRow("2000 as two 1000 notes")
        << "2000" << withRows(ZeroTally, {{4, "2000"}, {11, "2000"}}) << "2000";
    // Each entry row is split by itself: 1000 goes to row 4 and -500 to row 5. Splitting their sum
    // would put 500 in row 5 alone.
    QTest::newRow("negative amounts")
        << "1000\n-500" << withRows(ZeroTally, {{4, "1000"}, {5, "-500"}, {11, "500"}})
        << "1000\n-500";
    // 300+200 counts as a single 500, in row 5; split apart, the two would land in row 6. a+b has
    // no number, so it stays and adds nothing.
    QTest::newRow("sum rows are joined first")
        << "300+200\n700円+300\na+b" << withRows(ZeroTally, {{4, "1000"}, {5, "500"}, {11, "1500"}})
        << "500\n1000\na+b";
    // The multiplier applies after the split: three times one 5 is 15 in row 9, not a 10 and a 5.
    QTest::newRow("multiplier") << "5*3" << withRows(ZeroTally, {{9, "15"}, {11, "15"}}) << "5*3";
    // The largest signed 32-bit value. After 214748 notes of 10000 the remaining 3647 splits as
    // 3000 + 500 + 100 + 40 + 5 + 2.
    QTest::newRow("largest amount") << "2147483647"
                                    << withRows(ZeroTally, {{1, "2147480000"},
                                                            {4, "3000"},
                                                            {5, "500"},
                                                            {6, "100"},
                                                            {8, "40"},
                                                            {9, "5"},
                                                            {10, "2"},
                                                            {11, "2147483647"}})
                                    << "2147483647";
}

void CalculationCommandsTest::calculate()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, result);
    QFETCH(QString, entryAfter);
    fixture::Window w;
    w.setEntry(entry);
    // The focus starts elsewhere, so finding it on the entry memo at the end shows that Calculate
    // moved it.
    w->B_B_Cls->setFocus();
    w.click(w->B_B_calc);
    QCOMPARE(w.resultRows(), result);
    QCOMPARE(w->memo_b->toPlainText(), entryAfter);
    QCOMPARE(QApplication::focusWidget(), w->memo_b);
}

void CalculationCommandsTest::joinOnly_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("entryAfter");
    QTest::newRow("sample text") << fixture::SampleText << fixture::SampleText;
    // Two terms are joined and the rest of the row goes, so 1+2+3 gives 3. In 4*2+3 the *2 is
    // passed over: 4 + 3 = 7. A lone + stays as it is.
    QTest::newRow("sums") << "300+200\n1 + 2\n1+2+3\n+500\n+\n700円+300円\n-12a+5\n4*2+3"
                          << "500\n3\n3\n500\n+\n700円+300円\n17\n7";
    // The digits fill bytes 1 to 20 and the + is byte 21, so the row is not taken as a sum.
    QTest::newRow("a + beyond the 20th byte") << "12345678901234567890+1"
                                              << "12345678901234567890+1";
    QTest::newRow("a note after the sum goes") << "1000+2000 for the bus"
                                               << "3000";
}

void CalculationCommandsTest::joinOnly()
{
    QFETCH(QString, entry);
    QFETCH(QString, entryAfter);
    fixture::Window w;
    w.click(w->B_B_calc); // a result that "?+?" must leave alone
    const QStringList before = w.resultRows();
    w.setEntry(entry);
    w->B_B_wa->setFocus();
    w.click(w->B_B_wa);
    QCOMPARE(w->memo_b->toPlainText(), entryAfter);
    QCOMPARE(w.resultRows(), before);
    // Calculate hands the focus to the memo; this command leaves it on the button.
    QCOMPARE(QApplication::focusWidget(), w->B_B_wa);
}

// A second run must not add to the tally of the first. The sample text has no sums to join, so
// "?+?" before Calculate makes no difference either.
void CalculationCommandsTest::calculateTwiceAndJoinFirstChangeNothing()
{
    fixture::Window w;
    w.click(w->B_B_calc);
    const QStringList once = w.resultRows();
    w.click(w->B_B_calc);
    QCOMPARE(w.resultRows(), once);
    w.click(w->B_B_wa);
    w.click(w->B_B_calc);
    QCOMPARE(w.resultRows(), once);
    QCOMPARE(w->memo_b->toPlainText(), fixture::SampleText);
}

void CalculationCommandsTest::oneUndoRestoresEveryJoinedRow_data()
{
    QTest::addColumn<bool>("calculate");
    QTest::newRow("計算") << true;
    QTest::newRow("?+?") << false;
}

// The three sums have other rows between them, so one undo brings them all back only if the
// command rewrites them as a single undo step.
void CalculationCommandsTest::oneUndoRestoresEveryJoinedRow()
{
    QFETCH(bool, calculate);
    fixture::Window w;
    const QString entry = QStringLiteral("300+200\nnote\n1+2\n") + QString(30, QLatin1Char('x')) +
                          QStringLiteral("\n5+5");
    w.setEntry(entry);
    w.click(calculate ? w->B_B_calc : w->B_B_wa);
    QCOMPARE(w->memo_b->toPlainText(),
             QStringLiteral("500\nnote\n3\n") + QString(30, QLatin1Char('x')) + "\n10");
    w->memo_b->setFocus();
    QTest::keyClick(w->memo_b, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->memo_b->toPlainText(), entry);
    // Shift makes this a redo; the first row is enough to show that the step is applied again.
    QTest::keyClick(w->memo_b, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w->memo_b->toPlainText().left(4), QStringLiteral("500\n"));
}

void CalculationCommandsTest::typingUndoesAsUsual()
{
    fixture::Window w;
    w.setEntry(QString());
    QTest::keyClicks(w->memo_b, QStringLiteral("1+1"));
    w.click(w->B_B_wa);
    QCOMPARE(w->memo_b->toPlainText(), QStringLiteral("2"));
    w->memo_b->setFocus();
    QTest::keyClick(w->memo_b, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->memo_b->toPlainText(), QStringLiteral("1+1"));
    QTest::keyClick(w->memo_b, Qt::Key_Z, Qt::ControlModifier);
    // How much typing one undo takes back is left to the editor, so the check is only that the
    // text is no longer 1+1.
    QVERIFY(w->memo_b->toPlainText() != QStringLiteral("1+1"));
}

void CalculationCommandsTest::tooWideValueStaysOnItsRow()
{
    fixture::Window w;
    const QFont designFont = w->Memo2->font();
    // Twenty rows of 9999999 times 99: eleven digits in the 10000 row and
    // the total row, more than the column holds in its design font.
    w.setEntry(QStringList(20, QStringLiteral("9999999*99")).join(QLatin1Char('\n')));
    w.click(w->B_B_calc);

    const QStringList rows = w.resultRows();
    QCOMPARE(rows[11], QStringLiteral("19799998020"));
    // Each 9999999 holds 999 notes of 10000. This amount and the total are past what 32 bits can
    // hold, so the tally needs a wider type.
    QCOMPARE(rows[1], QStringLiteral("19780200000")); // 20 * 99 * 999 notes
    QCOMPARE(fixture::Window::count(w->Memo2), 12);
    QCOMPARE(w->Memo2->document()->blockCount(), 12);
    // The font is narrowed sideways only: its stretch falls below 100 while its pixel size stays.
    QVERIFY(w->Memo2->font().stretch() < 100);
    QCOMPARE(w->Memo2->font().pixelSize(), designFont.pixelSize());
    // Every row is one displayed line: the total stays beside "合計".
    for (QTextBlock block = w->Memo2->document()->begin(); block.isValid(); block = block.next()) {
        // The result is not used: asking for the rectangle makes the document lay this block out,
        // so that the line count read next is current.
        w->Memo2->document()->documentLayout()->blockBoundingRect(block);
        QCOMPARE(block.layout()->lineCount(), 1);
    }

    // Clear leaves no stray digit and the form's font comes back.
    w.click(w->B_B_Cls);
    QCOMPARE(w.resultRows(), fixture::StartupResultRows);
    QCOMPARE(fixture::Window::count(w->Memo2), 11);
    // Both 0 and 100 stand for an unstretched font.
    QCOMPARE(w->Memo2->font().stretch() == 0 || w->Memo2->font().stretch() == 100, true);
}

void CalculationCommandsTest::resultColumnIsWrittenInOneEdit_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("clearAfter");
    QTest::newRow("calculate") << "12345\n9999" << false;
    QTest::newRow("clear after calculate") << "12345\n9999" << true;
}

// Every write of the column runs its shrink-to-fit and redraw again, so a
// command writes all its rows as one change of the column's text.
void CalculationCommandsTest::resultColumnIsWrittenInOneEdit()
{
    QFETCH(QString, entry);
    QFETCH(bool, clearAfter);
    fixture::Window w;
    w.setEntry(entry);
    if (clearAfter)
        w.click(w->B_B_calc);
    // The spy is attached after the setup click, so it sees only the changes of the command under
    // test.
    QSignalSpy changes(w->Memo2->document(), &QTextDocument::contentsChanged);
    w.click(clearAfter ? w->B_B_Cls : w->B_B_calc);
    QCOMPARE(changes.count(), 1);
    // 9999 adds 5000, 4000, 500, 400, 50, 40, 5 and 4 to the split of 12345: row 4 is 2000 + 4000
    // = 6000 and row 6 is 300 + 400 = 700.
    const QStringList expected = clearAfter ? fixture::StartupResultRows
                                            : withRows(ZeroTally, {{1, "10000"},
                                                                   {2, "5000"},
                                                                   {4, "6000"},
                                                                   {5, "500"},
                                                                   {6, "700"},
                                                                   {7, "50"},
                                                                   {8, "80"},
                                                                   {9, "10"},
                                                                   {10, "4"},
                                                                   {11, "22344"}});
    QCOMPARE(w.resultRows(), expected);
}

MITOKA_TEST_MAIN(CalculationCommandsTest)
#include "calculation_commands_test.moc"
