// Hints: which control shows which text, and when it shows and goes.
#include "window_fixture.h"

#include "hints.h"

#include <hint_rule.h>

#include <QElapsedTimer>
#include <QStackedWidget>
#include <QToolTip>

// Hints are tested in two ways: the table asks hintFor directly, without waiting, while the other
// tests move the pointer and watch the tooltip that Qt really shows.
class HintsTest : public QObject {
    Q_OBJECT

private slots:
    void hintTable_data();
    void hintTable();
    void hintShowsAfterTheDelayAndGoesAgain();
    void clickOrKeyHidesTheHint_data();
    void clickOrKeyHidesTheHint();
};

void HintsTest::hintTable_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint"); // empty: no hint
    QTest::newRow("?+?") << "B_B_wa"
                         << "+でつなぐ事で2項の加算";
    QTest::newRow("消去") << "B_B_Cls"
                          << "記入情報の消去";
    QTest::newRow("計算: the hint of Notebook2") << "B_B_calc"
                                                 << "金種ごとの計算をします";
    QTest::newRow("終了") << "B_B_end"
                          << "ミトカ計算の終了";
    // From here on the rows name controls that have no hint, so that a text given to one of them
    // by mistake is noticed.
    QTest::newRow("Notebook2") << "Notebook2"
                               << "";
    QTest::newRow("page") << "ミトカ"
                          << "";
    QTest::newRow("Memo1") << "Memo1"
                           << "";
    QTest::newRow("Memo2") << "Memo2"
                           << "";
    QTest::newRow("memo_b") << "memo_b"
                            << "";
    QTest::newRow("Panel1") << "Panel1"
                            << "";
    QTest::newRow("Panel2") << "Panel2"
                            << "";
    QTest::newRow("Button1") << "Button1"
                             << "";
    QTest::newRow("Button2") << "Button2"
                             << "";
    QTest::newRow("form") << "Form2"
                          << "";
}

void HintsTest::hintTable()
{
    QFETCH(QString, control);
    QFETCH(QString, hint);
    fixture::Window w;
    auto *widget = w->findChild<QWidget *>(control);
    // A misspelt object name stops the test here instead of passing as a control without a hint.
    QVERIFY(widget);
    const mitoka::Hint shown = mitoka::hintFor(widget);
    QCOMPARE(shown.text, hint);
    // Text and owner go together: a hint with text belongs to the widget asked about, and an empty
    // one has no owner.
    QCOMPARE(shown.owner, hint.isEmpty() ? nullptr : widget);
    // The memos' text areas are what the pointer really rests on.
    if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
        QCOMPARE(mitoka::hintFor(memo->viewport()).owner, nullptr);
    // Asked for the form in every row, as the pointer may also rest on the window itself.
    QCOMPARE(mitoka::hintFor(w.form.get()).owner, nullptr);
}

void HintsTest::hintShowsAfterTheDelayAndGoesAgain()
{
    fixture::Window w;
    QElapsedTimer resting;
    // Started before the pointer moves. Started afterwards, it could measure slightly less than
    // the real delay and fail a correct hint.
    resting.start();
    QTest::mouseMove(w->B_B_calc, QPoint(10, 10));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
    // The lower bound of the delay. The wait above sets the upper one at three seconds, which
    // leaves room for a slow machine.
    QVERIFY2(resting.elapsed() >= mitoka::frontend::HintShowDelayMs,
             qPrintable(QString::number(resting.elapsed())));
    QCOMPARE(QToolTip::text(), QStringLiteral("金種ごとの計算をします"));
    // The pointer does not move here, so the hint has to go by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 5000);

    // Over a control without a hint nothing shows.
    QTest::mouseMove(w->Button1, QPoint(10, 10));
    // Waits for twice the delay, so that a hint that was going to show would be visible by now.
    QTest::qWait(mitoka::frontend::HintShowDelayMs * 2);
    QVERIFY(!QToolTip::isVisible());
}

void HintsTest::clickOrKeyHidesTheHint_data()
{
    QTest::addColumn<bool>("click");
    QTest::newRow("click on the button") << true;
    QTest::newRow("key press") << false;
}

void HintsTest::clickOrKeyHidesTheHint()
{
    QFETCH(bool, click);
    fixture::Window w;
    QTest::mouseMove(w->B_B_Cls, QPoint(10, 10));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 2000);
    QCOMPARE(QToolTip::text(), QStringLiteral("記入情報の消去"));
    // The click goes to the button under the pointer, the key to whichever widget has the focus. A
    // hint has to go even when the key is meant for a different control.
    if (click)
        QTest::mouseClick(w->B_B_Cls, Qt::LeftButton, {}, QPoint(10, 10));
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
    // One second is allowed, against five for a hint that goes by itself above.
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 1000);
    // It does not come back while the pointer stays on the button.
    QTest::qWait(mitoka::frontend::HintShowDelayMs * 2);
    QVERIFY(!QToolTip::isVisible());
}

MITOKA_TEST_MAIN(HintsTest)
#include "hints_test.moc"
