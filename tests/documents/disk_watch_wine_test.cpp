// Files changed by another program while open: silent reload, the questions for edited and
// deleted documents, and the save that would overwrite an outside change.
#include "tests/support/main_window_fixture.h"

#include "host/tabs.h"
#include "codeedit/codeedit_messages.h"
#include "documents/disk_watch_win.h"
#include "core/edit_stream_win.h"
#include "resources/command_ids.h"

using namespace vantor;
using namespace vantor::test;

namespace {

const char kFirst[] = "line 0\r\nline 1\r\nline 2\r\nline 3\r\nline 4\r\n";
const char kQuestion[] = "Reload and lose your changes, or keep yours?";

// Another program writes the file: new bytes and a later last-write time.
void WriteOutside(const std::string& path, const std::string& bytes, int secondsLater) {
    // The old time is read before CREATE_ALWAYS empties the file, and the new one is counted from
    // it. The stamp therefore differs by a known step, however fast the test runs.
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ULARGE_INTEGER t;
    t.LowPart = data.ftLastWriteTime.dwLowDateTime;
    t.HighPart = data.ftLastWriteTime.dwHighDateTime;
    // FILETIME counts units of 100 nanoseconds, so 5 seconds add 50,000,000. The sum is done on 64
    // bits so that a carry out of the low half reaches the high half.
    t.QuadPart += static_cast<ULONGLONG>(secondsLater) * 10000000ull;
    FILETIME ft = {t.LowPart, t.HighPart};
    SetFileTime(h, nullptr, nullptr, &ft);
    CloseHandle(h);
}

class DiskWatch : public EditorFixture {
protected:
    // The answer is queued before the command because the dialog comes up while the command runs.
    // Clearing the list afterwards lets the tests count only the questions that follow the open.
    void Open(const std::string& path) {
        prompts.AnswerFile(path);
        Command(IDM_FILE_OPEN);
        prompts.asked.clear();
    }
    std::string Text() { return StreamTextOut(CurrentEdit()); }
    bool Modified() { return SendMessageA(CurrentEdit(), EM_GETMODIFY, 0, 0) != 0; }
    int CaretLine() {
        CHARRANGE r = {};
        SendMessageA(CurrentEdit(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
        return static_cast<int>(SendMessageA(CurrentEdit(), EM_EXLINEFROMCHAR, 0, r.cpMin));
    }
    // Equal start and end positions give an empty selection, which places the caret at the start
    // of the line without marking text.
    void PutCaret(int line) {
        LRESULT at = SendMessageA(CurrentEdit(), EM_LINEINDEX, line, 0);
        SendMessageA(CurrentEdit(), EM_SETSEL, at, at);
    }
    // The main window's two-second timer firing.
    void Tick() { SendMessageA(hwnd, WM_TIMER, kDiskCheckTimer, 0); }
    // Replaces the selection, or inserts at the caret when nothing is selected. Right after
    // opening the caret is at the top, which is why the typed line is later found at position 0.
    void TypeInto(HWND edit, const char* text) {
        SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
    }
};

TEST_F(DiskWatch, UnmodifiedTabReloadsSilentlyKeepingCaretAndBookmarks) {
    std::string path = Write("watched.asm", kFirst);
    Open(path);
    PutCaret(3);
    SendMessageA(CurrentEdit(), codeedit::CEM_SETBOOKMARK, 1, 2);
    SendMessageA(CurrentEdit(), codeedit::CEM_SETBOOKMARK, 4, 5);
    Tick();
    EXPECT_EQ(Text(), kFirst); // nothing changed yet

    WriteOutside(path, "new 0\r\nnew 1\r\nnew 2\r\nnew 3\r\n", 5);
    Tick();
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(Text(), "new 0\r\nnew 1\r\nnew 2\r\nnew 3\r\n");
    EXPECT_FALSE(Modified());
    EXPECT_EQ(CaretLine(), 3);
    EXPECT_EQ(SendMessageA(CurrentEdit(), codeedit::CEM_GETBOOKMARKLINE, 2, 0), 1);
    EXPECT_EQ(SendMessageA(CurrentEdit(), codeedit::CEM_GETBOOKMARKLINE, 5, 0), 4); // line 4 is the empty last one
    EXPECT_NE(StatusText(0).find("Reloaded"), std::string::npos) << StatusText(0);
}

// Keeping one's own text must also make the refused version the known one, or each timer tick
// would repeat the question. Only a further change of the file may ask again.
TEST_F(DiskWatch, EditedTabAsksOncePerChange) {
    std::string path = Write("edited.asm", kFirst);
    Open(path);
    TypeInto(CurrentEdit(), "; mine\r");
    WriteOutside(path, "theirs\r\n", 5);
    prompts.AnswerMessage(IDNO); // keep mine
    Tick();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_NE(prompts.asked[0].text.find(kQuestion), std::string::npos) << prompts.asked[0].text;
    EXPECT_NE(prompts.asked[0].text.find(path), std::string::npos);
    EXPECT_EQ(Text().find("; mine"), 0u);
    EXPECT_TRUE(Modified());
    Tick(); // the same change is not asked about again
    EXPECT_EQ(prompts.asked.size(), 1u);

    WriteOutside(path, "theirs again\r\n", 10);
    prompts.AnswerMessage(IDYES); // reload
    Tick();
    EXPECT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(Text(), "theirs again\r\n");
    EXPECT_FALSE(Modified());
}

TEST_F(DiskWatch, DeletedFileIsKeptAsModifiedOrClosed) {
    std::string kept = Write("kept.asm", kFirst);
    std::string gone = Write("gone.asm", kFirst);
    Open(kept);
    Open(gone);
    const int before = DocumentTabCount();
    DeleteFileA(kept.c_str());
    DeleteFileA(gone.c_str());
    // Answers are used in the order they are queued, and the tabs are checked in the order they
    // were opened, so the first answer belongs to kept.asm.
    prompts.AnswerMessage(IDYES); // keep kept.asm
    prompts.AnswerMessage(IDNO);  // close gone.asm
    Tick();
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_NE(prompts.asked[0].text.find(kept), std::string::npos);
    EXPECT_NE(prompts.asked[1].text.find(gone), std::string::npos);
    EXPECT_EQ(DocumentTabCount(), before - 1);
    int tab = FindTabByPath(kept);
    ASSERT_NE(tab, 0);
    // Tab 0 is the fixed first tab and holds no document, so 0 can serve as the result for a path
    // that is not open.
    EXPECT_EQ(FindTabByPath(gone), 0);
    EXPECT_TRUE(IsTabModified(tab));
    Tick();
    EXPECT_EQ(prompts.asked.size(), 2u); // still gone, already answered
}

// No timer tick comes before the save here, so the save itself has to notice the change on disk.
// Answering No leaves both the file and the modified flag alone, and the next save asks again.
TEST_F(DiskWatch, SaveAsksBeforeOverwritingAnOutsideChange) {
    std::string path = Write("saved.asm", kFirst);
    Open(path);
    TypeInto(CurrentEdit(), "; mine\r");
    WriteOutside(path, "theirs\r\n", 5);
    prompts.AnswerMessage(IDNO);
    Command(IDM_FILE_SAVE);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_NE(prompts.asked[0].text.find("changed on disk since it was loaded"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(path), "theirs\r\n");
    EXPECT_TRUE(Modified());

    prompts.AnswerMessage(IDYES);
    Command(IDM_FILE_SAVE);
    EXPECT_EQ(ReadFileBytes(path).find("; mine"), 0u);
    EXPECT_FALSE(Modified());
    // The stamp must be taken anew after writing, otherwise this save and the tick would see the
    // file's new time as someone else's change. The count of 2 is one question for each of the two
    // earlier saves.
    Command(IDM_FILE_SAVE); // our own save is no outside change
    Tick();
    EXPECT_EQ(prompts.asked.size(), 2u);
}

} // namespace
