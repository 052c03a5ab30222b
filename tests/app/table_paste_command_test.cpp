// 表を貼り付け (Ctrl+Shift+V): a spreadsheet's table on the clipboard goes
// into the entry memo as the rows of `mitoka-calc --table --rows`, at the
// caret in place of the selection, as one undo step, and 計算 then gives
// the column of `mitoka-calc --table --column`. A clipboard without a table
// changes nothing and gets a message box.
#include "window_fixture.h"

#include "calc_process.h"
#include "report_commands.h"

#include <table_paste.h>

#include <QMenu>

namespace {

// Cells as LibreOffice Calc puts them on the clipboard: a header, amounts
// as formatted, a count column, negatives and a record without an amount.
const QString Table = QStringLiteral("氏名\t支給額\t人数\r\n"
                                     "田中 一郎\t¥35,000\t1\r\n"
                                     "佐藤\t1,200円\t3\r\n"
                                     "鈴木\t(500)\t1\r\n"
                                     "山田\t\t1\r\n"
                                     "高橋\t△1,000\t2\r\n");

QString convertedRows()
{
    QString rows = QString::fromUtf8(
        fixture::calc({QStringLiteral("--table"), QStringLiteral("--rows")}, Table.toUtf8()));
    if (rows.endsWith(QLatin1Char('\n')))
        rows.chop(1);
    return rows;
}

void setClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

void pasteTable(fixture::Window &w)
{
    QTest::keyClick(w->memo_b, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
}

void select(fixture::Window &w, int from, int to)
{
    QTextCursor cursor = w->memo_b->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    w->memo_b->setTextCursor(cursor);
}

} // namespace

class TablePasteCommandTest : public QObject {
    Q_OBJECT

private slots:
    void theRowsOfMitokaCalcGoInAtTheCaretAsOneUndoStep();
    void calculateGivesTheColumnOfMitokaCalcTable();
    void noTableChangesNothingAndSaysSo();
    void plainPasteStaysPlainAndTheMenuHasTheCommand();
};

void TablePasteCommandTest::theRowsOfMitokaCalcGoInAtTheCaretAsOneUndoStep()
{
    const QString rows = convertedRows();
    QVERIFY(rows.startsWith(QStringLiteral("氏名 支給額 人数\n35000*1 田中 一郎\n")));
    struct Case {
        const char *name;
        QString memo;
        int from, to; // the selection
        QString after;
    };
    const Case cases[] = {
        {"after the last row", QStringLiteral("1200\n"), 5, 5, QStringLiteral("1200\n") + rows},
        {"a whole row selected", QStringLiteral("a\nb\nc\n"), 2, 3,
         QStringLiteral("a\n") + rows + QStringLiteral("\nc\n")},
        {"inside a row: the rows on lines of their own", QStringLiteral("田中"), 1, 1,
         QStringLiteral("田\n") + rows + QStringLiteral("\n中")},
        {"an empty memo", QString(), 0, 0, rows},
    };
    for (const Case &c : cases) {
        fixture::Window w;
        w.setEntry(c.memo);
        setClipboard(Table);
        select(w, c.from, c.to);
        pasteTable(w);
        QVERIFY2(w->memo_b->toPlainText() == c.after,
                 qPrintable(QString::fromUtf8(c.name) + ": " + w->memo_b->toPlainText()));
        // One Ctrl+Z takes the whole table back.
        QTest::keyClick(w->memo_b, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY2(w->memo_b->toPlainText() == c.memo, c.name);
        QVERIFY2(!w->memo_b->document()->isUndoAvailable(), c.name);
    }
}

void TablePasteCommandTest::calculateGivesTheColumnOfMitokaCalcTable()
{
    // The memo counts its displayed lines: a converted row must not wrap
    // into a line that counts, as "山田" with its empty amount and count 1
    // did when cells were joined by tabs.
    const QString &table = Table;
    fixture::Window w;
    w.setEntry(QString());
    setClipboard(table);
    pasteTable(w);
    w.click(w->B_B_calc);
    const QByteArray column =
        fixture::calc({QStringLiteral("--table"), QStringLiteral("--column")}, table.toUtf8());
    QCOMPARE(w.resultRows().join(QLatin1Char('\n')).toUtf8(),
             QByteArray(column).replace("\r\n", "\n"));
    // 35000 + 3600 - 500 - 2000: the amount column's sum.
    QCOMPARE(w.resultRows().at(11), QStringLiteral("36100"));
}

void TablePasteCommandTest::noTableChangesNothingAndSaysSo()
{
    for (const QString &clipboard : {QStringLiteral("1200\n700*3\n"), QStringLiteral("田中"),
                                     QStringLiteral("氏名\t金額\n田中\t\"1,200\n")}) {
        fixture::Window w;
        const QString memo = QStringLiteral("1200\n山田\n");
        w.setEntry(memo);
        setClipboard(clipboard);
        QString message;
        QVERIFY(fixture::withModalBox(
            [&] { pasteTable(w); },
            [&](QMessageBox *box) {
                message = box->text();
                QCOMPARE(box->windowTitle(), QString::fromUtf8(mitoka::ApplicationTitle));
                QCOMPARE(box->icon(), QMessageBox::Warning);
            },
            [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); }));
        if (clipboard.contains(QLatin1Char('"')))
            QCOMPARE(message, QString::fromStdString(mitoka::frontend::unreadableTableText(2)));
        else
            QCOMPARE(message, QString::fromUtf8(mitoka::frontend::NoTableText));
        QCOMPARE(w->memo_b->toPlainText(), memo);
        QVERIFY(!w->memo_b->document()->isUndoAvailable());
    }
}

void TablePasteCommandTest::plainPasteStaysPlainAndTheMenuHasTheCommand()
{
    fixture::Window w;
    w.setEntry(QString());
    setClipboard(Table);
    QTest::keyClick(w->memo_b, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->memo_b->toPlainText(), QString(Table).replace(QStringLiteral("\r\n"), "\n"));

    w.setEntry(QString());
    QMenu menu;
    w->findChild<mitoka::ReportCommands *>()->addItems(menu);
    auto *item = menu.findChild<QAction *>(QStringLiteral("pasteTable"));
    QVERIFY(item);
    QVERIFY(item->text().startsWith(QStringLiteral("表を貼り付け")));
    item->trigger();
    QCOMPARE(w->memo_b->toPlainText(), convertedRows());
}

MITOKA_TEST_MAIN(TablePasteCommandTest)
#include "table_paste_command_test.moc"
