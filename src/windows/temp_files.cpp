/*
 * Writes bytes into new files that only the current user is let at, and deletes them later. A
 * write finds the temporary folder, builds the access rules from the process's user, then tries
 * random names until one can be created. A path enters m_paths only once its file is complete, and
 * deleteAll, which the destructor also runs, works through that list.
 */
#include "temp_files.h"

#include <windows.h>

#include <bcrypt.h>
#include <sddl.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace mitoka::windows {
namespace {

constexpr char WriteFailed[] = "金種表を一時ファイルに書き込めませんでした。";

// 128 bits from the system's cryptographic generator, in hex: a name no
// other program can guess to plant a file or a link in its place.
std::wstring randomName()
{
    std::array<std::uint8_t, 16> bytes{};
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes.data(), ULONG(bytes.size()),
                                        BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        throw std::runtime_error(WriteFailed);
    constexpr wchar_t Digits[] = L"0123456789abcdef";
    std::wstring name;
    for (const std::uint8_t byte : bytes) {
        // The high half comes first: 0xa7 gives "a7", so 16 bytes make 32 digits.
        name += Digits[byte >> 4];
        name += Digits[byte & 15];
    }
    return name;
}

std::wstring temporaryFolder()
{
    std::wstring folder(MAX_PATH + 1, L'\0');
    DWORD length = GetTempPathW(DWORD(folder.size()), folder.data());
    // A return above the buffer's size is the size needed, with the ending null; on success it is
    // the length without it. The check after this also catches a path that grew between the two
    // calls.
    if (length > folder.size()) {
        folder.resize(length);
        length = GetTempPathW(DWORD(folder.size()), folder.data());
    }
    if (length == 0 || length > folder.size())
        throw std::runtime_error(WriteFailed);
    folder.resize(length);
    return folder;
}

// A security descriptor that lets the user who runs the program at the
// file and no one else: one entry for that user, none inherited from the
// folder.
class UserOnly {
public:
    UserOnly()
    {
        const std::wstring rules = L"D:P(A;;FA;;;" + userSid() + L")";
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(rules.c_str(), SDDL_REVISION_1,
                                                                  &m_descriptor, nullptr))
            throw std::runtime_error(WriteFailed);
        // The attributes point at the descriptor, so this object has to outlive the CreateFileW
        // calls that use them.
        m_attributes = {sizeof m_attributes, m_descriptor, FALSE};
    }
    ~UserOnly() { LocalFree(m_descriptor); }
    UserOnly(const UserOnly &) = delete;
    UserOnly &operator=(const UserOnly &) = delete;

    SECURITY_ATTRIBUTES *attributes() { return &m_attributes; }

private:
    static std::wstring userSid()
    {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
            throw std::runtime_error(WriteFailed);
        DWORD size = 0;
        // This call is expected to fail: with no buffer it only reports the size needed.
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::vector<std::byte> user(size);
        const bool known = GetTokenInformation(token, TokenUser, user.data(), size, &size);
        CloseHandle(token);
        wchar_t *text = nullptr;
        if (!known ||
            !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER *>(user.data())->User.Sid, &text))
            throw std::runtime_error(WriteFailed);
        std::wstring sid(text);
        LocalFree(text);
        return sid;
    }

    PSECURITY_DESCRIPTOR m_descriptor = nullptr;
    SECURITY_ATTRIBUTES m_attributes{};
};

bool writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        // WriteFile counts in a DWORD, so longer data goes in pieces of at most 1 GiB.
        const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        // A write that succeeds with nothing written would otherwise repeat for ever.
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

} // namespace

TemporaryFiles::~TemporaryFiles()
{
    deleteAll();
}

std::wstring TemporaryFiles::write(std::string_view bytes, std::wstring_view extension)
{
    const std::wstring folder = temporaryFolder();
    UserOnly security;
    // A name taken already (by chance, or planted) is passed over for a
    // fresh one; a folder where nothing can be created fails at once.
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::wstring path = folder + L"mitoka-" + randomName() + std::wstring(extension);
        // CREATE_NEW fails on a name in use, and share mode 0 keeps others from opening the file
        // until it is closed.
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, security.attributes(), CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS)
                continue;
            throw std::runtime_error(WriteFailed);
        }
        const bool written = writeAll(file, bytes);
        // Closed before either outcome: with share mode 0 the file can be neither deleted nor read
        // by another program while this handle is open.
        const bool closed = CloseHandle(file);
        if (!written || !closed) {
            DeleteFileW(path.c_str());
            throw std::runtime_error(WriteFailed);
        }
        m_paths.push_back(path);
        return path;
    }
    throw std::runtime_error(WriteFailed);
}

void TemporaryFiles::deleteAll()
{
    std::vector<std::wstring> kept;
    for (const std::wstring &path : m_paths) {
        // A file already gone counts as deleted; one that cannot be deleted stays listed, so a
        // later call tries it again.
        if (!DeleteFileW(path.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND)
            kept.push_back(path);
    }
    m_paths = std::move(kept);
}

} // namespace mitoka::windows
