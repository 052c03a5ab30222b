// What a clerk without a mouse or without sight gets from the window: the
// total said after each command that changes it, F6 between the entry memo
// and the result column (no new tab stop), Shift+F10 for the right-click
// menu, and menu items whose names are their words alone.
#include "window_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QMenu>
#include <QTextBlock>
#include <QWidget>

namespace {

// The texts the window announces, as they reach the accessibility layer:
// on Qt 6.8 and later the announcement events, before it a widget of the
// notification role shown with the text as its name.
class Announcements : public QObject {
public:
    Announcements()
    {
        s_current = this;
        QAccessible::installUpdateHandler(&Announcements::update);
        qApp->installEventFilter(this);
    }
    ~Announcements() override
    {
        qApp->removeEventFilter(this);
        QAccessible::installUpdateHandler(nullptr);
        s_current = nullptr;
    }

    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(watched);
            if (accessible && accessible->role() == QAccessible::Notification)
                texts << accessible->text(QAccessible::Name);
        }
#else
        Q_UNUSED(watched);
        Q_UNUSED(event);
#endif
        return false;
    }

private:
    static void update(QAccessibleEvent *event)
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (s_current && event->type() == QAccessible::Announcement)
            s_current->texts << static_cast<QAccessibleAnnouncementEvent *>(event)->message();
#else
        Q_UNUSED(event);
#endif
    }

    static inline Announcements *s_current = nullptr;
};

} // namespace

class KeyboardAccessTest : public QObject {
    Q_OBJECT

private slots:
    void theTotalIsAnnouncedAfterEachCommand();
    void f6MovesBetweenTheEntryMemoAndTheResultColumn();
    void shiftF10OpensTheRightClickMenu_data();
    void shiftF10OpensTheRightClickMenu();
    void menuItemsAreNamedByTheirWordsAlone();
};

void KeyboardAccessTest::theTotalIsAnnouncedAfterEachCommand()
{
    fixture::Window w;
    Announcements heard;
    w.setEntry(QStringLiteral("山田\n700*3\n300+200\n1,200\n"));
    const QString after = QStringLiteral("合計 2,600円、数えていない行 1 行");

    w.click(w->B_B_calc);
    QCOMPARE(heard.texts, QStringList{after});
    // Said after the focus moved to the entry memo, which it keeps.
    QCOMPARE(QApplication::focusWidget(), w->memo_b);

    // The same sentence again is said again.
    w.click(w->B_B_wa);
    QCOMPARE(heard.texts, (QStringList{after, after}));

    w->SetFaceInUse(mitoka::TwoThousandNote, true);
    QCOMPARE(heard.texts.size(), 3);
    QCOMPARE(heard.texts.last(), after);

    w.click(w->B_B_Cls);
    QCOMPARE(heard.texts.size(), 4);
    QCOMPARE(heard.texts.last(), QStringLiteral("合計 0円"));
    QCOMPARE(QApplication::focusWidget(), w->memo_b);

    // The 2000-yen note now pays: 計算 of 2000 says it.
    w.setEntry(QStringLiteral("2000\n"));
    w.click(w->B_B_calc);
    QCOMPARE(heard.texts.last(), QStringLiteral("合計 2,000円"));
    QCOMPARE(heard.texts.size(), 5);
    w->SetFaceInUse(mitoka::TwoThousandNote, false);
}

void KeyboardAccessTest::f6MovesBetweenTheEntryMemoAndTheResultColumn()
{
    fixture::Window w;
    w->memo_b->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w->memo_b);
    // No new tab stop: the column takes no focus from Tab.
    QVERIFY(!(w->Memo2->focusPolicy() & Qt::TabFocus));

    QTest::keyClick(w->memo_b, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), w->Memo2);
    // Read row by row: the caret moves down the column's rows.
    QTest::keyClick(w->Memo2, Qt::Key_Down);
    QTest::keyClick(w->Memo2, Qt::Key_Down);
    QCOMPARE(w->Memo2->textCursor().blockNumber(), 2);
    QCOMPARE(w->Memo2->textCursor().block().text(), fixture::StartupResultRows[2]);
    QTest::keyClick(w->Memo2, Qt::Key_Down);
    QCOMPARE(w->Memo2->textCursor().blockNumber(), 3);
    // Nothing typed there changes it.
    QTest::keyClicks(w->Memo2, QStringLiteral("9"));
    QCOMPARE(w.resultRows(), fixture::StartupResultRows);

    QTest::keyClick(w->Memo2, Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), w->memo_b);

    // From a button, to the entry memo; Tab from it goes on as before.
    w->B_B_calc->setFocus();
    QTest::keyClick(w->B_B_calc, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), w->memo_b);
    QTest::keyClick(w->memo_b, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != w->Memo2);
}

void KeyboardAccessTest::shiftF10OpensTheRightClickMenu_data()
{
    QTest::addColumn<QString>("memo");
    QTest::newRow("entry memo") << QStringLiteral("memo_b");
    QTest::newRow("result column") << QStringLiteral("Memo2");
}

void KeyboardAccessTest::shiftF10OpensTheRightClickMenu()
{
    QFETCH(QString, memo);
    fixture::Window w;
    auto *control = w->findChild<QPlainTextEdit *>(memo);
    QVERIFY(control);
    control->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), control);

    QStringList names;
    QVERIFY(
        fixture::withPopupMenu([&] { QTest::keyClick(control, Qt::Key_F10, Qt::ShiftModifier); },
                               [&](QMenu *menu) {
                                   for (QAction *action : menu->actions())
                                       names << action->objectName();
                               },
                               5000));
    // The window's own menu, with the commands after the memo's items.
    QVERIFY2(names.contains(QStringLiteral("printSheet")), qPrintable(names.join('|')));
    QCOMPARE(QApplication::focusWidget(), control);
    // F10 alone opens nothing.
    QVERIFY(!fixture::withPopupMenu([&] { QTest::keyClick(control, Qt::Key_F10); }, [](QMenu *) {},
                                    100));
}

void KeyboardAccessTest::menuItemsAreNamedByTheirWordsAlone()
{
    fixture::Window w;
    // The memo's menu as the window builds it, walked as screen readers do.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            w->memo_b->viewport()->mapToGlobal(QPoint(5, 5)));
    QHash<QString, QString> names;
    QHash<QString, QString> keys;
    QVERIFY(fixture::withPopupMenu([&] { QApplication::sendEvent(w->memo_b->viewport(), &event); },
                                   [&](QMenu *shown) {
                                       QAccessibleInterface *accessible =
                                           QAccessible::queryAccessibleInterface(shown);
                                       for (int i = 0; accessible && i < accessible->childCount();
                                            ++i) {
                                           QAccessibleInterface *item = accessible->child(i);
                                           const QString name = item->text(QAccessible::Name);
                                           names.insert(name, name);
                                           keys.insert(name, item->text(QAccessible::Accelerator));
                                       }
                                   }));

    QVERIFY2(names.contains(QStringLiteral("金種表を印刷…")), qPrintable(names.keys().join('|')));
    QVERIFY(names.contains(QStringLiteral("封筒ごとの内訳をコピー")));
    // The memo's own items too: 「貼り付け(P)」 with Ctrl+V as its key.
    QVERIFY2(names.contains(QStringLiteral("貼り付け(P)")), qPrintable(names.keys().join('|')));
    QCOMPARE(QKeySequence(keys.value(QStringLiteral("貼り付け(P)"))), QKeySequence::Paste);
    for (const QString &name : names.keys())
        QVERIFY2(!name.contains(QLatin1Char('\t')), qPrintable(name));
    // The shortcut is the item's key, read apart from its name.
    QCOMPARE(QKeySequence(keys.value(QStringLiteral("金種表を印刷…"))),
             QKeySequence(Qt::CTRL | Qt::Key_P));
    QCOMPARE(QKeySequence(keys.value(QStringLiteral("封筒ごとの内訳をコピー"))),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
}

MITOKA_TEST_MAIN(KeyboardAccessTest)
#include "keyboard_access_test.moc"
