// The sheets handed to the browser: files "mitoka-sheet-XXXXXX.html" in the
// temporary folder, new and readable by the user alone. The program that
// wrote a sheet holds a shared lock (flock) on it while it runs; the kernel
// drops the lock when the program ends in any way (a crash, SIGKILL), so a
// later start can tell the sheets of a running copy from those left behind.
#pragma once

#include <QString>

#include <chrono>
#include <optional>
#include <string_view>

namespace mitoka::sheets {

// Writes `page` into a new sheet file and returns its path; on failure
// returns nothing and sets `error`, leaving no file behind.
std::optional<QString> write(std::string_view page, QString &error);

// Deletes the sheets this run wrote, except those written less than
// frontend::SheetOpeningTime ago, which the browser may not have opened
// yet: their lock is released and the next start deletes them. Called as
// the program quits (normally, on a signal or at the end of the session)
// and again at exit; a second call finds nothing left to do.
void removeOwn();
// The same, keeping only the sheets younger than `keepYoungerThan`.
void removeOwn(std::chrono::seconds keepYoungerThan);

// Deletes the sheets in `folder` that no running copy holds: files of the
// sheet name pattern, regular (not links), owned by the user, unlocked and
// at least frontend::SheetOpeningTime old. Returns how many it deleted.
int removeStale(const QString &folder);

} // namespace mitoka::sheets
