// Private temporary files that another program reads after they are written
// (a page handed to the browser): each is a new file with an unpredictable
// name in the user's temporary folder. While the owner lives it holds each
// file open without sharing deletion, so no other program (another copy's
// clean-up among them) can delete it; Windows closes that handle however the
// program ends, a killed process included. The owner deletes its files when
// it goes, except those younger than the time it was given to keep them (a
// browser may still be starting to open them): those, and the files of a
// killed process, the next start's clean-up deletes.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace mitoka::windows {

class TemporaryFiles {
public:
    // Files younger than `keepYoungerThan` outlive the owner.
    explicit TemporaryFiles(std::chrono::seconds keepYoungerThan = std::chrono::seconds(0))
        : m_keepYoungerThan(keepYoungerThan)
    {
    }
    ~TemporaryFiles();
    TemporaryFiles(const TemporaryFiles &) = delete;
    TemporaryFiles &operator=(const TemporaryFiles &) = delete;

    // Writes `bytes` into a new file named "mitoka-<32 random hex digits>"
    // + `extension` in the user's temporary folder and returns its path.
    // The file is created new (an existing file or link of that name is
    // never opened), and only the user who runs the program may open it.
    // Throws std::runtime_error (a Japanese UTF-8 message) when the file
    // cannot be created or written; nothing is left behind then.
    std::wstring write(std::string_view bytes, std::wstring_view extension);

    // The files written and not yet deleted.
    std::vector<std::wstring> paths() const;

    // Deletes every file written, except those younger than the owner keeps
    // (they are left in place and forgotten); a file another program still
    // holds open stays, and a later call tries it again.
    void deleteAll();

    // At start-up: deletes the files of the name pattern of `write` with
    // `extension` in the user's temporary folder that are at least
    // `olderThan` old and that no running owner holds (regular files only,
    // no folders or links). The folder is the user's own, and the files only
    // their user may open. Returns how many it deleted.
    static int deleteStale(std::wstring_view extension, std::chrono::seconds olderThan);

private:
    struct File {
        std::wstring path;
        HANDLE holder;     // open without FILE_SHARE_DELETE while the owner lives
        ULONGLONG written; // GetTickCount64
    };
    std::chrono::seconds m_keepYoungerThan;
    std::vector<File> m_files;
};

} // namespace mitoka::windows
