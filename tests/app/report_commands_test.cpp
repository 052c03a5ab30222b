// The commands beside the buttons: Ctrl+Shift+C (each person's envelope on
// the clipboard), Ctrl+P (the printed sheet) and the faces to pay with, each
// against what mitoka-calc gives for the same rows.
#include "calc_process.h"
#include "window_fixture.h"

#include "report_commands.h"
#include "sheet_files.h"
#include "sheet_title_answer.h"

#include <tally_state.h>

#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QProcess>

namespace {

// A memo of names, amounts, a sum to join and a refund.
const QString Memo = QStringLiteral("山田\n1200\n佐藤\n700*3\n300+200\n-500\nメモ\n");

using fixture::calc;

QByteArray cp932Rows(const QString &memo)
{
    // QString::replace changes its object in place, so it works on a copy. The line ends become
    // CRLF before encoding: "1200\n" goes out as the six bytes of "1200\r\n".
    return mitoka::cp932::encode(QString(memo).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

// The records of mitoka-calc --csv, on rows without commas, quotes or tabs,
// as the tab-separated text that spreadsheets paste: the same fields, the
// text unquoted.
QByteArray expectedTable(const QString &memo)
{
    const QByteArray csv =
        calc({QStringLiteral("--csv"), QStringLiteral("--encoding=cp932")}, cp932Rows(memo));
    QByteArray table;
    // The records end in CRLF, so splitting at the line feed leaves a CR on each record and one
    // empty piece after the last, which is skipped.
    for (const QByteArray &record : csv.split('\n')) {
        if (record.isEmpty())
            continue;
        QByteArrayList fields = record.chopped(1).split(','); // without its CR
        for (QByteArray &field : fields) {
            // A quoted field loses its first and last character, "abc" in quotes becoming abc.
            // Unquoted fields pass through as they are.
            if (field.startsWith('"') && field.endsWith('"'))
                field = field.mid(1, field.size() - 2);
        }
        table += fields.join('\t') + "\r\n";
    }
    return table;
}

// Receives the address the window hands to the desktop's browser.
class Browser : public QObject {
    Q_OBJECT
public:
    // Stays empty until a page is handed over, which is how the print test tells that the browser
    // was called.
    QString path;
    QByteArray page;
public slots:
    // QDesktopServices calls this slot by its name. The page is read at once because the file is
    // gone after the window closes.
    void open(const QUrl &address)
    {
        path = address.toLocalFile();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            page = file.readAll();
    }
};

mitoka::ReportCommands &commandsOf(fixture::Window &w)
{
    return *w->findChild<mitoka::ReportCommands *>();
}

// Looks the action up by object name, not by its Japanese text, and also inside submenus, since
// findChild searches recursively.
QAction *item(QMenu &menu, const char *name)
{
    auto *action = menu.findChild<QAction *>(QLatin1String(name));
    if (!action)
        qWarning() << "no menu item" << name;
    return action;
}

} // namespace

class ReportCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        mitoka::tally::Faces = mitoka::DefaultFaces;
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        mitoka::sheets::removeOwn(std::chrono::seconds(0));
    }
    void copyEnvelopesPutsTheCsvRecordsAsTabSeparatedText();
    void printOpensTheSheetOfMitokaCalcAndRemovesItOnceOpened();
    void printWithoutBrowserSaysSo();
    void contextMenusOfferTheCommandsAfterTheirOwnItems();
    void facesInUseChangeTheNextCalculation();
    void the2000RowGoesBackWhenTheNoteIsSwitchedOff();
};

void ReportCommandsTest::copyEnvelopesPutsTheCsvRecordsAsTabSeparatedText()
{
    fixture::Window w;
    w.setEntry(Memo);
    // The key goes to the entry memo, so the test also shows that the shortcut works while the
    // user is typing there.
    QTest::keyClick(w->memo_b, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);

    const fixture::Clipboard copied = fixture::clipboard();
    // The Shift-JIS form is checked against the tool first; the Unicode text must then be exactly
    // its decoding.
    QCOMPARE(copied.shiftJis, expectedTable(Memo));
    QCOMPARE(copied.text, mitoka::cp932::decode(copied.shiftJis).value());
    // The refund carries an apostrophe in front, in its own field between two tabs.
    QVERIFY(copied.text.contains(QStringLiteral("\t'-500\t")));
    // 計算 ran first: the sum is joined and the columns agree.
    QCOMPARE(fixture::Window::row(w->memo_b, 4), QStringLiteral("500"));
    // 1200 + 2100 (700*3) + 500 (300+200) - 500 = 3300. The name and memo rows add nothing.
    QCOMPARE(w.resultRows().at(11), QStringLiteral("3300"));
}

void ReportCommandsTest::printOpensTheSheetOfMitokaCalcAndRemovesItOnceOpened()
{
    Browser browser;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "open");
    {
        fixture::Window w;
        w.setEntry(Memo);
        const fixture::SheetTitleAnswer enter; // the title dialog's Enter
        QTest::keyClick(w->memo_b, Qt::Key_P, Qt::ControlModifier);

        QCOMPARE(enter.answered, 1);
        QVERIFY(!browser.path.isEmpty());
        QVERIFY(browser.path.startsWith(QDir::tempPath()));
        QCOMPARE(QFile::permissions(browser.path) &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        QCOMPARE(browser.page, calc({QStringLiteral("--sheet")}, Memo.toUtf8()));
        QVERIFY(QFile::exists(browser.path));
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // The sheet belongs to the run, not the window (sheet_files_test has
    // when it goes).
    QVERIFY(QFile::exists(browser.path));
    mitoka::sheets::removeOwn(std::chrono::seconds(0));
    QVERIFY(!QFile::exists(browser.path));
}

void ReportCommandsTest::printWithoutBrowserSaysSo()
{
    // The offscreen platform has no browser to hand the page to.
    fixture::Window w;
    w.setEntry(QStringLiteral("1200"));
    QString message;
    const fixture::SheetTitleAnswer enter;
    QVERIFY(fixture::withModalBox(
        [&] { QTest::keyClick(w->memo_b, Qt::Key_P, Qt::ControlModifier); },
        [&](QMessageBox *box) {
            message = box->text();
            QCOMPARE(box->windowTitle(), QString::fromUtf8(mitoka::ApplicationTitle));
        },
        [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); }));
    QVERIFY(message.contains(QStringLiteral("ブラウザ")));
    QCOMPARE(fixture::Window::row(w->memo_b, 0), QStringLiteral("1200"));
}

void ReportCommandsTest::contextMenusOfferTheCommandsAfterTheirOwnItems()
{
    fixture::Window w;
    for (QPlainTextEdit *memo : {w->memo_b, w->Memo1, w->Memo2}) {
        QStringList texts;
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                memo->viewport()->mapToGlobal(QPoint(5, 5)));
        QVERIFY(fixture::withPopupMenu(
            [&] { QApplication::sendEvent(memo->viewport(), &event); },
            [&](QMenu *menu) {
                // The text, and the shortcut the menu shows beside it.
                for (QAction *action : menu->actions())
                    texts << action->text() +
                                 (action->shortcut().isEmpty() ||
                                          !action->isShortcutVisibleInContextMenu()
                                      ? QString()
                                      : QLatin1Char('\t') + action->shortcut().toString());
            }));

        QVERIFY2(texts.contains(QStringLiteral("金種表を印刷…\tCtrl+P")),
                 qPrintable(texts.join('|')));
        QVERIFY(texts.contains(QStringLiteral("封筒ごとの内訳をコピー\tCtrl+Shift+C")));
        QVERIFY(texts.contains(QStringLiteral("表を貼り付け\tCtrl+Shift+V")));
        QVERIFY(texts.contains(QStringLiteral("2000円札を使う")));
        QVERIFY(texts.contains(QStringLiteral("使う金種")));
        // The memo's own items come first, in Japanese.
        QVERIFY(texts.indexOf(QStringLiteral("金種表を印刷…\tCtrl+P")) > 1);
        QVERIFY(texts.join(QString()).contains(QStringLiteral("コピー")));
    }
}

void ReportCommandsTest::facesInUseChangeTheNextCalculation()
{
    fixture::Window w;
    QMenu menu;
    commandsOf(w).addItems(menu);
    QVERIFY(!item(menu, "face1")->isEnabled());
    QVERIFY(item(menu, "face1")->isChecked());
    QVERIFY(!item(menu, "use2000")->isChecked());
    // The faces' items say 円, as in mitoka.exe.
    QCOMPARE(item(menu, "face10000")->text(), QStringLiteral("10000円"));
    QCOMPARE(item(menu, "face1")->text(), QStringLiteral("1円"));

    const QString memo = QStringLiteral("7000\n6000\n35000\n");
    item(menu, "use2000")->trigger();
    w.setEntry(memo);
    w.click(w->B_B_calc);
    QCOMPARE(w.resultRows().join(QLatin1Char('\n')).toUtf8(),
             calc({QStringLiteral("--column"), QStringLiteral("--with-2000")}, memo.toUtf8())
                 .replace("\r\n", "\n"));

    QMenu again; // a menu opened later shows the options in force
    commandsOf(w).addItems(again);
    QVERIFY(item(again, "use2000")->isChecked());
    item(again, "face10000")->trigger();
    w.click(w->B_B_calc);
    QCOMPARE(w.resultRows().join(QLatin1Char('\n')).toUtf8(),
             calc({QStringLiteral("--column"), QStringLiteral("--with-2000"),
                   QStringLiteral("--without=10000")},
                  memo.toUtf8())
                 .replace("\r\n", "\n"));
}

void ReportCommandsTest::the2000RowGoesBackWhenTheNoteIsSwitchedOff()
{
    fixture::Window w;
    mitoka::ReportCommands &commands = commandsOf(w);
    commands.setFaceInUse(mitoka::TwoThousandNote, true);
    w.setEntry(QStringLiteral("2000"));
    w.click(w->B_B_calc);
    QCOMPARE(w.resultRows().at(3), QStringLiteral("2000"));

    commands.setFaceInUse(mitoka::TwoThousandNote, false);
    QCOMPARE(w.resultRows().at(3), QStringLiteral("000"));
    w.click(w->B_B_calc);
    const QStringList twoThousandNotes = {"",   "0000", "000", "000", "2000", "00",
                                          "00", "0",    "0",   "",    "",     "2000"};
    QCOMPARE(w.resultRows(), twoThousandNotes);
}

MITOKA_TEST_MAIN(ReportCommandsTest)
#include "report_commands_test.moc"
