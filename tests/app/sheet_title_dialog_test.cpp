// Ctrl+P asks for the sheet's title and date first: the page then is
// mitoka-calc's with --title and --date, the next dialog opens with the
// last ones, a date that is no day keeps the dialog open, and Escape
// prints nothing.
#include "window_fixture.h"

#include "calc_process.h"
#include "sheet_files.h"
#include "sheet_title_answer.h"

#include <sheet_title.h>

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace {

const QString Memo = QStringLiteral("山田\n1200\n佐藤\n700*3\n300+200\n-500\n");

// Receives the address the window hands to the desktop's browser.
class Browser : public QObject {
    Q_OBJECT
public:
    int opened = 0;
    QByteArray page;
public slots:
    void open(const QUrl &address)
    {
        ++opened;
        QFile file(address.toLocalFile());
        if (file.open(QIODevice::ReadOnly))
            page = file.readAll();
    }
};

QByteArray sheetOf(const QString &title, const QString &date = {})
{
    QStringList arguments = {QStringLiteral("--sheet"), QStringLiteral("--title=") + title};
    if (!date.isEmpty())
        arguments << QStringLiteral("--date=") + date;
    return fixture::calc(arguments, Memo.toUtf8());
}

} // namespace

class SheetTitleDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_browser, "open");
        m_browser.opened = 0;
        m_browser.page.clear();
        mitoka::frontend::rememberSheetTitleFields({});
    }
    void cleanup()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        mitoka::sheets::removeOwn(std::chrono::seconds(0));
        mitoka::frontend::rememberSheetTitleFields({});
    }
    void theTitleAndDateTypedHeadTheSheetOfMitokaCalc();
    void theNextDialogOpensWithTheLastOnes();
    void aDateThatIsNoDayKeepsTheDialogOpen();
    void escapePrintsNothing();

private:
    void print(fixture::Window &w) const
    {
        // The offscreen platform gives the window no activation back when
        // a dialog closes, as a desktop's window manager does.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QTest::keyClick(w->memo_b, Qt::Key_P, Qt::ControlModifier);
    }
    Browser m_browser;
};

void SheetTitleDialogTest::theTitleAndDateTypedHeadTheSheetOfMitokaCalc()
{
    struct Case {
        QString title;
        QString date;
    };
    const Case cases[] = {
        {QStringLiteral("12月分 給与"), QStringLiteral("2026-12-25")},
        {QStringLiteral("<script>alert(1)</script> & \u202E逆"), QString()},
        {QString(500, QChar(u'長')), QStringLiteral("2024-02-29")},
    };
    for (const Case &c : cases) {
        fixture::Window w;
        w.setEntry(Memo);
        const fixture::SheetTitleAnswer answer(c.title, c.date);
        m_browser.opened = 0;
        print(w);
        QCOMPARE(answer.answered, 1);
        QCOMPARE(m_browser.opened, 1);
        QCOMPARE(m_browser.page, sheetOf(c.title, c.date));
        QVERIFY(m_browser.page.contains("金種表"));
    }
}

void SheetTitleDialogTest::theNextDialogOpensWithTheLastOnes()
{
    fixture::Window w;
    w.setEntry(Memo);
    const QString title = QStringLiteral("12月分 給与");
    {
        const fixture::SheetTitleAnswer answer(title, QStringLiteral("2026-12-25"));
        print(w);
        QCOMPARE(answer.shownTitle, QString());
        QCOMPARE(answer.shownDate, QString());
    }
    // Enter alone prints the same heading again.
    const fixture::SheetTitleAnswer enter;
    print(w);
    QCOMPARE(enter.answered, 1);
    QCOMPARE(enter.shownTitle, title);
    QCOMPARE(enter.shownDate, QStringLiteral("2026-12-25"));
    QCOMPARE(m_browser.opened, 2);
    QCOMPARE(m_browser.page, sheetOf(title, QStringLiteral("2026-12-25")));
    // A new window of the same run opens with them too.
    fixture::Window other;
    other.setEntry(Memo);
    const fixture::SheetTitleAnswer again;
    print(other);
    QCOMPARE(again.shownTitle, title);
}

void SheetTitleDialogTest::aDateThatIsNoDayKeepsTheDialogOpen()
{
    fixture::Window w;
    w.setEntry(Memo);
    const QString title = QStringLiteral("12月分");
    {
        const fixture::SheetTitleAnswer answer(title, QStringLiteral("2026-02-30"));
        print(w);
        QVERIFY(answer.stayedOpen);
        QCOMPARE(answer.error, QString::fromUtf8(mitoka::frontend::BadSheetDateText));
        QCOMPARE(answer.keptTitle, title);
        QCOMPARE(answer.keptDate, QStringLiteral("2026-02-30"));
    }
    QCOMPARE(m_browser.opened, 0);
    // Nothing printed, nothing remembered, the memo as it was.
    QCOMPARE(QString::fromStdString(mitoka::frontend::lastSheetTitleFields().title), QString());
    QCOMPARE(w->memo_b->toPlainText(), Memo);
}

void SheetTitleDialogTest::escapePrintsNothing()
{
    fixture::Window w;
    w.setEntry(Memo);
    {
        const fixture::SheetTitleAnswer answer(QStringLiteral("表題"), QString(), Qt::Key_Escape);
        print(w);
        QCOMPARE(answer.answered, 1);
        QVERIFY(!answer.stayedOpen);
    }
    QCOMPARE(m_browser.opened, 0);
    // Not even 計算 ran: the sum is not joined.
    QCOMPARE(w->memo_b->toPlainText(), Memo);
}

MITOKA_TEST_MAIN(SheetTitleDialogTest)
#include "sheet_title_dialog_test.moc"
