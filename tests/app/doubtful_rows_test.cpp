// The rows of the last 計算 that look like money but were not counted as
// written, in the Qt window: underlined in the entry memo until it changes,
// listed by 「数えていない行…」 exactly as mitoka-calc --json lists them, and
// the row chosen there gets the caret.
#include "window_fixture.h"

#include "doubtful_rows_view.h"
#include "report_commands.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QMenu>
#include <QProcess>

namespace {

// Rows of every kind that counts nothing, or not as written, among rows
// that count.
const QString Memo = QStringLiteral("田中 一郎\n35000*1 田中 一郎\n1,200\n1200円\n田中\t1200\n"
                                    "12345678901\n1000+2000+3000\n300+200\n700円が3人\n");

QJsonArray calcDoubtful(const QString &memo)
{
    QProcess process;
    process.start(QStringLiteral(MITOKA_CALC_PATH), {QStringLiteral("--json")});
    process.write(memo.toUtf8());
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object()[u"doubtful"].toArray();
}

// What mitoka-calc --json lists, as the window's list writes each row:
// "N行目: text — reason", a tab shown as a space.
QStringList expectedLines(const QString &memo)
{
    QStringList lines;
    for (const QJsonValue &value : calcDoubtful(memo)) {
        const QJsonObject row = value.toObject();
        lines << QStringLiteral("%1行目: %2 — %3")
                     .arg(row[u"row"].toInteger())
                     .arg(row[u"text"].toString().replace(QLatin1Char('\t'), QLatin1Char(' ')),
                          row[u"reason"].toString());
    }
    return lines;
}

mitoka::DoubtfulRowsView &viewOf(fixture::Window &w)
{
    return *w->findChild<mitoka::DoubtfulRowsView *>();
}

// The texts of the memo's underlined stretches.
QStringList marked(QPlainTextEdit *memo)
{
    QStringList texts;
    for (const QTextEdit::ExtraSelection &mark : memo->extraSelections()) {
        if (mark.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
            texts << mark.cursor.selectedText();
    }
    return texts;
}

// Opens the list and lets `use` work on it; closes it unless `use` did.
bool withList(mitoka::DoubtfulRowsView &view,
              const std::function<void(QDialog *, QListWidget *)> &use)
{
    return fixture::withModal<QDialog>(
        [&] { view.showList(); },
        [&](QDialog *dialog) {
            use(dialog, dialog->findChild<QListWidget *>(QStringLiteral("doubtfulRows")));
        },
        [](QDialog *dialog) {
            if (dialog->isVisible())
                dialog->done(QDialog::Rejected);
        });
}

} // namespace

class DoubtfulRowsTest : public QObject {
    Q_OBJECT

private slots:
    void theListIsWhatMitokaCalcListsAndTheChosenRowGetsTheCaret();
    void theRowsAreUnderlinedUntilTheMemoChanges();
    void theMenusEndWithTheCommand();
    void withNoneTheCommandSaysSo();
    void aMemoThatGotShorterPutsTheCaretOnItsLastRow();
};

void DoubtfulRowsTest::theListIsWhatMitokaCalcListsAndTheChosenRowGetsTheCaret()
{
    fixture::Window w;
    w.setEntry(Memo);
    w.click(w->B_B_calc);
    const QStringList expected = expectedLines(Memo);
    QCOMPARE(expected.size(), 6);
    QStringList shown;
    QVERIFY(withList(viewOf(w), [&](QDialog *dialog, QListWidget *list) {
        QVERIFY(list);
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        QVERIFY(dialog->findChildren<QLabel *>().first()->text().contains(QStringLiteral("6 行")));
        // The fifth: "1000+2000+3000", which 計算 rewrote to 3000.
        list->setCurrentRow(4);
        QTest::keyClick(list, Qt::Key_Return);
    }));
    QCOMPARE(shown, expected);
    QTRY_COMPARE(QApplication::focusWidget(), w->memo_b);
    const QTextCursor caret = w->memo_b->textCursor();
    QCOMPARE(caret.blockNumber(), 6);
    QCOMPARE(caret.positionInBlock(), 0);
    QCOMPARE(caret.block().text(), QStringLiteral("3000"));
}

void DoubtfulRowsTest::theRowsAreUnderlinedUntilTheMemoChanges()
{
    fixture::Window w;
    w.setEntry(Memo);
    w.click(w->B_B_calc);
    QCOMPARE(marked(w->memo_b),
             QStringList({"1,200", "1200円", "田中\t1200", "12345678901", "3000", "700円が3人"}));
    QTest::keyClick(w->memo_b, Qt::Key_A);
    QVERIFY(marked(w->memo_b).isEmpty());
    // A memo where every row counts as written: nothing to mark.
    w.setEntry(QStringLiteral("1200\n700*3\n"));
    w.click(w->B_B_calc);
    QVERIFY(marked(w->memo_b).isEmpty());
}

void DoubtfulRowsTest::theMenusEndWithTheCommand()
{
    fixture::Window w;
    QMenu menu;
    w->findChild<mitoka::ReportCommands *>()->addItems(menu);
    QAction *last = menu.actions().last();
    QCOMPARE(last->objectName(), QStringLiteral("doubtfulRows"));
    QCOMPARE(last->text(), QStringLiteral("数えていない行…"));
    w.setEntry(QStringLiteral("1,200\n"));
    w.click(w->B_B_calc);
    QVERIFY(withList(viewOf(w), [&](QDialog *, QListWidget *list) { QCOMPARE(list->count(), 1); }));
}

void DoubtfulRowsTest::withNoneTheCommandSaysSo()
{
    fixture::Window w;
    w.setEntry(QStringLiteral("1200\n"));
    w.click(w->B_B_calc);
    QString message;
    QVERIFY(fixture::withModalBox([&] { viewOf(w).showList(); },
                                  [&](QMessageBox *box) { message = box->text(); },
                                  [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); }));
    QCOMPARE(message, QStringLiteral("数えていない行はありません。"));
}

void DoubtfulRowsTest::aMemoThatGotShorterPutsTheCaretOnItsLastRow()
{
    fixture::Window w;
    w.setEntry(QStringLiteral("1200\n1200\n1,200\n"));
    w.click(w->B_B_calc);
    w.setEntry(QStringLiteral("1200\n9"));
    viewOf(w).moveCaretTo(2);
    QCOMPARE(w->memo_b->textCursor().blockNumber(), 1);
    QCOMPARE(w->memo_b->textCursor().positionInBlock(), 0);
}

MITOKA_TEST_MAIN(DoubtfulRowsTest)
#include "doubtful_rows_test.moc"
