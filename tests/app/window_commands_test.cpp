// The commands that do not calculate: Clear, End, the two Copy buttons and
// the maker panel.
#include "window_fixture.h"

#include "application_identity.h"
#include "tally_state.h"

#include <QImage>
#include <QScreen>

namespace {

// Twelve rows, each ended by CRLF, the last one too.
const QByteArray DenominationBytes =
    QByteArray("\x8B\xE0\x8E\xED\r\n10000\r\n5000\r\n2000\r\n1000\r\n"
               "500\r\n100\r\n50\r\n10\r\n5\r\n1\r\n\x8D\x87\x8C\x76\r\n");
// Eleven CRLFs separate twelve rows. Row 11, the total, is empty and has no line end after it.
const QByteArray StartupResultBytes =
    "\r\n0000\r\n000\r\n000\r\n000\r\n00\r\n00\r\n0\r\n0\r\n\r\n\r\n";
// 1200 is one 1000 note and two 100 coins, so rows 4 and 6 show the amounts 1000 and 200. The
// total follows the last CRLF.
const QByteArray After1200Bytes =
    "\r\n0000\r\n000\r\n000\r\n1000\r\n00\r\n200\r\n0\r\n0\r\n\r\n\r\n1200";

// The states a column can be copied in. The third must give the same bytes as the first, which
// shows that Clear leaves nothing behind.
enum class Before { StartUp, Calculate1200, CalculateThenClear };

// Brings a fresh window into the wanted state by the same clicks a user makes, each state building
// on the one before.
void prepare(fixture::Window &w, Before before)
{
    if (before == Before::StartUp)
        return;
    w.setEntry(QStringLiteral("1200"));
    w.click(w->B_B_calc);
    if (before == Before::CalculateThenClear)
        w.click(w->B_B_Cls);
}

} // namespace

// Lets QtTest hold a Before in a data column and fetch it again. The macro has to stand at global
// scope, so it comes after the unnamed namespace.
Q_DECLARE_METATYPE(Before)

class WindowCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void copy_data();
    void copy();
    void copyTwiceGivesTheSameText();
    void copyReplacesWhateverTheClipboardHeld();
    void clear_data();
    void clear();
    void endClosesAndTheLoopEndsWithStatusZero();
    void makerPanel_data();
    void makerPanel();
    void singleClickOnTheMakerPanelDoesNothing();
};

// QtTest pairs this with copy() by name and runs that once per row, here five times.
void WindowCommandsTest::copy_data()
{
    QTest::addColumn<Before>("before");
    QTest::addColumn<bool>("resultColumn");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("denominations at start-up") << Before::StartUp << false << DenominationBytes;
    QTest::newRow("denominations after a calculation")
        << Before::Calculate1200 << false << DenominationBytes;
    QTest::newRow("results at start-up") << Before::StartUp << true << StartupResultBytes;
    QTest::newRow("results after 1200") << Before::Calculate1200 << true << After1200Bytes;
    QTest::newRow("results after Clear")
        << Before::CalculateThenClear << true << StartupResultBytes;
}

void WindowCommandsTest::copy()
{
    QFETCH(Before, before);
    QFETCH(bool, resultColumn);
    QFETCH(QByteArray, bytes);
    // Guards the expected bytes themselves: a slip in editing the literals shows up here and not
    // as a puzzling clipboard mismatch.
    QCOMPARE(DenominationBytes.size(), 61);
    QCOMPARE(StartupResultBytes.size(), 41);

    fixture::Window w;
    prepare(w, before);
    QPushButton *button = resultColumn ? w->Button2 : w->Button1;
    QPlainTextEdit *column = resultColumn ? w->Memo2 : w->Memo1;
    // Taken before the click, so that the later comparison shows copying left the column alone.
    const QString columnText = column->toPlainText();
    w.click(button);

    const fixture::Clipboard copied = fixture::clipboard();
    QCOMPARE(copied.shiftJis, bytes);
    QCOMPARE(copied.text, mitoka::cp932::decode(bytes).value());
    // The column is selected but unchanged, and the button keeps the focus.
    QCOMPARE(QApplication::focusWidget(), button);
    QCOMPARE(column->toPlainText(), columnText);
    QCOMPARE(column->textCursor().selectionStart(), 0);
    // characterCount() also counts the separator that ends the document, so the last cursor
    // position is one less.
    QCOMPARE(column->textCursor().selectionEnd(), column->document()->characterCount() - 1);
    // Unseen while the column lacks the focus.
    QCOMPARE(column->palette().color(QPalette::Inactive, QPalette::Highlight),
             column->palette().color(QPalette::Active, QPalette::Base));
}

void WindowCommandsTest::copyTwiceGivesTheSameText()
{
    fixture::Window w;
    // Calculates the start-up sample, so that the copied column holds real amounts.
    w.click(w->B_B_calc);
    w.click(w->Button2);
    const fixture::Clipboard first = fixture::clipboard();
    // The first click left the whole column selected; copying again from that state must not alter
    // the result.
    w.click(w->Button2);
    const fixture::Clipboard second = fixture::clipboard();
    QCOMPARE(second.shiftJis, first.shiftJis);
    QCOMPARE(second.text, first.text);
    // The sample adds up as 1200 + 350 (written "35 0") + 300 + 800 + 2100 (700*3) = 4750. The row
    // "700円が3人" adds nothing.
    QVERIFY(first.shiftJis.endsWith("\r\n4750"));
}

void WindowCommandsTest::copyReplacesWhateverTheClipboardHeld()
{
    fixture::Window w;
    // An image is a different format from the text to be copied, so it would remain visible if the
    // button merely added its own formats.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(image);
    w.click(w->Button1);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(!data->hasImage());
    QCOMPARE(fixture::clipboard().shiftJis, DenominationBytes);

    // Now the old content is text, the same kind as the new one. Nothing was calculated, so the
    // result column still has its start-up rows.
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    w.click(w->Button2);
    QCOMPARE(fixture::clipboard().shiftJis, StartupResultBytes);
}

void WindowCommandsTest::clear_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("calculateFirst");
    QTest::addColumn<int>("clears");
    QTest::newRow("right after start-up") << fixture::SampleText << false << 1;
    QTest::newRow("after a calculation") << fixture::SampleText << true << 1;
    QTest::newRow("twice in a row") << fixture::SampleText << true << 2;
    // The entry is emptied after the calculation, so there are results to clear although the memo
    // has no text.
    QTest::newRow("on an empty entry memo") << QString() << true << 1;
}

void WindowCommandsTest::clear()
{
    QFETCH(QString, entry);
    QFETCH(bool, calculateFirst);
    QFETCH(int, clears);
    fixture::Window w;
    if (calculateFirst)
        w.click(w->B_B_calc);
    w.setEntry(entry);
    for (int i = 0; i < clears; ++i)
        w.click(w->B_B_Cls);

    QCOMPARE(w->memo_b->toPlainText(), QString());
    QCOMPARE(fixture::Window::count(w->memo_b), 0);
    QCOMPARE(QApplication::focusWidget(), w->memo_b);
    QCOMPARE(w->memo_b->textCursor().position(), 0);
    QCOMPARE(mitoka::tally::Tally, mitoka::Tally{});
    QCOMPARE(w.resultRows(), fixture::StartupResultRows);
    QCOMPARE(w->Memo2->toPlainText(), QStringLiteral("\n0000\n000\n000\n000\n00\n00\n0\n0\n\n\n"));
    w.click(w->Button2);
    QCOMPARE(fixture::clipboard().shiftJis, StartupResultBytes);
}

void WindowCommandsTest::endClosesAndTheLoopEndsWithStatusZero()
{
    fixture::Window w;
    w.click(w->B_B_calc);
    // A zero timer fires once exec() below is running, so the button is pressed inside the event
    // loop that its closing has to end.
    QTimer::singleShot(0, w.form.get(), [&] { w.click(w->B_B_end); });
    // Should the window stay open, the loop ends with another status.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
    // The fixture owns the form, so it can still be read after it has closed.
    QVERIFY(!w->isVisible());
    QCOMPARE(w->memo_b->toPlainText(), QString()); // cleared before closing
    QCOMPARE(w.resultRows(), fixture::StartupResultRows);
}

void WindowCommandsTest::makerPanel_data()
{
    QTest::addColumn<int>("closeWith"); // a key, or 0 for a click on OK
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("click on OK") << 0;
}

void WindowCommandsTest::makerPanel()
{
    QFETCH(int, closeWith);
    fixture::Window w;
    const QString entry = w->memo_b->toPlainText();
    bool closed = false;
    // The double click returns once the box has closed. The checks and the closing run from the
    // fixture's timer in the meantime.
    const bool shown = fixture::withModalBox(
        [&] { QTest::mouseDClick(w->Panel2, Qt::LeftButton); },
        [&](QMessageBox *box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("ヌエラ"));
            QCOMPARE(box->text(), QString::fromUtf8(mitoka::ContactAddress));
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            QCOMPARE(box->buttons().size(), 1);
            QAbstractButton *ok = box->button(QMessageBox::Ok);
            QVERIFY(ok);
            QCOMPARE(ok->text(), QStringLiteral("OK"));
            QCOMPARE(box->defaultButton(), ok);
            QCOMPARE(box->escapeButton(), ok);
            QCOMPARE(box->windowModality(), Qt::ApplicationModal);
            // The box has no parent, so it is its application-wide modality that blocks the main
            // window.
            QCOMPARE(box->parentWidget(), nullptr);
            // The sum of the horizontal and vertical distance from the screen's centre may be up
            // to 4 pixels, which leaves room for rounding and the frame.
            const QPoint offCentre =
                box->frameGeometry().center() - box->screen()->geometry().center();
            QVERIFY2(offCentre.manhattanLength() <= 4, qPrintable(QString::number(offCentre.x())));
            // The window takes no input while the box is up: a click on
            // "消去" as the window system delivers it.
            QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {},
                              w->B_B_Cls->mapTo(w.form.get(), QPoint(10, 10)));
            QCOMPARE(w->memo_b->toPlainText(), entry);
        },
        [&](QMessageBox *box) {
            // A key value of 0 stands for the mouse.
            if (closeWith)
                QTest::keyClick(box, Qt::Key(closeWith));
            else
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            // Recorded before withModalBox closes a leftover box itself, so true means that this
            // key or click did it.
            closed = !box->isVisible();
        });
    QVERIFY(shown);
    QVERIFY(closed);
    QCOMPARE(w->memo_b->toPlainText(), entry);
    QCOMPARE(w.resultRows(), fixture::StartupResultRows);
    // With the box gone the same click reaches "消去" again.
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {},
                      w->B_B_Cls->mapTo(w.form.get(), QPoint(10, 10)));
    // This also proves the blocked click above was aimed correctly: the same point does clear the
    // memo once the box is gone.
    QCOMPARE(w->memo_b->toPlainText(), QString());
}

void WindowCommandsTest::singleClickOnTheMakerPanelDoesNothing()
{
    fixture::Window w;
    const bool shown = fixture::withModalBox(
        [&] {
            QTest::mouseClick(w->Panel2, Qt::LeftButton);
            // A single click returns at once, so the wait gives the 10 ms timer about thirty
            // chances to see a box that appears late.
            QTest::qWait(300);
        },
        [](QMessageBox *) {}, [](QMessageBox *) {});
    // withModalBox returns false when its timer saw no box, which is the wanted outcome here.
    QVERIFY(!shown);
}

MITOKA_TEST_MAIN(WindowCommandsTest)
#include "window_commands_test.moc"
