// Private temporary files that another program reads after they are written
// (a page handed to the browser): each is a new file with an unpredictable
// name in the user's temporary folder, and every one is deleted when the
// owner goes, at the latest when the program ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mitoka::windows {

class TemporaryFiles {
public:
    TemporaryFiles() = default;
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
    const std::vector<std::wstring> &paths() const { return m_paths; }

    // Deletes every file written; a file another program still holds open
    // stays.
    void deleteAll();

private:
    std::vector<std::wstring> m_paths;
};

} // namespace mitoka::windows
