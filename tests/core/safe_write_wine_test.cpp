// The safe-write routine on the Windows file system: attributes kept, refusals
// reported by name and reason, and temporary files of dead runs cleaned up.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/safe_write_win.h"
#include "tests/support/scripted_prompter.h"

using namespace vantor;
using namespace vantor::test;

namespace {

// Creating a folder that already exists fails harmlessly, so tests can call this repeatedly and
// get the same path. It ends in a backslash, so callers append a file name directly.
std::string Folder() {
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    std::string folder = std::string(temp) + "vantor_safe_write\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// Gives "<missing>" for any failed open, not just an absent file. A file that another handle holds
// without sharing reads as missing too.
std::string Bytes(const std::string &path) {
    std::string text;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return "<missing>";
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(h, chunk, sizeof chunk, &got, nullptr) && got)
        text.append(chunk, got);
    CloseHandle(h);
    return text;
}

int CountTemporaryFiles(const std::string &folder) {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "vnt*.tmp").c_str(), &found);
    int n = 0;
    if (find != INVALID_HANDLE_VALUE) {
        // FindFirstFileA has already delivered the first match, so it is counted before asking for
        // the next.
        do
            ++n;
        while (FindNextFileA(find, &found));
        FindClose(find);
    }
    return n;
}

} // namespace

TEST(SafeWriteWine, ReplacesKeepingAttributes) {
    const std::string path = Folder() + "kept.inc";
    // A run that stopped early may have left the file with other attributes. If there is no file
    // the call just fails, which does no harm.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(SafeWriteFile(path, "old").ok());
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    ASSERT_TRUE(SafeWriteFile(path, "new text").ok());
    WIN32_FILE_ATTRIBUTE_DATA after = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &after);
    EXPECT_EQ("new text", Bytes(path));
    EXPECT_TRUE(after.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(0, CountTemporaryFiles(Folder()));
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
}

TEST(SafeWriteWine, FailuresAreReportedByNameAndReasonAndLeaveTheFile) {
    const std::string folder = Folder();
    const std::string readOnly = folder + "locked.ptr";
    // Clears a read-only mark left by an interrupted run, which would make the setup write below
    // be refused.
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(SafeWriteFile(readOnly, "keep me").ok());
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
    const std::string inUse = folder + "open.asm";
    ASSERT_TRUE(SafeWriteFile(inUse, "in use").ok());
    // Share mode 0 denies every other open until the handle is closed, which makes the file count
    // as in use.
    HANDLE holder = CreateFileA(inUse.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);

    struct Case {
        std::string path, old, reason;
    };
    const Case cases[] = {
        {readOnly, "keep me", "the file is read-only"},
        {folder + "no\\such\\folder.asm", "<missing>", "its folder does not exist"},
        {inUse, "in use", ""}, // Wine says sharing or access: either is named
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        ScriptedPrompter prompts;
        // The answer is queued before the call, since the failure message is asked for inside
        // SafeWriteAndReport.
        prompts.AnswerMessage(IDOK);
        EXPECT_FALSE(SafeWriteAndReport(nullptr, c.path, "replacement", "Setup"));
        ASSERT_EQ(1u, prompts.asked.size());
        const std::string &text = prompts.asked[0].text;
        EXPECT_EQ(0u, text.find("Could not write " + c.path + ": ")) << text;
        // The in-use row has no fixed reason, and its contents cannot be read while holder is
        // open. They are compared after CloseHandle instead.
        if (!c.reason.empty()) {
            EXPECT_NE(std::string::npos, text.find(c.reason)) << text;
            EXPECT_EQ(c.old, Bytes(c.path));
        }
        EXPECT_EQ("Setup", prompts.asked[0].caption);
    }
    CloseHandle(holder);
    EXPECT_EQ("in use", Bytes(inUse));
    EXPECT_EQ(0, CountTemporaryFiles(folder));
    // Windows refuses to delete a read-only file, so the mark has to come off first.
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(readOnly.c_str());
    DeleteFileA(inUse.c_str());
}

TEST(SafeWriteWine, LeftoversOfDeadRunsGoThoseOfLiveOnesStay) {
    const std::string folder = Folder() + "leftovers\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    // A process id that no process has: ids are multiples of four.
    const std::string dead = folder + TemporaryFileName(0xFFFFFFF1u, 1);
    // This test's own process is certainly running, so a file carrying its id must be kept.
    const std::string mine = folder + TemporaryFileName(GetCurrentProcessId(), 99);
    // Prefix and extension fit the search pattern, but there is no process id and dash, so it
    // counts as a user's file.
    const std::string user = folder + "vntnotes.tmp";
    for (const std::string &p : {dead, mine, user})
        ASSERT_TRUE(SafeWriteFile(p, "x").ok());
    // The result is the number of files removed: only the dead run's.
    EXPECT_EQ(1, RemoveLeftoverTemporaryFiles(folder));
    EXPECT_EQ("<missing>", Bytes(dead));
    EXPECT_EQ("x", Bytes(mine));
    EXPECT_EQ("x", Bytes(user));
    DeleteFileA(mine.c_str());
    DeleteFileA(user.c_str());
}
