// The window as its layout builds it: geometry, texts, settings, tab order
// and first focus.
#include "window_fixture.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBlock>

// Each test builds its own fixture::Window, so typed text and moved focus do not carry over from
// one test or data row to the next.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void window();
    void controls_data();
    void controls();
    void memoSettings_data();
    void memoSettings();
    void startupRows_data();
    void startupRows();
    void everyStartupRowFitsItsMemo_data();
    void everyStartupRowFitsItsMemo();
    void columnsShowTwelveLevelRows();
    void buttonsAreNeitherDefaultNorCancel();
    void tabOrder();
    void firstFocusAtTheStartOfTheEntryMemo();
    void columnsTakeAClickButNoTyping();
    void enterStartsANewRow_data();
    void enterStartsANewRow();
    void everyControlHasAnAccessibleName();
    void contextMenusAreJapanese_data();
    void contextMenusAreJapanese();
};

void LayoutTest::window()
{
    fixture::Window w;
    QCOMPARE(w->windowTitle(), QStringLiteral("ミトカ勘定プログラム"));
    QCOMPARE(w->windowIconText(), QStringLiteral("ヌエラ"));
    // The window class: ASCII, as the desktop entry names it.
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("mitoka"));
    // Qt returns the application name here while no display name has been set. A display name of
    // its own could be appended to the window title on some platforms.
    QVERIFY(QGuiApplication::applicationDisplayName() == QCoreApplication::applicationName());
    // Logical pixels: a scaling desktop scales the whole window alike.
    QCOMPARE(w->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
    QCOMPARE(w->size(), QSize(358, 378));
    // Minimum and maximum are both equal to the size, which keeps the user from resizing the
    // window.
    QCOMPARE(w->minimumSize(), QSize(358, 378));
    QCOMPARE(w->maximumSize(), QSize(358, 378));
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!w->windowIcon().isNull());
    // QIcon does not enlarge a pixmap, so getting exactly 32 by 32 shows that the icon has an
    // image of at least that size.
    QCOMPARE(w->windowIcon().pixmap(32, 32).size(), QSize(32, 32));

    const QRect screen = w->screen()->geometry();
    const QRect frame = w->frameGeometry();
    // Centred by the frame, with its title bar and borders, on the full screen and not on the area
    // left by panels. Subtracting the screen's own origin keeps this right on a second monitor. A
    // frame 358 wide on a screen 1024 wide starts at (1024 - 358) / 2 = 333.
    QCOMPARE(frame.left() - screen.left(), (screen.width() - frame.width()) / 2);
    QCOMPARE(frame.top() - screen.top(), (screen.height() - frame.height()) / 2);

    QCOMPARE(w->Notebook2->geometry(), QRect(0, 0, 358, 378));
    QCOMPARE(w->Notebook2->count(), 1);
    QCOMPARE(w->Notebook2->currentWidget()->objectName(), QStringLiteral("ミトカ"));
    // The page fills the notebook and the notebook fills the window, which leaves no room for a
    // tab bar. Positions on the page are therefore positions in the window as well.
    QCOMPARE(w->Notebook2->currentWidget()->geometry(), QRect(0, 0, 358, 378));
    QCOMPARE(w->Notebook2->backgroundRole(), QPalette::Button);
}

void LayoutTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // Memos have no caption. Their empty string is a placeholder that the test does not compare.
    QTest::addColumn<QString>("caption");
    QTest::newRow("Panel1") << "Panel1" << QRect(8, 8, 153, 41) << "ミトカ";
    QTest::newRow("Button1") << "Button1" << QRect(8, 52, 57, 25) << "Copy";
    QTest::newRow("Button2") << "Button2" << QRect(72, 52, 89, 25) << "Copy";
    QTest::newRow("Memo1") << "Memo1" << QRect(8, 80, 55, 233) << QString();
    // Memo1 and Memo2 share the top 80 and the height 233, without which their rows could not
    // stand level. The right edge, 72 + 89 = 161, is also that of Panel1, 8 + 153.
    QTest::newRow("Memo2") << "Memo2" << QRect(72, 80, 89, 233) << QString();
    QTest::newRow("B_B_wa") << "B_B_wa" << QRect(8, 320, 41, 25) << "?+?";
    QTest::newRow("B_B_Cls") << "B_B_Cls" << QRect(56, 320, 41, 25) << "消去";
    QTest::newRow("B_B_calc") << "B_B_calc" << QRect(104, 320, 57, 25) << "計算";
    QTest::newRow("Panel2") << "Panel2" << QRect(8, 348, 89, 25) << "トモルカ";
    QTest::newRow("B_B_end") << "B_B_end" << QRect(104, 348, 57, 25) << "終了";
    QTest::newRow("memo_b") << "memo_b" << QRect(168, 8, 185, 361) << QString();
}

void LayoutTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    fixture::Window w;
    auto *control = w->findChild<QWidget *>(name);
    QVERIFY(control);
    // Geometry is relative to the parent, so the rectangles in the table mean what they say only
    // on a control that sits directly on the page.
    QCOMPARE(control->parentWidget(), w->Notebook2->currentWidget());
    QCOMPARE(control->geometry(), geometry);
    QVERIFY(control->isVisible());
    // The type of the control decides what else is checked. Memos match neither branch;
    // memoSettings covers them.
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(button->cursor().shape(), Qt::ArrowCursor);
    } else if (auto *panel = qobject_cast<mitoka::Panel *>(control)) {
        QCOMPARE(panel->text(), caption);
        QCOMPARE(panel->alignment(), Qt::AlignCenter);
        // A panel is a caption, so neither Tab nor a click may give it the focus.
        QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
    }
}

void LayoutTest::memoSettings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readOnly");
    // The values are wrapped in Qt::Alignment below because a data column accepts just its
    // declared type, and Qt::AlignRight alone is of the enum type.
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<Qt::ScrollBarPolicy>("verticalBar");
    QTest::addColumn<Qt::FocusPolicy>("focus");
    QTest::addColumn<Qt::CursorShape>("pointer");
    // Click focus lets the user select in a column while Tab passes it by. The entry memo takes
    // the focus both ways.
    QTest::newRow("Memo1") << "Memo1" << true << Qt::Alignment(Qt::AlignRight)
                           << Qt::ScrollBarAlwaysOff << Qt::ClickFocus << Qt::ForbiddenCursor;
    QTest::newRow("Memo2") << "Memo2" << true << Qt::Alignment(Qt::AlignRight)
                           << Qt::ScrollBarAlwaysOff << Qt::ClickFocus << Qt::ForbiddenCursor;
    QTest::newRow("memo_b") << "memo_b" << false << Qt::Alignment(Qt::AlignLeft)
                            << Qt::ScrollBarAlwaysOn << Qt::StrongFocus << Qt::IBeamCursor;
}

void LayoutTest::memoSettings()
{
    QFETCH(QString, name);
    QFETCH(bool, readOnly);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(Qt::ScrollBarPolicy, verticalBar);
    QFETCH(Qt::FocusPolicy, focus);
    QFETCH(Qt::CursorShape, pointer);
    fixture::Window w;
    auto *memo = w->findChild<mitoka::Memo *>(name);
    QVERIFY(memo);
    QCOMPARE(memo->isReadOnly(), readOnly);
    QCOMPARE(memo->alignment(), alignment);
    QCOMPARE(memo->verticalScrollBarPolicy(), verticalBar);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Wrapping at the widget's width is what makes one stored line several displayed ones, and the
    // row access has to follow that.
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // Without this, Tab pressed in the entry memo would insert a tab character and the focus could
    // not leave by keyboard.
    QVERIFY(memo->tabChangesFocus());
    QCOMPARE(memo->focusPolicy(), focus);
    QCOMPARE(memo->viewport()->cursor().shape(), pointer);
    QTest::mouseMove(memo->viewport(), QPoint(20, 20));
    // Checked again after a pointer move, because a text control can set the viewport's cursor
    // while it handles the mouse.
    QCOMPARE(memo->viewport()->cursor().shape(), pointer);
    QVERIFY(memo->inputMethodOff());
    QCOMPARE(memo->inputMethodQuery(Qt::ImEnabled).toBool(), false);
    memo->setFocus();
    // Tested with the focus on the memo, the state in which an input method would be active.
    QVERIFY(!memo->testAttribute(Qt::WA_InputMethodEnabled));
}

void LayoutTest::startupRows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // Twelve breaks make 13 stored lines, but the empty one after the final break is not counted,
    // which gives 12.
    QTest::newRow("Memo1") << "Memo1" << 12
                           << "金種\n10000\n5000\n2000\n1000\n500\n100\n50\n10\n5\n1\n合計\n";
    // Eleven breaks give a count of 11 in the same way. The blank rows before the last one do
    // count. Row 11, where the total is written, is the uncounted last line.
    QTest::newRow("Memo2") << "Memo2" << 11 << "\n0000\n000\n000\n000\n00\n00\n0\n0\n\n\n";
    QTest::newRow("memo_b") << "memo_b" << 15 << fixture::SampleText;
}

void LayoutTest::startupRows()
{
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(QString, text);
    fixture::Window w;
    auto *memo = w->findChild<mitoka::Memo *>(name);
    QCOMPARE(memo->toPlainText(), text);
    QCOMPARE(fixture::Window::count(memo), count);
    const QStringList rows = text.split(QLatin1Char('\n'));
    // Runs one row past the count on purpose: that row must read as empty. QStringList::value
    // gives an empty string for an index outside the list, so the expected side needs no check of
    // its own.
    for (int i = 0; i <= count; ++i)
        QCOMPARE(fixture::Window::row(memo, i), rows.value(i));
}

void LayoutTest::everyStartupRowFitsItsMemo_data()
{
    // The same table serves both tests. This one fetches just the name.
    startupRows_data();
}

void LayoutTest::everyStartupRowFitsItsMemo()
{
    QFETCH(QString, name);
    fixture::Window w;
    auto *memo = w->findChild<mitoka::Memo *>(name);
    // What the display lays out: every stored line is one displayed line.
    auto *layout = memo->document()->documentLayout();
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        // The plain text layout lays a block out when its rectangle is asked for. Without this
        // call a block that has not been shown yet could report no lines.
        layout->blockBoundingRect(block);
        QCOMPARE(block.layout()->lineCount(), 1);
    }
    // 0 is a font with no stretch set and 100 the normal width, so the rows must fit without a
    // narrowed font.
    QCOMPARE(memo->font().stretch() == 0 || memo->font().stretch() == 100, true);
}

void LayoutTest::columnsShowTwelveLevelRows()
{
    fixture::Window w;
    for (mitoka::Memo *column : {w->Memo1, w->Memo2}) {
        QCOMPARE(column->font(), w->Memo1->font());
        // Rows 0 to 11 lie wholly inside the column's text area.
        auto *layout = column->document()->documentLayout();
        // The margin above the first row is counted once. The heights of rows 0 to 11 are then
        // added to it, which gives the lower edge of the twelfth row.
        qreal bottom = column->document()->documentMargin();
        for (int i = 0; i < 12; ++i)
            bottom += layout->blockBoundingRect(column->document()->findBlockByNumber(i)).height();
        QVERIFY2(bottom <= column->viewport()->height(), qPrintable(QString::number(bottom)));
    }
    // QFontInfo describes the font really in use, which can differ from the one asked for when
    // that is not installed.
    const QFontInfo window(w->memo_b->font());
    const QFontMetricsF metrics(w->memo_b->font());
    // Four narrow and four wide letters take the same width only in a fixed-pitch font.
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiii")),
             metrics.horizontalAdvance(QStringLiteral("WWWW")));
    QCOMPARE(QFontInfo(w->Memo1->font()).family(), window.family());
    QCOMPARE(QFontInfo(w->Panel1->font()).family(), QStringLiteral("IPAPGothic"));
}

void LayoutTest::buttonsAreNeitherDefaultNorCancel()
{
    fixture::Window w;
    // Enter and Esc in the entry memo press nothing.
    w.setEntry(QStringLiteral("1200"));
    // The caret goes to the end so that Return adds its break behind the number. At the start it
    // would push the 1200 down instead.
    w->memo_b->moveCursor(QTextCursor::End);
    QTest::keyClick(w->memo_b, Qt::Key_Return);
    QTest::keyClick(w->memo_b, Qt::Key_Escape);
    // The added break shows that Return reached the memo. The unchanged results in the next check
    // show that it did not press the calculate button too.
    QCOMPARE(w->memo_b->toPlainText(), QStringLiteral("1200\n"));
    QCOMPARE(w.resultRows(), fixture::StartupResultRows);
    for (QPushButton *button : w->findChildren<QPushButton *>())
        QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));
    // Enter on a focused button presses it.
    w->B_B_calc->setFocus();
    QTest::keyClick(w->B_B_calc, Qt::Key_Return);
    // A single row of 1200 adds up to 1200, in the total's row.
    QCOMPARE(fixture::Window::row(w->Memo2, 11), QStringLiteral("1200"));
}

void LayoutTest::tabOrder()
{
    fixture::Window w;

    // The order starts behind the entry memo, which has the first focus, and ends on it, so seven
    // presses make a full round. The two columns are missing because they take the focus by click
    // alone.
    const QList<QWidget *> forward = {w->B_B_Cls, w->B_B_calc, w->B_B_end, w->B_B_wa,
                                      w->Button1, w->Button2,  w->memo_b};
    QCOMPARE(QApplication::focusWidget(), w->memo_b);
    for (QWidget *expected : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
    // The focus is on the last entry now, so the way back begins one before it and ends on the
    // first.
    for (auto it = forward.rbegin() + 1; it != forward.rend(); ++it) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), *it);
    }
    // One more step back from the first control closes the ring at the entry memo.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w->memo_b);
}

void LayoutTest::firstFocusAtTheStartOfTheEntryMemo()
{
    fixture::Window w;
    QCOMPARE(QApplication::focusWidget(), w->memo_b);
    QCOMPARE(w->memo_b->textCursor().position(), 0);
    QVERIFY(!w->memo_b->textCursor().hasSelection());
    // The digit lands before the sample text, which shows that typing really starts where the
    // cursor position says.
    QTest::keyClicks(w->memo_b, QStringLiteral("9"));
    QVERIFY(w->memo_b->toPlainText().startsWith(QStringLiteral("9書き方例\n")));
}

void LayoutTest::columnsTakeAClickButNoTyping()
{
    fixture::Window w;
    const QString before = w->Memo2->toPlainText();
    QTest::mouseClick(w->Memo2->viewport(), Qt::LeftButton, {}, QPoint(40, 30));
    // A column may take the focus, since selecting and copying need it. What follows checks that
    // the focus does not make it editable.
    QCOMPARE(QApplication::focusWidget(), w->Memo2);
    QTest::keyClicks(w->Memo2, QStringLiteral("12"));
    QTest::keyClick(w->Memo2, Qt::Key_Delete);
    QTest::keyClick(w->Memo2, Qt::Key_Backspace);
    QCOMPARE(w->Memo2->toPlainText(), before);
}

void LayoutTest::enterStartsANewRow_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Enter") << Qt::KeyboardModifiers();
    // On its own, a Qt text control answers Shift+Enter with a soft break, U+2028, inside the same
    // block.
    QTest::newRow("Shift+Enter") << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void LayoutTest::enterStartsANewRow()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    fixture::Window w;
    w.setEntry(QString());
    QTest::keyClicks(w->memo_b, QStringLiteral("300"));
    QTest::keyClick(w->memo_b, Qt::Key_Return, modifiers);
    QTest::keyClicks(w->memo_b, QStringLiteral("800"));
    QCOMPARE(w->memo_b->toPlainText(), QStringLiteral("300\n800"));
    // toPlainText turns a soft break into a line feed too, so the text alone would look right in
    // both cases. Two blocks show that a real new line was started.
    QCOMPARE(w->memo_b->document()->blockCount(), 2);
}

void LayoutTest::everyControlHasAnAccessibleName()
{
    // What a screen reader reads, and what desktop tests find controls by.
    fixture::Window w;
    // The first entry is the form itself, which a screen reader announces as well.
    const QList<QWidget *> controls = {&*w,        w->Memo1,    w->Memo2,   w->memo_b,
                                       w->B_B_Cls, w->B_B_calc, w->B_B_end, w->B_B_wa,
                                       w->Panel1,  w->Button1,  w->Button2, w->Panel2};
    QSet<QString> names;
    for (QWidget *control : controls) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        // Qt returns null for a widget it has no accessible interface for, and the lines below
        // would then dereference it.
        QVERIFY(accessible);
        const QString name = accessible->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
        QVERIFY2(!accessible->text(QAccessible::Description).isEmpty(),
                 qPrintable(control->objectName()));
        names.insert(name);
    }
    // The set drops duplicates, so equal sizes mean that no two controls share a name. Two alike
    // would leave a desktop test unable to tell them apart, as with the two buttons both captioned
    // "Copy".
    QCOMPARE(names.size(), controls.size());
    QCOMPARE(QAccessible::queryAccessibleInterface(w->B_B_calc)->text(QAccessible::Name),
             QStringLiteral("計算"));
}

void LayoutTest::contextMenusAreJapanese_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("entry memo") << "memo_b"
                                << QStringList{"元に戻す(&U)", "やり直す(&R)", "切り取り(&T)",
                                               "コピー(&C)",   "貼り付け(&P)", "削除",
                                               "すべてを選択"};
    // A read-only memo offers nothing that edits, so undo, cut, paste and delete are absent from
    // its menu.
    QTest::newRow("denomination column") << "Memo1" << QStringList{"コピー(&C)", "すべてを選択"};
    QTest::newRow("result column") << "Memo2" << QStringList{"コピー(&C)", "すべてを選択"};
}

// Qt's own texts speak Japanese like the rest of the window.
void LayoutTest::contextMenusAreJapanese()
{
    QFETCH(QString, memo);
    QFETCH(QStringList, entries);
    fixture::Window w;
    auto *control = w->findChild<mitoka::Memo *>(memo);
    QVERIFY(control);
    // The caller owns the menu this returns, so it is held in a smart pointer and deleted even
    // when a comparison ends the test early.
    const std::unique_ptr<QMenu> menu(control->createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        // An action's text can carry its shortcut behind a tab, as in "Copy\tCtrl+C". Only the
        // part before the tab is compared, and separators are left out.
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0);
    }
    QCOMPARE(texts, entries);
}

MITOKA_TEST_MAIN(LayoutTest)
#include "layout_test.moc"
