#include "temp_files.h"

#include <windows.h>

#include <bcrypt.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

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
        name += Digits[byte >> 4];
        name += Digits[byte & 15];
    }
    return name;
}

std::wstring temporaryFolder()
{
    std::wstring folder(MAX_PATH + 1, L'\0');
    DWORD length = GetTempPathW(DWORD(folder.size()), folder.data());
    if (length > folder.size()) {
        folder.resize(length);
        length = GetTempPathW(DWORD(folder.size()), folder.data());
    }
    if (length == 0 || length > folder.size())
        throw std::runtime_error(WriteFailed);
    folder.resize(length);
    return folder;
}

bool writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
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
    // A name taken already (by chance, or planted) is passed over for a
    // fresh one; a folder where nothing can be created fails at once.
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::wstring path = folder + L"mitoka-" + randomName() + std::wstring(extension);
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS)
                continue;
            throw std::runtime_error(WriteFailed);
        }
        const bool written = writeAll(file, bytes);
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
        if (!DeleteFileW(path.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND)
            kept.push_back(path);
    }
    m_paths = std::move(kept);
}

} // namespace mitoka::windows
