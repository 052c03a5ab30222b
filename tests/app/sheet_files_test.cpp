// The sheets handed to the browser: each a new private file, locked while
// this run holds it; the run deletes its own once a browser has had time to
// open them, and a start deletes exactly the sheets that nobody holds.
#include "window_fixture.h"

#include "sheet_files.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

using std::chrono::seconds;

// Whether a lock like the start-up clean-up's is refused: someone holds it.
bool isHeld(const QString &path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (descriptor < 0)
        return false;
    const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    ::close(descriptor);
    return held;
}

// Makes `path` look written a minute ago, as a sheet left by an earlier run.
void age(const QString &path)
{
    const timeval times[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
    QCOMPARE(::lutimes(QFile::encodeName(path).constData(), times), 0);
}

void writeFile(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<p>old</p>");
}

// Points TMPDIR at `folder` for one test.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const QString &folder) : m_saved(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolder() { qputenv("TMPDIR", m_saved); }

private:
    QByteArray m_saved;
};

} // namespace

class SheetFilesTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { mitoka::sheets::removeOwn(seconds(0)); }
    void writesANewPrivateLockedFile();
    void ownSheetsGoOnceABrowserHasHadTimeToOpenThem();
    void startUpRemovesOnlyTheSheetsNobodyHolds();
    void aFolderWhereNothingCanBeWrittenGivesAnErrorAndNoFile();
};

void SheetFilesTest::writesANewPrivateLockedFile()
{
    QTemporaryDir folder;
    const TemporaryFolder temporary(folder.path());
    QString error;
    const std::optional<QString> first = mitoka::sheets::write("<p>金種</p>\r\n", error);
    const std::optional<QString> second = mitoka::sheets::write("<p>2</p>", error);
    QVERIFY(first && second);
    QVERIFY(*first != *second);
    for (const QString &path : {*first, *second}) {
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(folder.path()).absolutePath());
        QVERIFY2(QRegularExpression(QStringLiteral("^mitoka-sheet-[A-Za-z0-9]{6}\\.html$"))
                     .match(QFileInfo(path).fileName())
                     .hasMatch(),
                 qPrintable(path));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0600u);
        QVERIFY(isHeld(path));
    }
    QFile page(*first);
    QVERIFY(page.open(QIODevice::ReadOnly));
    QCOMPARE(page.readAll(), QByteArray("<p>金種</p>\r\n"));
    // A copy of the program that starts now leaves them alone.
    age(*first);
    QCOMPARE(mitoka::sheets::removeStale(folder.path()), 0);
    QVERIFY(QFile::exists(*first));
}

void SheetFilesTest::ownSheetsGoOnceABrowserHasHadTimeToOpenThem()
{
    QTemporaryDir folder;
    const TemporaryFolder temporary(folder.path());
    QString error;
    const std::optional<QString> sheet = mitoka::sheets::write("<p>1</p>", error);
    QVERIFY(sheet);
    // Young: left in place, and no longer held, for the next start.
    mitoka::sheets::removeOwn();
    QVERIFY(QFile::exists(*sheet));
    QVERIFY(!isHeld(*sheet));
    age(*sheet);
    QCOMPARE(mitoka::sheets::removeStale(folder.path()), 1);
    QVERIFY(!QFile::exists(*sheet));

    // Old enough: deleted by the run itself.
    const std::optional<QString> opened = mitoka::sheets::write("<p>2</p>", error);
    QVERIFY(opened);
    mitoka::sheets::removeOwn(seconds(0));
    QVERIFY(!QFile::exists(*opened));
}

void SheetFilesTest::startUpRemovesOnlyTheSheetsNobodyHolds()
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    QTemporaryDir elsewhere;
    const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("target.html"));
    writeFile(target);

    struct Entry {
        const char *name;
        bool removed;
    };
    const Entry entries[] = {
        {"mitoka-sheet-Ab3dE9.html", true},  // left by a run that is gone
        {"mitoka-sheet-young1.html", false}, // a browser may still be opening it
        {"mitoka-sheet-held01.html", false}, // a running copy holds it
        {"mitoka-sheet-link01.html", false}, // a link, to a file elsewhere
        {"mitoka-sheet-dir001.html", false}, // a folder
        {"mitoka-sheet-Ab3.html", false},    // another name
        {"mitoka-sheet-Ab3dE9.htm", false},  // another name
        {"mitoka-0123456789abcdef0123456789abcdef.html", false}, // mitoka.exe's
        {"notes.html", false},
    };
    for (const Entry &entry : entries) {
        const QString path = dir.filePath(QLatin1String(entry.name));
        if (QByteArray(entry.name).contains("link"))
            QVERIFY(QFile::link(target, path));
        else if (QByteArray(entry.name).contains("dir"))
            QVERIFY(dir.mkdir(QLatin1String(entry.name)));
        else
            writeFile(path);
        if (!QByteArray(entry.name).contains("young"))
            age(path);
    }
    const int held = ::open(
        QFile::encodeName(dir.filePath(QStringLiteral("mitoka-sheet-held01.html"))).constData(),
        O_RDONLY);
    QVERIFY(held >= 0);
    QCOMPARE(::flock(held, LOCK_SH), 0);
    // Another user's sheet, where the test may give one away.
    const QString others = dir.filePath(QStringLiteral("mitoka-sheet-other1.html"));
    const bool canGiveAway = ::geteuid() == 0;
    if (canGiveAway) {
        writeFile(others);
        age(others);
        QCOMPARE(::chown(QFile::encodeName(others).constData(), 65534, 65534), 0);
    }

    QCOMPARE(mitoka::sheets::removeStale(folder.path()), 1);
    for (const Entry &entry : entries) {
        const QFileInfo info(dir.filePath(QLatin1String(entry.name)));
        QVERIFY2(info.exists() || info.isSymLink() ? !entry.removed : entry.removed, entry.name);
    }
    QVERIFY(QFile::exists(target));
    if (canGiveAway)
        QVERIFY(QFile::exists(others));
    ::close(held);
    // Once its holder is gone, the held sheet goes too.
    QCOMPARE(mitoka::sheets::removeStale(folder.path()), 1);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("mitoka-sheet-held01.html"))));
}

void SheetFilesTest::aFolderWhereNothingCanBeWrittenGivesAnErrorAndNoFile()
{
    QTemporaryDir folder;
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("missing"));
    const TemporaryFolder temporary(missing);
    QString error;
    QVERIFY(!mitoka::sheets::write("<p>1</p>", error));
    QVERIFY2(error.startsWith(QStringLiteral("金種表を一時ファイルに書き込めませんでした。")),
             qPrintable(error));
    QVERIFY(!QFileInfo::exists(missing));
}

MITOKA_TEST_MAIN(SheetFilesTest)
#include "sheet_files_test.moc"
