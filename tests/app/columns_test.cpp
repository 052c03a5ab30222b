// The denomination and result columns as the user handles them: they never
// scroll, so their rows stay level, and the keyboard selects and copies in
// them while their texts stay as they are.
#include "window_fixture.h"

#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>

namespace {

// One value per way a user could make a text control scroll. The tests pass it through a data
// table, which is why it is also declared as a metatype below.
enum class Handling { Wheel, Keys, SelectionDrag };

// The stored line shown at the top of a memo's viewport.
int topLine(QPlainTextEdit *memo)
{
    // Probes two pixels below the viewport's top edge. Blocks count from 0, so an unscrolled memo
    // gives 0 and a memo scrolled by one line gives 1.
    return memo->cursorForPosition(QPoint(memo->viewport()->width() / 2, 2)).blockNumber();
}

void wheelDown(QWidget *viewport)
{
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    for (int notch = 0; notch < 3; ++notch) {
        // An angle delta of -120 is one notch of an ordinary wheel turned towards the user, which
        // scrolls down. The event is aimed at the middle of the viewport.
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent handles the event before it returns, so the event can live on the stack.
        QApplication::sendEvent(viewport, &wheel);
    }
}

void handle(QPlainTextEdit *memo, Handling handling)
{
    QWidget *viewport = memo->viewport();
    switch (handling) {
    case Handling::Wheel:
        wheelDown(viewport);
        break;
    case Handling::Keys:
        // The click gives the column the focus and puts the caret in its first row, where the key
        // presses start.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(viewport->width() / 2, 5));
        // Fourteen steps are more than the rows of either column at startup (Memo1 has 13 stored
        // lines with its empty last one), so the caret is pushed against the end.
        for (int i = 0; i < 14; ++i)
            QTest::keyClick(memo, Qt::Key_Down);
        QTest::keyClick(memo, Qt::Key_PageDown);
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        break;
    case Handling::SelectionDrag: {
        // Pressed on the first row and dragged below the column's bottom,
        // where a text control scrolls to follow the pointer.
        const QPoint from(viewport->width() / 2, 5);
        // The button stays down while the pointer moves in steps of 20 pixels to beyond the bottom
        // edge, so the selection grows all the way and the release comes outside the viewport.
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        for (int y = 20; y < viewport->height() + 60; y += 20)
            QTest::mouseMove(viewport, QPoint(from.x(), y));
        QTest::qWait(300); // the drag's autoscroll runs on a timer
        QTest::mouseRelease(viewport, Qt::LeftButton, {},
                            QPoint(from.x(), viewport->height() + 60));
        break;
    }
    }
}

} // namespace

// Stands outside the unnamed namespace because the macro specializes a Qt template, which has to
// be done at global scope.
Q_DECLARE_METATYPE(Handling)

class ColumnsTest : public QObject {
    Q_OBJECT

private slots:
    void columnsNeverScroll_data();
    void columnsNeverScroll();
    void keyboardSelectsAndCopies_data();
    void keyboardSelectsAndCopies();
    void caretShowsAndMoves();
};

void ColumnsTest::columnsNeverScroll_data()
{
    QTest::addColumn<Handling>("handling");
    QTest::addColumn<bool>("resultColumn");
    QTest::addColumn<bool>("calculateFirst");
    QTest::newRow("wheel over the denominations") << Handling::Wheel << false << false;
    QTest::newRow("wheel over the results") << Handling::Wheel << true << true;
    QTest::newRow("keys in the denominations") << Handling::Keys << false << false;
    QTest::newRow("keys in the results") << Handling::Keys << true << false;
    QTest::newRow("keys in the results after Calculate") << Handling::Keys << true << true;
    QTest::newRow("drag in the denominations") << Handling::SelectionDrag << false << false;
    QTest::newRow("drag in the results") << Handling::SelectionDrag << true << true;
}

void ColumnsTest::columnsNeverScroll()
{
    QFETCH(Handling, handling);
    QFETCH(bool, resultColumn);
    QFETCH(bool, calculateFirst);
    fixture::Window w;
    if (calculateFirst)
        w.click(w->B_B_calc);
    mitoka::Memo *memo = resultColumn ? w->Memo2 : w->Memo1;
    // Taken after the optional calculation, so the comparisons at the end see just what the
    // handling changed.
    const QString text = memo->toPlainText();
    const QString copied = mitoka::textWithCrLf(*memo);

    handle(memo, handling);

    // Both columns are checked whichever one was handled: a scroll in one of them alone is enough
    // to put the rows out of level.
    for (mitoka::Memo *column : {w->Memo1, w->Memo2}) {
        // The scroll bar's value and the line really found at the top are checked separately,
        // since the bar is hidden and the display is what matters to the user.
        QCOMPARE(column->verticalScrollBar()->value(), 0);
        QCOMPARE(topLine(column), 0);
    }
    // "合計" and the total still stand on the same height.
    const QRect total =
        w->Memo1->cursorRect(QTextCursor(w->Memo1->document()->findBlockByNumber(11)));
    const QRect totalResult =
        w->Memo2->cursorRect(QTextCursor(w->Memo2->document()->findBlockByNumber(11)));
    QCOMPARE(total.top(), totalResult.top());
    // Equal tops would also hold for two rows below the visible area. cursorRect uses viewport
    // coordinates, so this shows that the twelfth row is in view.
    QVERIFY(total.bottom() <= w->Memo1->viewport()->height());
    QCOMPARE(memo->toPlainText(), text);
    QCOMPARE(mitoka::textWithCrLf(*memo), copied);
}

void ColumnsTest::keyboardSelectsAndCopies_data()
{
    QTest::addColumn<bool>("resultColumn");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("selected");
    QTest::newRow("Shift+End on 10000") << false << int(Qt::Key_End) << 1 << "10000";
    QTest::newRow("Shift+Right on 金種") << false << int(Qt::Key_Right) << 0 << "金";
    // Shift+Down from the start of row 11 takes the whole row and its end. QTextCursor reports the
    // end of a block as U+2029, and the selection needs the empty last line after "合計" to run
    // into.
    QTest::newRow("Shift+Down over 合計") << false << int(Qt::Key_Down) << 11 << "合計\u2029";
    // 4750 and 1700 are what the calculation makes of the entry text the window starts with.
    QTest::newRow("Shift+End on the total") << true << int(Qt::Key_End) << 11 << "4750";
    QTest::newRow("Shift+End on 1700") << true << int(Qt::Key_End) << 6 << "1700";
}

void ColumnsTest::keyboardSelectsAndCopies()
{
    QFETCH(bool, resultColumn);
    QFETCH(int, key);
    QFETCH(int, downs);
    QFETCH(QString, selected);
    fixture::Window w;
    w.click(w->B_B_calc);
    mitoka::Memo *memo = resultColumn ? w->Memo2 : w->Memo1;
    const QString text = memo->toPlainText();
    // Near the top left corner, so the caret lands in the first row, from which the downs are
    // counted.
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(2, 5));
    QCOMPARE(QApplication::focusWidget(), memo);
    QTest::keyClick(memo, Qt::Key_Home);
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(memo, Qt::Key_Down);
    // Rows are right-aligned and differ in length, so moving down can leave the caret inside a
    // row. Starting again from the left edge makes Shift+End take the complete number.
    QTest::keyClick(memo, Qt::Key_Home);
    QTest::keyClick(memo, Qt::Key(key), Qt::ShiftModifier);
    QCOMPARE(memo->textCursor().selectedText(), selected);

    // Copied with the keyboard; typing and deleting change nothing.
    QGuiApplication::clipboard()->clear();
    // The clipboard was emptied just before, so a copy that does nothing cannot pass on text left
    // by an earlier row.
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(fixture::clipboard().text, QString(selected).replace(QChar(0x2029), u'\n'));
    // The selection is still there, so in an editable memo the "9" would replace it and the text
    // comparison would fail.
    QTest::keyClicks(memo, QStringLiteral("9"));
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_Backspace);
    QCOMPARE(memo->toPlainText(), text);
}

// The caret shows where the keyboard has put it: the column's picture
// changes as the caret moves, with nothing selected.
void ColumnsTest::caretShowsAndMoves()
{
    fixture::Window w;
    QTest::mouseClick(w->Memo1->viewport(), Qt::LeftButton, {}, QPoint(2, 5));
    QTest::keyClick(w->Memo1, Qt::Key_Home);
    // Grabbed with the caret before the first character. Nothing else on the column changes until
    // the second picture.
    const QImage atStart = w->Memo1->viewport()->grab().toImage();
    QTest::keyClick(w->Memo1, Qt::Key_Right);
    QCOMPARE(w->Memo1->textCursor().position(), 1);
    QVERIFY(!w->Memo1->textCursor().hasSelection());
    // Position and selection have been checked by now, so a difference in the picture comes from
    // the caret and not from a highlighted character.
    QVERIFY(w->Memo1->viewport()->grab().toImage() != atStart);
}

MITOKA_TEST_MAIN(ColumnsTest)
#include "columns_test.moc"
