// The private temporary files of mitoka.exe's printed sheet, under Wine:
// each write makes a new file with an unpredictable name in the user's
// temporary folder holding exactly the bytes given, and every file goes
// when the owner does; a folder where nothing can be written gives an error
// and leaves nothing behind.
#include <temp_files.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

namespace {

using mitoka::windows::TemporaryFiles;

std::string contents(const std::wstring &path)
{
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

bool exists(const std::wstring &path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring temporaryFolder()
{
    wchar_t folder[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, folder);
    return folder;
}

// Points TMP somewhere else for one test.
class TemporaryFolderOverride {
public:
    explicit TemporaryFolderOverride(const wchar_t *folder)
    {
        wchar_t saved[MAX_PATH + 1] = {};
        if (GetEnvironmentVariableW(L"TMP", saved, MAX_PATH + 1) > 0)
            m_saved = saved;
        SetEnvironmentVariableW(L"TMP", folder);
    }
    ~TemporaryFolderOverride()
    {
        SetEnvironmentVariableW(L"TMP", m_saved ? m_saved->c_str() : nullptr);
    }

private:
    std::optional<std::wstring> m_saved;
};

TEST(TemporaryFiles, EachWriteIsANewFileWithARandomNameThatGoesWithTheOwner)
{
    const std::string page("<p>\xe9\x87\x91\xe7\xa8\xae</p>\r\n\0\xff", 21);
    std::wstring first;
    std::wstring second;
    {
        TemporaryFiles files;
        first = files.write(page, L".html");
        second = files.write(page, L".html");
        EXPECT_NE(first, second);
        for (const std::wstring &path : {first, second}) {
            EXPECT_EQ(path.substr(0, temporaryFolder().size()), temporaryFolder());
            const std::wstring name = path.substr(temporaryFolder().size());
            EXPECT_TRUE(std::regex_match(name, std::wregex(L"mitoka-[0-9a-f]{32}\\.html")));
            EXPECT_EQ(contents(path), page);
        }
        EXPECT_EQ(files.paths().size(), 2u);
    }
    EXPECT_FALSE(exists(first));
    EXPECT_FALSE(exists(second));
}

TEST(TemporaryFiles, AFileStillOpenElsewhereIsKeptForALaterDeletion)
{
    TemporaryFiles files;
    const std::wstring path = files.write("page", L".html");
    HANDLE reader = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    files.deleteAll();
    EXPECT_TRUE(exists(path));
    EXPECT_EQ(files.paths(), std::vector<std::wstring>{path});
    CloseHandle(reader);
    files.deleteAll();
    EXPECT_FALSE(exists(path));
    EXPECT_TRUE(files.paths().empty());
}

TEST(TemporaryFiles, AFolderThatCannotBeWrittenGivesAnErrorAndLeavesNothing)
{
    TemporaryFolderOverride missing(L"C:\\mitoka-no-such-folder\\");
    TemporaryFiles files;
    try {
        files.write("page", L".html");
        FAIL() << "the write succeeded";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "金種表を一時ファイルに書き込めませんでした。");
    }
    EXPECT_TRUE(files.paths().empty());
}

// A fresh temporary folder of the test's own, TMP pointing at it.
std::wstring newFolder()
{
    const std::wstring folder = temporaryFolder() + L"mitoka-test-" +
                                std::to_wstring(GetCurrentProcessId()) + L"-" +
                                std::to_wstring(GetTickCount64()) + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

class FreshTemporaryFolder {
public:
    FreshTemporaryFolder() : m_folder(newFolder()), m_override(m_folder.c_str()) {}
    ~FreshTemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(m_folder), ignored);
    }
    const std::wstring &path() const { return m_folder; }

private:
    std::wstring m_folder;
    TemporaryFolderOverride m_override;
};

TEST(TemporaryFiles, AFileYoungerThanTheOwnerKeepsOutlivesItForTheNextStart)
{
    const FreshTemporaryFolder folder;
    std::wstring path;
    {
        TemporaryFiles files(std::chrono::hours(1));
        path = files.write("page", L".html");
    }
    EXPECT_TRUE(exists(path));
    // Too young for a start that keeps the last hour's files; not for one
    // that keeps none.
    EXPECT_EQ(TemporaryFiles::deleteStale(L".html", std::chrono::hours(1)), 0);
    EXPECT_TRUE(exists(path));
    EXPECT_EQ(TemporaryFiles::deleteStale(L".html", std::chrono::seconds(0)), 1);
    EXPECT_FALSE(exists(path));
}

TEST(TemporaryFiles, AStartLeavesTheFilesOfARunningOwnerWhichABrowserCanStillRead)
{
    const FreshTemporaryFolder folder;
    TemporaryFiles owner;
    const std::wstring path = owner.write("<p>page</p>", L".html");
    EXPECT_EQ(TemporaryFiles::deleteStale(L".html", std::chrono::seconds(0)), 0);
    EXPECT_TRUE(exists(path));
    // A browser opens it as browsers do, and also with reading shared only.
    for (const DWORD share :
         {DWORD(FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE), DWORD(FILE_SHARE_READ)}) {
        HANDLE reader =
            CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(reader, INVALID_HANDLE_VALUE) << share;
        char text[32] = {};
        DWORD read = 0;
        EXPECT_TRUE(ReadFile(reader, text, sizeof text, &read, nullptr));
        EXPECT_EQ(std::string(text, read), "<p>page</p>");
        CloseHandle(reader);
    }
    owner.deleteAll();
    EXPECT_FALSE(exists(path));
}

TEST(TemporaryFiles, AStartDeletesOnlyFilesOfTheOwnersNamePattern)
{
    const FreshTemporaryFolder folder;
    const std::wstring hex = L"0123456789abcdef0123456789abcdef";
    const auto make = [&](const std::wstring &name) {
        std::ofstream(std::filesystem::path(folder.path() + name)) << "x";
    };
    make(L"mitoka-" + hex + L".html");           // stale: deleted
    make(L"mitoka-" + hex.substr(1) + L".html"); // 31 digits
    make(L"mitoka-" + hex + L"0.html");          // 33 digits
    make(L"mitoka-" + hex + L".txt");
    make(L"notes.html");
    const std::wstring folderName = L"mitoka-fedcba9876543210fedcba9876543210.html";
    ASSERT_TRUE(CreateDirectoryW((folder.path() + folderName).c_str(), nullptr));

    EXPECT_EQ(TemporaryFiles::deleteStale(L".html", std::chrono::seconds(0)), 1);
    EXPECT_FALSE(exists(folder.path() + L"mitoka-" + hex + L".html"));
    for (const std::wstring &kept :
         {L"mitoka-" + hex.substr(1) + L".html", L"mitoka-" + hex + L"0.html",
          L"mitoka-" + hex + L".txt", std::wstring(L"notes.html"), folderName})
        EXPECT_TRUE(exists(folder.path() + kept)) << std::filesystem::path(kept).string();
}

} // namespace
