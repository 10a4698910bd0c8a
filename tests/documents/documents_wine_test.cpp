// Opening into tabs, saving, backups and the hex view, driven through the real main window.
#include "tests/support/main_window_fixture.h"

#include <algorithm>
#include <cstring>

#include "core/settings.h"
#include "codeedit/codeedit_messages.h"
#include "core/strings.h"
#include "documents/backup_names.h"
#include "documents/documents.h"
#include "core/edit_stream_win.h"
#include "core/file_format.h"
#include "documents/file_texts.h"
#include "documents/recent_files_win.h"
#include "documents/hex_dump.h"
#include "core/safe_write.h"
#include "documents/whole_file.h"
#include "resources/command_ids.h"

using namespace vantor;
using namespace vantor::test;

namespace {

// All lines end in CR LF, the form the text streamed out of the control has as well, so file bytes
// and control text can be compared directly.
const char kSource[] = "start:\r\n    mov eax, 1\r\n    ret\r\nend start\r\n";

// A missing file yields a zero time because the structure is cleared first and the call's result
// is not looked at. Two missing files would compare as equal, so check that a file exists before
// relying on its time.
FILETIME TimeOf(const std::string &path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

bool SameTime(const FILETIME &a, const FILETIME &b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// Ticks are units of 100 nanoseconds since 1601, the same count a FILETIME holds in two halves.
// Opening with the right to write attributes only is enough to set the time and leaves the
// contents alone.
void SetTime(const std::string &path, std::uint64_t ticks) {
    HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    FILETIME t = {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SetFileTime(h, nullptr, nullptr, &t);
    CloseHandle(h);
}

bool Modified(HWND edit) {
    return SendMessageA(edit, EM_GETMODIFY, 0, 0) != 0;
}

// Counts the CEM_TEXTLOADED notices a control receives.
int gTextLoaded = 0;
// Holds the control's own window procedure, as returned when CountingProc is put in its place.
// CountingProc passes each message on to it, so the control works as before while it is being
// counted.
WNDPROC gControlProc = nullptr;
LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == codeedit::CEM_TEXTLOADED)
        ++gTextLoaded;
    return CallWindowProcA(gControlProc, hwnd, msg, wParam, lParam);
}

} // namespace

// Unlike a helper that clears the list, Open leaves its own file dialog in prompts.asked. A test
// that counts questions either clears the list after opening or allows for that first entry.
class Documents : public EditorFixture {
protected:
    void Open(const std::string &path) {
        prompts.AnswerFile(path);
        Command(IDM_FILE_OPEN);
    }
    std::string Text() { return StreamTextOut(CurrentEdit()); }
};

TEST_F(Documents, OpenChoosesUntitledNewOrExistingTab) {
    std::string a = Write("a.asm", kSource);
    std::string b = Write("b.txt", "plain text\r\n");
    ASSERT_EQ(TabCount(), 2); // "Lines" and (Untitled 1)
    gTextLoaded = 0;
    // The hook has to be in place before the file is opened. It sees the notice only because the
    // file goes into this existing control; a file loaded into a new tab would leave the count at
    // 0.
    gControlProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(TabEdit(1), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc)));

    Open(a);
    EXPECT_EQ(gTextLoaded, 1);
    EXPECT_TRUE(Editor().syntaxEffective) << "a source is coloured";
    EXPECT_EQ(TabCount(), 2) << "the empty untitled tab takes the file";
    EXPECT_EQ(TabText(1), "a.asm");
    EXPECT_EQ(TabPath(1), a);
    EXPECT_EQ(Text(), kSource);
    EXPECT_FALSE(Modified(CurrentEdit()));
    EXPECT_EQ(TabKind(1), kKindSource);
    EXPECT_EQ(WindowText(hwnd), std::string(kCaption) + a);
    EXPECT_EQ(Editor().docExt, "asm");
    // A source belongs to the project named by its folder.
    std::string folderName = folder.substr(0, folder.size() - 1);
    folderName = folderName.substr(folderName.find_last_of('\\') + 1);
    EXPECT_EQ(AppSettings().projectName, folderName);
    ASSERT_NE(FindProjectLink(TabEdit(1)), nullptr);
    EXPECT_EQ(FindProjectLink(TabEdit(1))->project, folderName);
    EXPECT_EQ(StatusText(0), "File size: = " + std::to_string(Text().size())) << "bytes on disk, CR LF counted twice";

    Open(b);
    EXPECT_EQ(TabCount(), 3);
    EXPECT_EQ(CurrentTab(), 2);
    EXPECT_EQ(TabKind(2), kKindPlain);
    EXPECT_EQ(Editor().docPath, b);
    EXPECT_FALSE(Editor().syntaxEffective) << "plain text is not";

    // The same file again, named in other case: its tab is selected, nothing is reloaded.
    SendMessageA(TabEdit(1), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("; typed\r"));
    std::string upper = a;
    // The cast to unsigned char matters because toupper is undefined for negative values, which a
    // plain char can hold for letters outside ASCII.
    for (char &ch : upper)
        ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    Open(upper);
    EXPECT_EQ(TabCount(), 3);
    EXPECT_EQ(CurrentTab(), 1);
    EXPECT_EQ(Editor().docPath, a);
    EXPECT_TRUE(Modified(TabEdit(1))) << "the typed text is kept";

    // A cancelled dialog changes nothing.
    prompts.AnswerFile("");
    Command(IDM_FILE_OPEN);
    EXPECT_EQ(Editor().docPath, a);
    EXPECT_EQ(TabCount(), 3);
}

// The registry editor exports UTF-16 with a byte-order mark.
TEST_F(Documents, Utf16TextIsShownAsText) {
    const std::string text = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n";
    std::string bytes = "\xFF\xFE";
    // Each ASCII character followed by a zero byte is its UTF-16 little-endian form, matching the
    // FF FE mark in front. The braces make a string of exactly two characters, so the zero is
    // kept.
    for (char ch : text)
        bytes += std::string{ch, '\0'};
    const std::string reg = Write("RegVantor.reg", bytes);
    Open(reg);
    EXPECT_EQ(Text(), text);
    // Saved after an edit, it stays UTF-16.
    SendMessageA(CurrentEdit(), EM_SETSEL, 0, 0);
    SendMessageA(CurrentEdit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(";\r"));
    Command(IDM_FILE_SAVE);
    // The length 8 is given because the literal contains zeros: two bytes of mark, then two each
    // for the semicolon, CR and LF. The typed CR alone is saved as CR LF, and substr(2) skips the
    // old mark so that it does not appear twice.
    EXPECT_EQ(ReadFileBytes(reg), std::string("\xFF\xFE;\0\r\0\n\0", 8) + bytes.substr(2));
    Open(Write("ansi.txt", "\xFF\xFEx")); // an odd length is no UTF-16: kept as it is
    EXPECT_EQ(Text(), "\xFF\xFEx");
}

// A failed open must neither add a tab nor touch the current path. The two tabs counted are the
// fixed first one and a.asm.
TEST_F(Documents, MissingFileLeavesCurrentDocument) {
    std::string a = Write("a.asm", kSource);
    Open(a);
    EXPECT_FALSE(OpenNamedDocument(folder + "gone.asm"));
    EXPECT_EQ(Editor().docPath, a);
    EXPECT_EQ(TabCount(), 2);
}

TEST_F(Documents, SaveWritesTextAndFailedSaveKeepsDocumentModified) {
    std::string a = Write("a.asm", kSource);
    Open(a);
    // Removes the open dialog from the list, so the later check for an empty list speaks about the
    // save alone.
    prompts.asked.clear();
    SendMessageA(CurrentEdit(), EM_SETSEL, 0, 0);
    SendMessageA(CurrentEdit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("; top\r"));
    Command(IDM_FILE_SAVE);
    EXPECT_EQ(ReadFileBytes(a), std::string("; top\r\n") + kSource);
    EXPECT_FALSE(Modified(CurrentEdit()));
    EXPECT_EQ(StatusText(0), "File size: = " + std::to_string(ReadFileBytes(a).size()));
    EXPECT_TRUE(prompts.asked.empty());

    // The file cannot be replaced: the user is told, the document stays modified, the old file stays.
    const std::string saved = ReadFileBytes(a);
    struct Case {
        const char *name;
        bool readOnly, locked;
    };
    const Case cases[] = {{"read-only file", true, false}, {"file locked by another program", false, true}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        SendMessageA(CurrentEdit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("; more\r"));
        if (k.readOnly)
            SetFileAttributesA(a.c_str(), FILE_ATTRIBUTE_READONLY);
        // A share mode of 0 refuses every other open of the file while this handle lives, which
        // stands in for another program holding it. The read-only round uses no lock, so each
        // round has a single cause of failure.
        HANDLE lock = k.locked ? CreateFileA(a.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                               : INVALID_HANDLE_VALUE;
        prompts.asked.clear();
        prompts.AnswerMessage(IDOK);
        Command(IDM_FILE_SAVE);
        // The lock must go before the file is read back below, since it would keep the test itself
        // out as well.
        if (lock != INVALID_HANDLE_VALUE)
            CloseHandle(lock);
        // Without this reset the second round would still meet a read-only file and would not
        // prove that the lock alone makes the save fail.
        SetFileAttributesA(a.c_str(), FILE_ATTRIBUTE_NORMAL);
        ASSERT_EQ(prompts.asked.size(), 1u);
        // rfind with position 0 matches only at the very start, so this is a prefix test. The
        // reason that follows the colon is left open because it differs between the two rounds.
        EXPECT_EQ(prompts.asked[0].text.rfind("Could not write " + a + ": ", 0), 0u) << prompts.asked[0].text;
        EXPECT_TRUE(Modified(CurrentEdit()));
        EXPECT_EQ(ReadFileBytes(a), saved);
    }

    // No temporary file is left beside it.
    WIN32_FIND_DATAA data;
    // An invalid handle here means that no name matched, which is the wanted result; it also means
    // there is no search to close.
    HANDLE find = FindFirstFileA((folder + "*.tmp").c_str(), &data);
    EXPECT_EQ(find, INVALID_HANDLE_VALUE) << data.cFileName;
    if (find != INVALID_HANDLE_VALUE)
        FindClose(find);
}

TEST_F(Documents, SaveOfUntitledAsksForAName) {
    SendMessageA(CurrentEdit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("new text\r"));
    std::string target = folder + "named.txt";
    prompts.AnswerFile(target);
    Command(IDM_FILE_SAVE);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].kind, "save");
    EXPECT_EQ(ReadFileBytes(target), "new text\r\n");
    EXPECT_EQ(TabText(1), "named.txt");
    EXPECT_EQ(Editor().docPath, target);
    EXPECT_EQ(WindowText(hwnd), std::string(kCaption) + target);

    // Save All with a second untitled document asks as well; a cancel stops it and writes nothing.
    Command(IDM_FILE_NEW);
    SendMessageA(CurrentEdit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("other\r"));
    prompts.asked.clear();
    prompts.AnswerFile("");
    // named.txt was just saved and is unmodified, so only the second document needs a name, and
    // the one queued empty answer cancels its dialog.
    Command(IDM_FILE_SAVE_ALL);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].kind, "save");
    EXPECT_TRUE(Modified(CurrentEdit()));
    EXPECT_EQ(CurrentTab(), 2) << "the tab that was current is selected again";
}

// An empty text is no reason to skip a save: a document with a path is written as zero bytes. Only
// an untitled document that is empty and unmodified is passed over without a question.
TEST_F(Documents, EmptiedDocumentIsSavedAsAnEmptyFile) {
    std::string a = Write("e.asm", std::string(5000, 'x') + "\r\n");
    Open(a);
    // From 0 to -1 selects the whole text, so replacing it with an empty string deletes everything
    // and leaves the document modified.
    SendMessageA(CurrentEdit(), EM_SETSEL, 0, -1);
    SendMessageA(CurrentEdit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(""));
    prompts.asked.clear();
    Command(IDM_FILE_SAVE);
    EXPECT_EQ(ReadFileBytes(a), "");
    EXPECT_EQ(StatusText(0), "File size: = 0");
    EXPECT_FALSE(Modified(CurrentEdit()));
    EXPECT_TRUE(prompts.asked.empty());
    // An untitled tab that never had text still writes nothing and asks nothing.
    Command(IDM_FILE_NEW);
    Command(IDM_FILE_SAVE);
    EXPECT_TRUE(prompts.asked.empty());
}

// The control works with its own line ends, so the file's kind must be remembered from loading to
// saving. The inserted line shows it: its typed CR comes out as LF, CR or CR LF to match the rest.
// In mixed.asm LF occurs three times against one CR LF and one CR, and the whole file is saved
// with LF.
TEST_F(Documents, LineEndsOfTheFileAreKept) {
    struct Case {
        const char *name, *bytes, *saved, *note;
    };
    const Case cases[] = {
        {"lf.asm", "one\ntwo\n", "; top\none\ntwo\n", ""},
        {"cr.asm", "one\rtwo", "; top\rone\rtwo", ""},
        {"crlf.asm", "one\r\ntwo\r\n", "; top\r\none\r\ntwo\r\n", ""},
        {"mixed.asm", "a\nb\nc\r\nd\re\n", "; top\na\nb\nc\nd\ne\n", "  (mixed line ends: saved as LF)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Write(c.name, c.bytes);
        Open(path);
        std::string status = StatusText(0);
        EXPECT_EQ(status.find("mixed") != std::string::npos, *c.note != '\0') << status;
        // Compares the tail of the status text with the note. For an empty note the tail is empty
        // too, so the line before is what proves that an unmixed file gets no remark.
        EXPECT_EQ(status.substr(status.size() - std::strlen(c.note)), c.note);
        // Unedited, Save All leaves the file alone; edited, Save writes its own line ends.
        Command(IDM_FILE_SAVE_ALL);
        EXPECT_EQ(ReadFileBytes(path), c.bytes);
        SendMessageA(CurrentEdit(), EM_SETSEL, 0, 0);
        SendMessageA(CurrentEdit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("; top\r"));
        Command(IDM_FILE_SAVE);
        EXPECT_EQ(ReadFileBytes(path), c.saved);
        Command(IDM_FILE_CLOSE_TAB);
    }
}

TEST_F(Documents, SaveAllWritesOnlyModifiedTabs) {
    std::string a = Write("a.asm", kSource), b = Write("b.asm", kSource);
    Open(a);
    Open(b);
    const std::uint64_t year2020 = 132223104000000000ull;
    // The date is set to the start of 2020, so any write during the test would move it to the
    // present. Equal contents could not show this, because rewriting a.asm would produce the same
    // bytes.
    SetTime(a, year2020);
    const FILETIME before = TimeOf(a);
    SendMessageA(CurrentEdit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("; b\r"));
    Command(IDM_FILE_SAVE_ALL);
    EXPECT_TRUE(SameTime(before, TimeOf(a))) << "a.asm was written";
    EXPECT_EQ(ReadFileBytes(b).substr(0, 5), "; b\r\n");
}

TEST_F(Documents, BinaryFileOpensInHexOrReadOnlyAfterAQuestion) {
    // The length is needed because a plain literal would end at the first zero. It takes the 19
    // bytes written here and the literal's closing zero; with the 300 zeros added below the file
    // has 320 bytes.
    std::string exe("MZ\x90\0\x03\0\0\0\x04\0\0\0\xff\xff\0\0\r\n\x1a", 20);
    exe += std::string(300, '\0');
    std::string path = Write("tool.exe", exe);
    struct Case {
        int answer;
        int kind;         // of the tab that opened, -1 none
        bool readOnly;
    };
    // Cancel opens nothing, Yes gives the hex view, and No shows the file as read-only text.
    const Case cases[] = {{IDCANCEL, -1, false}, {IDYES, kKindHex, false}, {IDNO, kKindPlain, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        int tabs = TabCount();
        prompts.asked.clear();
        prompts.AnswerMessage(c.answer);
        Open(path);
        // Stops the round if the question never came, since asked[1] is read next and would lie
        // outside the list.
        ASSERT_GE(prompts.asked.size(), 2u); // the open dialog, then the question
        EXPECT_EQ(prompts.asked[1].text, BinaryFileQuestion(path));
        if (c.kind < 0) {
            EXPECT_EQ(TabCount(), tabs);
            continue;
        }
        EXPECT_EQ(TabPath(CurrentTab()), path);
        EXPECT_EQ(TabKind(CurrentTab()), c.kind);
        EXPECT_EQ((GetWindowLongA(CurrentEdit(), GWL_STYLE) & ES_READONLY) != 0, c.readOnly);
        if (c.kind == kKindHex) {
            EXPECT_EQ(StatusText(0), "File opened size: = " + std::to_string(exe.size()));
        }
        Command(IDM_FILE_SAVE_ALL);
        EXPECT_EQ(ReadFileBytes(path), exe) << "never rewritten unasked";
        // A save of the read-only text asks first, and No keeps the file.
        if (c.readOnly) {
            prompts.asked.clear();
            prompts.AnswerMessage(IDNO);
            Command(IDM_FILE_SAVE);
            ASSERT_EQ(prompts.asked.size(), 1u);
            EXPECT_EQ(prompts.asked[0].text, BinarySaveQuestion(path));
            EXPECT_EQ(ReadFileBytes(path), exe);
        }
        // The tab has to be closed before the next round, because opening a path that already has
        // a tab only selects it and would not ask again.
        Command(IDM_FILE_CLOSE_TAB);
    }
}

// A file in use may open later, so its recent entry stays; a file that no longer exists loses its
// entry. Both are opened successfully first, which is what puts them in the list.
TEST_F(Documents, FailedOpensSayWhyAndKeepTheRecentEntryUnlessGone) {
    std::string locked = Write("locked.asm", kSource);
    std::string gone = Write("gone.asm", kSource);
    for (const std::string &p : {locked, gone})
        ASSERT_TRUE(OpenNamedDocument(p));
    // With their tabs still open, the later calls would just select them and never reach the disk.
    Command(IDM_FILE_CLOSE_ALL);
    DeleteFileA(gone.c_str());
    HANDLE lock = CreateFileA(locked.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    struct Case {
        std::string path;
        const char *reason;
        bool stays;
    };
    const Case cases[] = {{locked, "another program is using it", true}, {gone, "the file was not found", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        prompts.asked.clear();
        prompts.AnswerMessage(IDOK);
        EXPECT_FALSE(OpenNamedDocument(c.path));
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text, CannotOpenText(c.path, c.reason));
        std::vector<std::string> recent = ReadRecentList(kRegistryKey);
        EXPECT_EQ(std::find(recent.begin(), recent.end(), c.path) != recent.end(), c.stays);
    }
    CloseHandle(lock);
}

// The source's last-write time is what tells versions apart, so the test sets it by hand instead
// of relying on the clock. Each open compares that time with the copies in the BackUp folder and
// adds one only for a time not found there.
TEST_F(Documents, BackupSlotsFollowTheSourceVersion) {
    std::string src = Write("Prog.ASM", kSource);
    SetTime(src, 130000000000000000ull);
    const std::string backups = folder + "BackUp\\";
    auto slot = [&](int n) { return backups + "Prog[" + std::to_string(n) + "].asm"; };

    Open(src);
    ASSERT_TRUE(FileExists(slot(0)));
    EXPECT_EQ(ReadFileBytes(slot(0)), kSource);
    // The copy has to carry the source's time, not the time of copying; otherwise the next open
    // would not recognise it and would fill another slot.
    EXPECT_TRUE(SameTime(TimeOf(slot(0)), TimeOf(src)));

    // Same version again (after closing it): no second copy.
    Command(IDM_FILE_CLOSE_TAB);
    Open(src);
    EXPECT_FALSE(FileExists(slot(1)));

    // Changed on disk: the next slot.
    Command(IDM_FILE_CLOSE_TAB);
    Write("Prog.ASM", "changed\r\n");
    // 100,000,000 ticks later is 10 seconds, a time no slot has, so the copy goes to slot 1, the
    // first free one.
    SetTime(src, 130000000100000000ull);
    Open(src);
    EXPECT_EQ(ReadFileBytes(slot(1)), "changed\r\n");
    EXPECT_EQ(ReadFileBytes(slot(0)), kSource);
}

TEST_F(Documents, BackupRotatesWhenTenSlotsAreTaken) {
    std::string src = Write("rsrc.rc", "NEW\r\n");
    SetTime(src, 131000000000000000ull);
    // The folder must exist before the loop writes into it, as this test prepares the slots itself
    // instead of letting an open create them.
    CreateDirectoryA((folder + "BackUp").c_str(), nullptr);
    auto slot = [&](int n) { return folder + "BackUp\\rsrc[" + std::to_string(n) + "].rc"; };
    for (int i = 0; i < 10; ++i) {
        Write("BackUp\\rsrc[" + std::to_string(i) + "].rc", "slot " + std::to_string(i));
        // The copies are one second apart with slot 0 the oldest, and none has the source's time,
        // so no slot matches and none is free. Rotation then drops slot 0, moves the other nine
        // down by one and puts the new copy in slot 9.
        SetTime(slot(i), 120000000000000000ull + i * 10000000ull);
    }
    Open(src);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(ReadFileBytes(slot(i)), "slot " + std::to_string(i + 1)) << i;
    EXPECT_EQ(ReadFileBytes(slot(9)), "NEW\r\n");
    EXPECT_FALSE(FileExists(slot(10)));
}

// Seventeen bytes make one full line of 16 and a second line with a single byte, so a partly
// filled last line is covered. The last byte, FF, lies outside ASCII and must survive the way to
// text and back.
TEST_F(Documents, HexViewOfSeventeenBytesSavesTheSameBytes) {
    std::string bytes = "0123456789ABCDEF";
    bytes += '\xFF';
    std::string src = Write("data.bin", bytes);
    prompts.AnswerFile(src);
    Command(IDM_FILE_OPEN_HEX);
    EXPECT_EQ(TabKind(CurrentTab()), kKindHex);
    EXPECT_EQ(Text(), FormatHexDump(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()));
    EXPECT_EQ(StatusText(0), "File opened size: = 17");
    EXPECT_FALSE(Modified(CurrentEdit()));

    std::string copy = folder + "copy.bin";
    prompts.AnswerFile(copy);
    Command(IDM_FILE_SAVE_HEX_AS);
    EXPECT_EQ(ReadFileBytes(copy), bytes);
    EXPECT_EQ(StatusText(0), "File saved size: = 17");
    // The list also holds the two file dialogs, so the test looks for entries of the kind message
    // instead of expecting an empty list.
    for (const Asked &a : prompts.asked)
        EXPECT_NE(a.kind, "message") << "no question for an unchanged count: " << a.text;
}

TEST_F(Documents, HexQuestionAnsweredNoWritesNothing) {
    std::string bytes(33, 'x');
    std::string src = Write("data.bin", bytes);
    prompts.AnswerFile(src);
    Command(IDM_FILE_OPEN_HEX);
    // Delete the first digit pair of the second line.
    HWND edit = CurrentEdit();
    LRESULT start = SendMessageA(edit, EM_LINEINDEX, 1, 0);
    // The digits of a line start at column 10, after the offset; each byte takes two characters,
    // so this selects just the first byte of the line.
    SendMessageA(edit, EM_SETSEL, start + 10, start + 12);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(""));
    // A marker text: if it is still there after the refused save, nothing wrote to the status bar.
    SendMessageA(status, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>("before"));
    prompts.asked.clear();
    prompts.AnswerMessage(IDNO);
    Command(IDM_FILE_SAVE_HEX_AS);
    ASSERT_EQ(prompts.asked.size(), 1u) << "only the question, no save dialog";
    // 33 bytes fill lines of 16, 16 and 1; without the deleted pair 32 remain. The count shows
    // that reading goes on past the shortened middle line and still takes in the last one.
    EXPECT_EQ(prompts.asked[0].text, HexCountQuestion(33, 32));
    EXPECT_EQ(ReadFileBytes(src), bytes);
    EXPECT_EQ(StatusText(0), "before");
    EXPECT_TRUE(Modified(edit));

    // Yes saves the shorter data where the user says.
    std::string shorter = folder + "short.bin";
    prompts.AnswerMessage(IDYES);
    prompts.AnswerFile(shorter);
    Command(IDM_FILE_SAVE_HEX_AS);
    EXPECT_EQ(ReadFileBytes(shorter), std::string(32, 'x')) << "only the deleted byte is gone";
}

// Calls the reader directly, which takes its path from RawFile and leaves the bytes there. Yes
// makes the edit window read-only and tries again, so a file that stays locked asks a second time;
// No ends the loop with false.
TEST_F(Documents, LockedFileAsksTheReadOnlyQuestion) {
    std::string path = Write("locked.inc", "data");
    HANDLE lock = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    RawFile().path = path;
    prompts.AnswerMessage(IDYES); // open it read only...
    prompts.AnswerMessage(IDNO);  // ...still locked: give up
    EXPECT_FALSE(ReadWholeFile());
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[0].text, kInUseQuestion);
    EXPECT_EQ(prompts.asked[0].caption, kCaption);
    EXPECT_EQ(prompts.asked[1].text, kInUseQuestion);
    EXPECT_NE(GetWindowLongA(CurrentEdit(), GWL_STYLE) & ES_READONLY, 0) << "Yes made the edit window read only";
    CloseHandle(lock);

    // Unlocked it reads, and the edit window is writable again.
    prompts.asked.clear();
    // The path is still set from the failed attempt. A successful read also has to undo the
    // read-only style that the earlier Yes gave the window.
    EXPECT_TRUE(ReadWholeFile());
    EXPECT_EQ(RawFile().bytes, "data");
    EXPECT_EQ(GetWindowLongA(CurrentEdit(), GWL_STYLE) & ES_READONLY, 0);
    EXPECT_TRUE(prompts.asked.empty());

    RawFile().path = folder + "missing.inc";
    EXPECT_FALSE(ReadWholeFile());
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, kCannotOpenFile);
}

TEST_F(Documents, WholeFilesAreReadAndWrittenWhole) {
    std::string big(1500000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    // The pattern runs through all 256 byte values, zeros and line end characters included, so a
    // read or write that stops at a zero or translates line ends would change the data or its
    // size.
    std::string path = Write("big.bin", big);
    RawFile().path = path;
    ASSERT_TRUE(ReadWholeFile());
    EXPECT_EQ(RawFile().bytes.size(), big.size());
    EXPECT_TRUE(RawFile().bytes == big);
    // Only the path changes; the bytes just read stay in RawFile, and the call without arguments
    // writes them to the new name.
    RawFile().path = folder + "out.bin";
    EXPECT_TRUE(WriteWholeFile());
    EXPECT_TRUE(ReadFileBytes(folder + "out.bin") == big);
    EXPECT_FALSE(WriteWholeFile(folder + "no\\such\\folder.bin", "x"));
    FreeRawFile();
}

TEST_F(Documents, HexTabsAreNeverWrittenAsText) {
    std::string bytes = "\x01\x02\x03 binary";
    std::string bin = Write("data.bin", bytes);
    prompts.AnswerFile(bin);
    Command(IDM_FILE_OPEN_HEX);
    const int hexTab = CurrentTab();
    // Save All passes over unmodified tabs anyway, so the flag is set to make sure the hex view is
    // skipped for its kind and not for lack of changes.
    SendMessageA(CurrentEdit(), EM_SETMODIFY, TRUE, 0);
    // Opening the same file as text selects the hex tab and leaves it a hex view.
    Open(bin);
    EXPECT_EQ(CurrentTab(), hexTab);
    EXPECT_EQ(TabKind(hexTab), kKindHex);
    std::string txt = Write("notes.txt", "notes\r\n");
    Open(txt);
    prompts.asked.clear();
    Command(IDM_FILE_SAVE_ALL);
    EXPECT_EQ(ReadFileBytes(bin), bytes) << "Save All skips the hex view";
    EXPECT_EQ(ReadFileBytes(txt), "notes\r\n");
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(Documents, HexViewRefusesFilesAboveItsLimit) {
    // One byte above a million. The refusal has to come before any tab is made or the current path
    // is changed, which the values noted below verify.
    std::string big = Write("big.bin", std::string(1000001, 'b'));
    const int tabs = TabCount();
    const std::string before = Editor().docPath;
    prompts.AnswerFile(big);
    Command(IDM_FILE_OPEN_HEX);
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].text, kHexTooLarge);
    EXPECT_EQ(TabCount(), tabs);
    EXPECT_EQ(Editor().docPath, before);
}

TEST_F(Documents, HexViewOfAnUnreadableFileLeavesNoTab) {
    Command(IDM_FILE_NEW); // a second tab, so the hex view gets a tab of its own
    std::string path = Write("held.bin", std::string(17, 'h'));
    HANDLE lock = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    const int tabs = TabCount();
    // A default button is used instead of a queued answer, so the test does not depend on how many
    // questions the locked file leads to.
    prompts.defaultButton = IDNO; // not read only: give up
    prompts.AnswerFile(path);
    Command(IDM_FILE_OPEN_HEX);
    CloseHandle(lock);
    bool askedInUse = false;
    for (const auto &a : prompts.asked)
        askedInUse = askedInUse || a.text == kInUseQuestion;
    EXPECT_TRUE(askedInUse);
    EXPECT_LE(TabCount(), tabs);
    // Starts at 1 because tab 0 is the fixed one without a document.
    for (int i = 1; i < TabCount(); ++i)
        EXPECT_NE(TabKind(i), kKindHex) << "tab " << i;
}

TEST_F(Documents, ReloadReplacesTheTextInTheCurrentTab) {
    std::string a = Write("a.asm", kSource);
    Open(a);
    // Adds an empty untitled tab, the place an ordinary open of a new file would pick. The reload
    // further down must ignore it and stay with a.asm.
    Command(IDM_FILE_NEW);
    Open(a); // back to its tab
    const int tab = CurrentTab();
    SendMessageA(CurrentEdit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("junk\r"));
    EXPECT_EQ(OpenDocument(OpenMode::Reload, true), kOpened);
    EXPECT_EQ(CurrentTab(), tab) << "not the empty untitled tab";
    EXPECT_EQ(Text(), kSource);
    EXPECT_FALSE(Modified(CurrentEdit()));
    EXPECT_EQ(TabKind(tab), kKindSource);
}

TEST_F(Documents, TextLongerThanTheTabLimitIsNotCut) {
    std::string line = "    mov eax, ebx ; a line of about forty characters\r\n";
    std::string text;
    while (text.size() < 8200000)
        text += line;
    std::string path = Write("huge.asm", text);
    Open(path);
    EXPECT_EQ(Text().size(), text.size());
    // Sets the flag without an edit, so the save really writes while the expected length stays
    // that of the original text.
    SendMessageA(CurrentEdit(), EM_SETMODIFY, TRUE, 0);
    Command(IDM_FILE_SAVE);
    EXPECT_EQ(ReadFileBytes(path).size(), text.size());
}

// The hex view shows the bytes on disk, so unsaved typing would be missing from it; hence the
// question. Cancel leaves text and tab kind as they were, while No goes on without saving.
TEST_F(Documents, HexViewOfAModifiedOpenFileAsksFirst) {
    std::string a = Write("a.txt", "text\r\n");
    Open(a);
    SendMessageA(CurrentEdit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("typed "));
    const std::string typed = Text();
    prompts.asked.clear();
    prompts.AnswerFile(a);
    prompts.AnswerMessage(IDCANCEL);
    Command(IDM_FILE_OPEN_HEX);
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].text, kModifiedQuestion);
    EXPECT_EQ(Text(), typed) << "Cancel keeps the typed text";
    EXPECT_EQ(TabKind(CurrentTab()), kKindPlain);

    prompts.AnswerFile(a);
    prompts.AnswerMessage(IDNO);
    Command(IDM_FILE_OPEN_HEX);
    EXPECT_EQ(TabKind(CurrentTab()), kKindHex);
    // The dump covers the 6 bytes of the file, text and CR LF, and not the typed word, which shows
    // it was made from the disk and not from the edit window.
    EXPECT_EQ(Text(), FormatHexDump(reinterpret_cast<const std::uint8_t *>("text\r\n"), 6));
    EXPECT_EQ(ReadFileBytes(a), "text\r\n");
}

TEST_F(Documents, ReadOnlyFileOpensAndRefusesToBeWrittenOver) {
    std::string a = Write("ro.asm", kSource);
    SetFileAttributesA(a.c_str(), FILE_ATTRIBUTE_READONLY);
    Open(a);
    EXPECT_EQ(Editor().docPath, a);
    EXPECT_EQ(Text(), kSource);
    // The attribute belongs to the file, not to the edit window: typing still works, and it is the
    // save that is refused.
    SendMessageA(CurrentEdit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("x"));
    prompts.asked.clear();
    prompts.AnswerMessage(IDOK);
    Command(IDM_FILE_SAVE);
    // Reset before the checks because a failing ASSERT leaves the test at once and would leave a
    // read-only file behind.
    SetFileAttributesA(a.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, WriteFailureMessage(a, {kIsReadOnly, "the file is read-only"}));
    EXPECT_EQ(ReadFileBytes(a), kSource);
}
