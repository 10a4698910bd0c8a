// Opening into tabs, saving, backups and the hex view, driven through the real main window.
#include "tests/editing/editor_fixture.h"

#include "app/strings.h"
#include "editing/backup_names.h"
#include "editing/documents.h"
#include "editing/edit_stream_win.h"
#include "editing/file_texts.h"
#include "editing/hex_dump.h"
#include "editing/whole_file.h"
#include "resources/command_ids.h"

using namespace vantor;
using namespace vantor::test;

namespace {

const char kSource[] = "start:\r\n    mov eax, 1\r\n    ret\r\nend start\r\n";

FILETIME TimeOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

bool SameTime(const FILETIME& a, const FILETIME& b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

void SetTime(const std::string& path, std::uint64_t ticks) {
    HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    FILETIME t = {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SetFileTime(h, nullptr, nullptr, &t);
    CloseHandle(h);
}

bool Modified(HWND edit) { return SendMessageA(edit, EM_GETMODIFY, 0, 0) != 0; }

} // namespace

class Documents : public EditorFixture {
protected:
    void Open(const std::string& path) {
        prompts.AnswerFile(path);
        Command(IDM_FILE_OPEN);
    }
    std::string Text() { return StreamTextOut(CurrentEdit()); }
};

TEST_F(Documents, MissingFileLeavesCurrentDocument) {
    std::string a = Write("a.asm", kSource);
    Open(a);
    EXPECT_FALSE(OpenNamedDocument(folder + "gone.asm"));
    EXPECT_EQ(Editor().docPath, a);
    EXPECT_EQ(TabCount(), 2);
}

TEST_F(Documents, BackupSlotsFollowTheSourceVersion) {
    std::string src = Write("Prog.ASM", kSource);
    SetTime(src, 130000000000000000ull);
    const std::string backups = folder + "BackUp\\";
    auto slot = [&](int n) { return backups + "Prog[" + std::to_string(n) + "].asm"; };

    Open(src);
    ASSERT_TRUE(FileExists(slot(0)));
    EXPECT_EQ(ReadFileBytes(slot(0)), kSource);
    EXPECT_TRUE(SameTime(TimeOf(slot(0)), TimeOf(src)));

    // Same version again (after closing it): no second copy.
    Command(IDM_FILE_CLOSE_TAB);
    Open(src);
    EXPECT_FALSE(FileExists(slot(1)));

    // Changed on disk: the next slot.
    Command(IDM_FILE_CLOSE_TAB);
    Write("Prog.ASM", "changed\r\n");
    SetTime(src, 130000000100000000ull);
    Open(src);
    EXPECT_EQ(ReadFileBytes(slot(1)), "changed\r\n");
    EXPECT_EQ(ReadFileBytes(slot(0)), kSource);
}

TEST_F(Documents, BackupRotatesWhenTenSlotsAreTaken) {
    std::string src = Write("rsrc.rc", "NEW\r\n");
    SetTime(src, 131000000000000000ull);
    CreateDirectoryA((folder + "BackUp").c_str(), nullptr);
    auto slot = [&](int n) { return folder + "BackUp\\rsrc[" + std::to_string(n) + "].rc"; };
    for (int i = 0; i < 10; ++i) {
        Write("BackUp\\rsrc[" + std::to_string(i) + "].rc", "slot " + std::to_string(i));
        SetTime(slot(i), 120000000000000000ull + i * 10000000ull);
    }
    Open(src);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(ReadFileBytes(slot(i)), "slot " + std::to_string(i + 1)) << i;
    EXPECT_EQ(ReadFileBytes(slot(9)), "NEW\r\n");
    EXPECT_FALSE(FileExists(slot(10)));
}

TEST_F(Documents, WholeFilesAreReadAndWrittenWhole) {
    std::string big(1500000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    std::string path = Write("big.bin", big);
    RawFile().path = path;
    ASSERT_TRUE(ReadWholeFile());
    EXPECT_EQ(RawFile().bytes.size(), big.size());
    EXPECT_TRUE(RawFile().bytes == big);
    RawFile().path = folder + "out.bin";
    EXPECT_TRUE(WriteWholeFile());
    EXPECT_TRUE(ReadFileBytes(folder + "out.bin") == big);
    EXPECT_FALSE(WriteWholeFile(folder + "no\\such\\folder.bin", "x"));
    FreeRawFile();
}
