// The builder programs, the calculator and the samples as the Tools menu and the Quick
// Code bar start them: each is started from its place under the root folder (the test
// programs' folder is laid out like one), found by its caption, driven through its
// controls by messages from this process, and closed. The last test starts them through
// the editor's own Tools menu and Quick Code entries.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/editor_fixture.h"
#include "tests/support/clipboard.h"
#include "tests/support/settings_key.h"
#include "tools/programs/builder_window.h"
#include "tools/programs/calc_ids.h"
#include "tools/programs/dlg_samples_ids.h"
#include "tools/programs/mdi_sample_ids.h"

using vantor::test::ClipboardText;

using namespace vantor::programs;
using vantor::test::ModuleFolder;

namespace {

struct FindData {
    DWORD pid;
    const char *caption; // null: any visible dialog of the process
    HWND found;
};

BOOL CALLBACK FindTopWindow(HWND hwnd, LPARAM lParam) {
    auto *f = reinterpret_cast<FindData *>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != f->pid || !IsWindowVisible(hwnd))
        return TRUE;
    char text[256] = {}, cls[64] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    GetClassNameA(hwnd, cls, sizeof cls);
    if (f->caption ? std::string(text) == f->caption : std::string(cls) == "#32770") {
        f->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Text of a control in another process: WM_GETTEXT is carried across, GetWindowText is not.
std::string Text(HWND hwnd) {
    char buf[32768] = {};
    SendMessageA(hwnd, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
    return buf;
}

void SetText(HWND hwnd, const std::string &text) {
    SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void Click(HWND parent, int id) {
    HWND button = GetDlgItem(parent, id);
    ASSERT_TRUE(button) << "no control " << id;
    SendMessageA(button, BM_CLICK, 0, 0);
}

class Program : public ::testing::Test {
protected:
    void TearDown() override { Stop(); }

    // Closes the program as its close box does; it must end by itself.
    void Stop() {
        if (!pi_.hProcess)
            return;
        if (main_)
            PostMessageA(main_, WM_CLOSE, 0, 0);
        bool ended = WaitForSingleObject(pi_.hProcess, 5000) == WAIT_OBJECT_0;
        if (!ended)
            TerminateProcess(pi_.hProcess, 1);
        EXPECT_TRUE(ended) << "the program did not end on WM_CLOSE";
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
        pi_ = {};
        main_ = nullptr;
    }

    // Starts root + relPath and waits for its main window.
    HWND Start(const std::string &relPath, const char *caption) {
        std::string path = ModuleFolder() + relPath;
        STARTUPINFOA si{};
        si.cb = sizeof si;
        std::string cmd = "\"" + path + "\"";
        if (!CreateProcessA(path.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_)) {
            ADD_FAILURE() << "could not start " << path << " (error " << GetLastError() << ")";
            pi_ = {};
            return nullptr;
        }
        WaitForInputIdle(pi_.hProcess, 5000);
        main_ = WaitForWindow(caption);
        EXPECT_TRUE(main_) << "no window \"" << caption << "\" from " << relPath;
        return main_;
    }

    // A visible top-level window of the program: by caption, or its dialog when caption is null.
    HWND WaitForWindow(const char *caption, DWORD ms = 8000) {
        for (DWORD waited = 0; waited < ms; waited += 50) {
            FindData f{pi_.dwProcessId, caption, nullptr};
            EnumWindows(FindTopWindow, reinterpret_cast<LPARAM>(&f));
            if (f.found)
                return f.found;
            Sleep(50);
        }
        return nullptr;
    }

    // Waits until the control's text is the one expected (the program answers posted messages).
    std::string WaitForText(HWND hwnd, const std::string &expected, DWORD ms = 5000) {
        std::string text;
        for (DWORD waited = 0; waited < ms; waited += 50) {
            text = Text(hwnd);
            if (text == expected)
                break;
            Sleep(50);
        }
        return text;
    }

    PROCESS_INFORMATION pi_{};
    HWND main_ = nullptr;
};

struct CalcStep {
    const char *radix; // "dec", "hex", "bin" or null to keep it
    const char *entry; // typed into the entry field
    int button;
};

TEST_F(Program, CalculatorWorksInEachRadixAndCopiesAMasmConstant) {
    HWND w = Start("Programs\\Calculator\\BrenkCalc.exe", kCalcCaption);
    ASSERT_TRUE(w);
    HWND entry = GetDlgItem(w, kCalcEntry);
    ASSERT_TRUE(entry);
    auto run = [&](const std::vector<CalcStep> &steps) {
        for (const CalcStep &s : steps) {
            if (s.radix)
                Click(w, std::string(s.radix) == "dec" ? kCalcRadixDec
                         : std::string(s.radix) == "hex" ? kCalcRadixHex
                                                         : kCalcRadixBin);
            SetText(entry, s.entry);
            Click(w, s.button);
        }
    };
    run({{"dec", "12", kCalcAdd}, {nullptr, "30", kCalcEquals}});
    EXPECT_EQ(Text(GetDlgItem(w, kCalcShowDec)), "42");
    EXPECT_EQ(Text(GetDlgItem(w, kCalcShowHex)), "0000002A");
    EXPECT_EQ(Text(GetDlgItem(w, kCalcShowBin)), "0000 0000 0000 0000 0000 0000 0010 1010");

    run({{"hex", "0FFh", kCalcShl}, {nullptr, "4", kCalcSub}, {"bin", "1111 0000", kCalcEquals}});
    EXPECT_EQ(Text(GetDlgItem(w, kCalcShowHex)), "00000F00");

    run({{"dec", "0", kCalcSub}, {nullptr, "1", kCalcEquals}});
    EXPECT_EQ(Text(GetDlgItem(w, kCalcShowDec)), "4294967295");
    EXPECT_EQ(Text(GetDlgItem(w, kCalcShowSigned)), "-1");

    run({{"hex", "10", kCalcDiv}, {nullptr, "0", kCalcEquals}});
    EXPECT_EQ(Text(GetDlgItem(w, kCalcStatus)), "Division by zero");
    run({{nullptr, "12G", kCalcAdd}});
    EXPECT_EQ(Text(GetDlgItem(w, kCalcStatus)), "Not a 32-bit hex number");

    run({{"hex", "0000FFFF", kCalcNot}});
    EXPECT_EQ(Text(entry), "0FFFF0000h");
    Click(w, kCalcEquals);
    Click(w, kCalcCopy);
    EXPECT_EQ(ClipboardText(), "0FFFF0000h");
}

struct BuilderCase {
    const char *path;
    const char *caption;
    int field;         // which field to change
    const char *value; // its new text
    const char *expected;
    const char *badValue; // a text for the same field that is refused
};

TEST_F(Program, BuildersGenerateCodeFromTheirFieldsAndCopyIt) {
    const BuilderCase cases[] = {
        {"Programs\\ButtonMaker\\ButtonMaker.exe", "Button Builder", 1, "Alpha, Beta, Gamma",
         "szBtn3          db \"Gamma\",0\r\n", ""},
        {"Programs\\TabMaker\\TabMaker.exe", "Tab Control Builder", 1, "One, Two",
         "TCM_INSERTITEM, 1, addr tciTab\r\n", " , "},
        {"Programs\\ToolbarMaker\\ToolbarMaker.exe", "Toolbar Builder", 1, "Cut, -, Paste",
         "TB_ADDBUTTONS, 3, addr tbbTbr\r\n", "Save As"},
    };
    for (const BuilderCase &c : cases) {
        SCOPED_TRACE(c.caption);
        HWND w = Start(c.path, c.caption);
        ASSERT_TRUE(w);
        HWND out = GetDlgItem(w, kIdOutput);
        ASSERT_TRUE(out);
        EXPECT_NE(Text(out).find("CreateWindowEx"), std::string::npos) << "the defaults give code at once";

        SetText(GetDlgItem(w, kIdFirstField + c.field), c.value);
        Click(w, kIdGenerate);
        std::string code = Text(out);
        EXPECT_NE(code.find(c.expected), std::string::npos) << code;
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, kIdCopy)));
        Click(w, kIdCopy);
        EXPECT_EQ(ClipboardText(), code);

        SetText(GetDlgItem(w, kIdFirstField + c.field), c.badValue);
        Click(w, kIdGenerate);
        EXPECT_EQ(Text(out).rfind("; ", 0), 0u) << Text(out);
        EXPECT_EQ(Text(out).find("CreateWindowEx"), std::string::npos);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, kIdCopy)));
        Stop();
    }
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> list;
    for (HWND c = FindWindowExA(parent, nullptr, nullptr, nullptr); c; c = FindWindowExA(parent, c, nullptr, nullptr))
        if (IsWindowVisible(c))
            list.push_back(c);
    return list;
}

TEST_F(Program, MdiSamplesOpenTileAndCloseChildren) {
    const struct {
        const char *path;
        const char *caption;
        bool edits;
    } cases[] = {
        {"Templates\\MDI\\MdiEditSample.exe", kMdiEditCaption, true},
        {"Templates\\MDI\\MdiPlainSample.exe", kMdiPlainCaption, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        HWND frame = Start(c.path, c.caption);
        ASSERT_TRUE(frame);
        HWND client = FindWindowExA(frame, nullptr, "MDICLIENT", nullptr);
        ASSERT_TRUE(client);
        ASSERT_EQ(Children(client).size(), 1u);
        SendMessageA(frame, WM_COMMAND, kMdiNewChild, 0);
        std::vector<HWND> kids = Children(client);
        ASSERT_EQ(kids.size(), 2u);
        for (HWND kid : kids)
            EXPECT_EQ(FindWindowExA(kid, nullptr, "Edit", nullptr) != nullptr, c.edits);
        SendMessageA(frame, WM_COMMAND, kMdiTileVert, 0);
        RECT a, b;
        GetWindowRect(kids[0], &a);
        GetWindowRect(kids[1], &b);
        EXPECT_EQ(a.top, b.top) << "side by side after Tile Vertically";
        EXPECT_NE(a.left, b.left);
        SendMessageA(frame, WM_COMMAND, kMdiCloseChild, 0);
        EXPECT_EQ(Children(client).size(), 1u);
        Stop();
    }
}

TEST_F(Program, DialogSamplesReportWhatEachDialogAnswered) {
    HWND w = Start("Templates\\Common\\DlgSamples.exe", kDlgSamplesCaption);
    ASSERT_TRUE(w);
    HWND result = GetDlgItem(w, kDlgResult);
    ASSERT_TRUE(result);
    EXPECT_EQ(Text(result), kDlgSamplesHint);

    // The open dialog is modal in the program: post, answer it, read the report.
    PostMessageA(w, WM_COMMAND, kDlgOpen, 0);
    HWND open = WaitForWindow(nullptr);
    ASSERT_TRUE(open) << "no Open dialog";
    PostMessageA(open, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(WaitForText(result, "Open File: cancelled\r\n"), "Open File: cancelled\r\n");

    // Find is modeless: its Find Next reaches the program through the registered message.
    PostMessageA(w, WM_COMMAND, kDlgFind, 0);
    HWND find = WaitForWindow(nullptr);
    ASSERT_TRUE(find) << "no Find dialog";
    SetText(GetDlgItem(find, 0x480 /* edt1 */), "needle");
    Click(find, IDOK);
    EXPECT_EQ(WaitForText(result, "Find Next: \"needle\", down\r\n"), "Find Next: \"needle\", down\r\n");
    PostMessageA(find, WM_COMMAND, IDCANCEL, 0);
}

class ToolsMenu : public vantor::test::EditorWindowTest {};

// The started program sends to the editor's windows while it activates (and the editor
// must answer), so every wait here keeps the editor's messages flowing.
void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// A shown top-level window with this caption.
HWND WaitForCaption(const char *caption) {
    for (int i = 0; i < 160; ++i) {
        Pump();
        HWND w = FindWindowA(nullptr, caption);
        if (w && IsWindowVisible(w))
            return w;
        Sleep(50);
    }
    return nullptr;
}

bool WaitPumping(HANDLE process, DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        DWORD left = ms - (GetTickCount() - start);
        if (GetTickCount() - start >= ms)
            return false;
        DWORD r = MsgWaitForMultipleObjects(1, &process, FALSE, left, QS_ALLINPUT);
        if (r == WAIT_OBJECT_0)
            return true;
        if (r != WAIT_OBJECT_0 + 1)
            return false;
        Pump();
    }
}

TEST_F(ToolsMenu, EntriesStartTheProgramsAtTheirPlacesUnderTheRootFolder) {
    vantor::AppSettings().rootFolder = ModuleFolder();
    const struct {
        int id;
        const char *caption;
    } cases[] = {
        {6185, "Button Builder"},  {6186, "Tab Control Builder"}, {6187, "Toolbar Builder"},
        {6194, kCalcCaption},      {6189, kMdiEditCaption},       {6191, kMdiPlainCaption},
        {7513, kDlgSamplesCaption},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        ASSERT_EQ(FindWindowA(nullptr, c.caption), nullptr) << "left over from an earlier test";
        Command(c.id);
        HWND w = WaitForCaption(c.caption);
        ASSERT_TRUE(w) << "command " << c.id << " started nothing";
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
        ASSERT_TRUE(process);
        PostMessageA(w, WM_CLOSE, 0, 0);
        bool ended = WaitPumping(process, 5000);
        if (!ended)
            TerminateProcess(process, 1);
        CloseHandle(process);
        EXPECT_TRUE(ended);
    }
}

} // namespace
