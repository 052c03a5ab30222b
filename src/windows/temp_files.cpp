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
constexpr wchar_t NamePrefix[] = L"mitoka-";
constexpr std::size_t RandomDigits = 32;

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

// Whether `name` is "mitoka-<32 hex digits>" + `extension`, as write makes
// them.
bool isOwnName(std::wstring_view name, std::wstring_view extension)
{
    const std::wstring_view prefix(NamePrefix);
    if (name.size() != prefix.size() + RandomDigits + extension.size() ||
        !name.starts_with(prefix) || !name.ends_with(extension))
        return false;
    const std::wstring_view digits = name.substr(prefix.size(), RandomDigits);
    return std::all_of(digits.begin(), digits.end(), [](wchar_t c) {
        return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f');
    });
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
        std::wstring path = folder + NamePrefix + randomName() + std::wstring(extension);
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, security.attributes(), CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS)
                continue;
            throw std::runtime_error(WriteFailed);
        }
        const bool written = writeAll(file, bytes);
        const bool closed = CloseHandle(file);
        // The holder shares reading and writing, so a browser opens the
        // file as it likes, but not deletion. (Windows records a handle's
        // sharing only when it has access to the data: it reads.)
        HANDLE holder = written && closed ? CreateFileW(path.c_str(), GENERIC_READ,
                                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                        OPEN_EXISTING, 0, nullptr)
                                          : INVALID_HANDLE_VALUE;
        if (holder == INVALID_HANDLE_VALUE) {
            DeleteFileW(path.c_str());
            throw std::runtime_error(WriteFailed);
        }
        m_files.push_back({path, holder, GetTickCount64()});
        return path;
    }
    throw std::runtime_error(WriteFailed);
}

std::vector<std::wstring> TemporaryFiles::paths() const
{
    std::vector<std::wstring> paths;
    for (const File &file : m_files)
        paths.push_back(file.path);
    return paths;
}

void TemporaryFiles::deleteAll()
{
    const ULONGLONG now = GetTickCount64();
    const auto keep = ULONGLONG(std::chrono::milliseconds(m_keepYoungerThan).count());
    std::vector<File> kept;
    for (File &file : m_files) {
        if (file.holder != INVALID_HANDLE_VALUE) {
            CloseHandle(file.holder);
            file.holder = INVALID_HANDLE_VALUE;
        }
        if (now - file.written < keep)
            continue; // left for the next start
        if (!DeleteFileW(file.path.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND)
            kept.push_back(file);
    }
    m_files = std::move(kept);
}

int TemporaryFiles::deleteStale(std::wstring_view extension, std::chrono::seconds olderThan)
{
    const std::wstring folder = temporaryFolder();
    WIN32_FIND_DATAW found{};
    HANDLE search =
        FindFirstFileW((folder + NamePrefix + L"*" + std::wstring(extension)).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    FILETIME nowTime{};
    GetSystemTimeAsFileTime(&nowTime);
    const auto ticks = [](const FILETIME &time) {
        return ULONGLONG(time.dwHighDateTime) << 32 | time.dwLowDateTime;
    };
    // FILETIME counts 100-nanosecond steps.
    const ULONGLONG oldest = ticks(nowTime) - ULONGLONG(olderThan.count()) * 10'000'000;
    int deleted = 0;
    do {
        const std::wstring_view name(found.cFileName);
        if (!isOwnName(name, extension) ||
            (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) !=
                0 ||
            ticks(found.ftLastWriteTime) > oldest)
            continue;
        // A running owner's holder refuses the deletion.
        if (DeleteFileW((folder + std::wstring(name)).c_str()))
            ++deleted;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return deleted;
}

} // namespace mitoka::windows
