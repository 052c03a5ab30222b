#include "sheet_files.h"

#include <window_reports.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mitoka::sheets {
namespace {

constexpr char NamePrefix[] = "mitoka-sheet-";
constexpr char NameSuffix[] = ".html";
constexpr char WriteFailed[] = "金種表を一時ファイルに書き込めませんでした。";

using Clock = std::chrono::steady_clock;

struct Sheet {
    std::string path;
    int descriptor;
    Clock::time_point written;
};

// The sheets of this run, each open and locked. The one instance is
// destroyed at exit(), which also covers the end Qt gives the program when
// its X server goes away.
class OwnSheets {
public:
    ~OwnSheets() { remove(frontend::SheetOpeningTime); }

    void add(Sheet sheet)
    {
        const std::lock_guard lock(m_mutex);
        m_sheets.push_back(std::move(sheet));
    }

    void remove(std::chrono::seconds keepYoungerThan)
    {
        const std::lock_guard lock(m_mutex);
        const Clock::time_point now = Clock::now();
        for (const Sheet &sheet : m_sheets) {
            if (now - sheet.written >= keepYoungerThan)
                ::unlink(sheet.path.c_str());
            ::close(sheet.descriptor);
        }
        m_sheets.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<Sheet> m_sheets;
};

OwnSheets &ownSheets()
{
    static OwnSheets sheets;
    return sheets;
}

bool writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

QString failure(int errorNumber)
{
    return QString::fromUtf8(WriteFailed) + QLatin1Char('\n') +
           QString::fromLocal8Bit(std::strerror(errorNumber));
}

// Whether the sheet at `path` (checked to be the user's own regular file,
// old enough) is held by no running copy: a lock of our own on it is then
// granted at once.
bool heldByNoOne(const std::string &path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool free = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    ::close(descriptor);
    return free;
}

} // namespace

std::optional<QString> write(std::string_view page, QString &error)
{
    // Qt gives no folder when TMPDIR names one that does not exist.
    const QString folder = QDir::tempPath();
    if (folder.isEmpty()) {
        error = failure(ENOENT);
        return std::nullopt;
    }
    // mkostemps makes an unpredictable name, creates the file anew (never
    // one that exists, nor through a link) and lets only the user open it.
    QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(NamePrefix) +
                                        QStringLiteral("XXXXXX") + QLatin1String(NameSuffix));
    const int descriptor = ::mkostemps(path.data(), int(std::strlen(NameSuffix)), O_CLOEXEC);
    if (descriptor < 0) {
        error = failure(errno);
        return std::nullopt;
    }
    if (!writeAll(descriptor, page)) {
        const int errorNumber = errno;
        ::unlink(path.constData());
        ::close(descriptor);
        error = failure(errorNumber);
        return std::nullopt;
    }
    // The lock says "a running copy holds this sheet" to any later start;
    // the descriptor is closed on exec, so the browser never inherits it.
    ::flock(descriptor, LOCK_SH);
    ownSheets().add({path.toStdString(), descriptor, Clock::now()});
    return QFile::decodeName(path);
}

void removeOwn()
{
    ownSheets().remove(frontend::SheetOpeningTime);
}

void removeOwn(std::chrono::seconds keepYoungerThan)
{
    ownSheets().remove(keepYoungerThan);
}

int removeStale(const QString &folder)
{
    static const QRegularExpression Name(QStringLiteral("^mitoka-sheet-[A-Za-z0-9]{6}\\.html$"));
    const auto oldest = std::chrono::system_clock::now() - frontend::SheetOpeningTime;
    int removed = 0;
    const QDir directory(folder);
    for (const QString &name : directory.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!Name.match(name).hasMatch())
            continue;
        const std::string path = QFile::encodeName(directory.filePath(name)).toStdString();
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::getuid())
            continue;
        const auto modified = std::chrono::system_clock::from_time_t(info.st_mtime);
        if (modified > oldest || !heldByNoOne(path))
            continue;
        if (::unlink(path.c_str()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace mitoka::sheets
