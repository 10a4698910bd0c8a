// Writes onto a disk that is full (a small tmpfs the test script maps as drive T:):
// a pointer file's bookmarks and a Setup rewrite each leave the old file whole, leave no
// temporary file behind and name the file and the reason.
#include "tests/app/editor_fixture.h"

#include <string>

#include "core/safe_write.h"
#include "core/settings.h"
#include "documents/documents.h"
#include "project/bookmarks_win.h"
#include "setup/setup_run_win.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/test_files.h"

using namespace vantor;
using namespace vantor::test;

namespace {

// Fills a small drive to its last byte, then stores bookmarks or rewrites a source there and
// compares each file with the text it held before. VANTOR_FULL_DISK names the drive; when it is
// unset or leads nowhere, drive_ stays empty, SetUp skips the test and TearDown leaves the base
// fixture alone. A test must put its files in place before it calls Fill, because nothing more
// fits afterwards. Empty runs on both sides of a test, so no filler is left to starve the next
// one.
std::string FullDiskDrive() {
    char drive[8] = {};
    if (!GetEnvironmentVariableA("VANTOR_FULL_DISK", drive, sizeof drive) ||
        GetFileAttributesA(drive) == INVALID_FILE_ATTRIBUTES)
        return {};
    return drive;
}


// Takes every byte the disk has left.
void Fill(const std::string &drive) {
    HANDLE h = CreateFileA((drive + "filler.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    std::string block(4096, 'f');
    DWORD wrote = 0;
    // Halving the block uses up the gap a larger write cannot fit. With 904 bytes left, the sizes
    // 2048 and 1024 fail, then 512, 256, 128 and 8 take the rest. A short write also ends the
    // inner loop.
    for (std::size_t size = 4096; size > 0; size /= 2)
        while (WriteFile(h, block.data(), static_cast<DWORD>(size), &wrote, nullptr) && wrote == size) {
        }
    CloseHandle(h);
}

int TemporaryFiles(const std::string &folder) {
    return CountFiles(folder + "vnt*.tmp");
}

void Empty(const std::string &drive) {
    // Only what the tests made: the drive is the test script's own.
    for (const char *file : {"filler.bin", "Pointers\\Demo.ptr", "Projects\\Demo\\Demo.asm"})
        DeleteFileA((drive + file).c_str());
}

struct QuietProgress : SetupProgress {
    void Status(const std::string &) override {}
    void Detail(const std::string &) override {}
};

class FullDisk : public EditorWindowTest {
protected:
    void SetUp() override {
        drive_ = FullDiskDrive();
        // GTEST_SKIP returns from SetUp here, so the base SetUp never runs. The framework still
        // calls TearDown, which is why that repeats the check.
        if (drive_.empty())
            GTEST_SKIP() << "no full-disk drive: the test script could not mount a tmpfs as T: (run as root)";
        Empty(drive_);
        EditorWindowTest::SetUp();
    }
    void TearDown() override {
        if (drive_.empty())
            return;
        EditorWindowTest::TearDown();
        Empty(drive_);
    }
    std::string drive_;
};

} // namespace

TEST_F(FullDisk, BookmarksInAPointerFileLeaveItWholeAndSayWhy) {
    const std::string pointer = drive_ + "Pointers\\Demo.ptr";
    const std::string source = drive_ + "Projects\\Demo\\Demo.asm";
    std::string old = "Demo: " + drive_ + "Projects\\Demo\\\r\n\r\n[BookMarks]\r\n";
    // Sixty lines, about 2 KB together, give the pointer file a body in which a cut-off write
    // would show.
    for (int i = 0; i < 60; ++i)
        old += "Module" + std::to_string(i) + ".asm=1,2,3,4,5,6,7,8,9,10\r\n";
    old += "Demo.asm=3,7\r\n";
    PutFile(pointer, old);
    PutFile(source, "start:\r\n    ret\r\nend start\r\n");
    Settings &s = AppSettings();
    s.rootFolder = drive_;
    s.autoSaveOn = 0; // no backup copy: the disk is for the pointer file
    ASSERT_TRUE(OpenNamedDocument(source));
    s.projectName = "Demo";
    // The document must be open before this, so that storing the bookmarks is the first step to
    // meet the full disk.
    Fill(drive_);

    ScriptedPrompter prompts;
    prompts.defaultButton = IDOK;
    StoreBookmarks(CurrentEdit());
    ASSERT_EQ(prompts.asked.size(), 1u) << "the failed write was not reported";
    // A find result of 0 means the message begins with this text; more may follow it.
    EXPECT_EQ(prompts.asked[0].text.find("Could not write " + pointer + ": the disk is full."), 0u)
        << prompts.asked[0].text;
    EXPECT_EQ(GetFile(pointer), old);
    EXPECT_EQ(TemporaryFiles(drive_ + "Pointers\\"), 0);
}

TEST_F(FullDisk, SetupRewriteLeavesTheSourceWholeAndNamesIt) {
    const std::string source = drive_ + "Projects\\Demo\\Demo.asm";
    std::string old;
    for (int i = 0; i < 40; ++i)
        old += "include C:\\oldmasm\\include\\windows.inc ; line " + std::to_string(i) + "\r\n";
    old += ".data\r\n.code\r\nstart:\r\nend start\r\n";
    PutFile(source, old);
    Fill(drive_);

    SetupFolders folders;
    folders.root = drive_;
    folders.masm = "C:\\masm32\\";
    QuietProgress progress;
    FolderNameList names;
    SetupReport report;
    // Called directly, without RunSetup, so the failure comes from the rewrite alone and lands in
    // report instead of a message box.
    RewriteSources(folders, PathOption::Remove, progress, &names, &report);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].find(source + ": the disk is full"), 0u) << report.failures[0];
    EXPECT_EQ(GetFile(source), old);
    EXPECT_EQ(TemporaryFiles(drive_ + "Projects\\Demo\\"), 0);
    EXPECT_EQ(report.filesChanged, 0);
}
