// The properties list, the goto dialog, caret centring with its marker, the caret
// procedure and the scroll tip, driven through the real main window.
#include "tests/support/main_window_fixture.h"

#include <algorithm>

#include "host/command_states_win.h"
#include "codeedit/editctl.h"
#include "core/settings.h"
#include "code_intelligence/code_navigation_win.h"
#include "code_intelligence/goto_dialog.h"
#include "code_intelligence/navigation.h"
#include "code_intelligence/outline_win.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"

using namespace vantor;
using namespace vantor::test;

namespace {

// Line numbers (1-based) are in the comments where the tests rely on them.
const char kProgram[] = ".386\r\n"                    // 1
                        "Helper2 equ 1\r\n"           // 2
                        ".code\r\n"                   // 3
                        "start:\r\n"                  // 4
                        "    call WndProc\r\n"        // 5
                        "WndProc PROC hwnd:DWORD\r\n" // 6
                        "again:\r\n"                  // 7
                        "    jmp again\r\n"           // 8
                        "WndProc ENDP\r\n"            // 9
                        "Alpha\tproc\r\n"             // 10
                        "    ret\r\n"                 // 11
                        "Alpha endp\r\n"              // 12
                        "end start\r\n";              // 13

std::vector<std::pair<std::string, int>> ListItems(HWND list) {
    std::vector<std::pair<std::string, int>> items;
    int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[300] = {};
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        items.emplace_back(text, static_cast<int>(SendMessageA(list, LB_GETITEMDATA, i, 0)));
    }
    return items;
}

std::vector<std::string> ComboItems(HWND combo) {
    std::vector<std::string> items;
    int n = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[300] = {};
        SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

using Items = std::vector<std::pair<std::string, int>>;

// Shown as far as the window itself goes (the main window stays hidden in tests).
bool Shown(HWND window) {
    return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

} // namespace

class Navigation : public EditorFixture {
protected:
    void Open(const std::string &name, const std::string &text) {
        // These cases are the fixed outline patterns'; the symbol index has its own below.
        AppSettings().outlineIndexOn = indexOutline ? 1 : 0;
        prompts.AnswerFile(Write(name, text));
        Command(IDM_FILE_OPEN);
        edit = CurrentEdit();
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(Editor().docTitle, name);
    }
    void ChooseCategory(int category) {
        SendMessageA(Editor().propSelector, CB_SETCURSEL, category, 0);
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDC_PROPERTIES_SELECTOR, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Editor().propSelector));
    }
    void ChooseListEntry(int index) {
        HWND list = Editor().propList;
        SendMessageA(list, LB_SETCURSEL, index, 0);
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDC_PROPERTIES_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    }
    int CaretLine() { return editctl::CaretLine(edit); }
    static void Pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // Places a window so its client area can show lines (the main window stays hidden).
    void SizeMainWindow() {
        MoveWindow(hwnd, 0, 0, 900, 700, TRUE);
        Pump();
    }
    HWND edit = nullptr;
    bool indexOutline = false;
};

TEST_F(Navigation, PropertiesListGotoAndCaretProcedureFromTheSymbolIndex) {
    indexOutline = true;
    // Shapes the patterns miss: an indented .code, "=" constants, a lower-case "proc" line.
    Open("prog.asm", ".386\r\nLIMIT = 5\r\n  .code\r\nstart:\r\nMain proc\r\nloop1:\r\n  ret\r\nMain endp\r\n"
                     "end start\r\n");
    EditorState &ed = Editor();
    Command(IDM_VIEW_PROPERTIES);
    EXPECT_EQ(ListItems(ed.propList), (Items{{"Main PROC", 5}}));
    ChooseCategory(kOutlineLabels);
    EXPECT_EQ(ListItems(ed.propList), (Items{{"start:", 4}, {"loop1:", 6}}));
    ChooseCategory(kOutlineConstants);
    EXPECT_EQ(ListItems(ed.propList), (Items{{"LIMIT = 5", 2}}));
    Command(IDM_EDIT_GOTO);
    HWND dialog = GotoDialogWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ComboItems(GetDlgItem(dialog, IDC_GOTO_PROCS)), (std::vector<std::string>{"Main "}));
    // The jump goes on the navigation history: Alt+Left comes back.
    editctl::SetCaret(edit, 3);
    SetDlgItemTextA(dialog, IDC_GOTO_LINE, "7");
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_GOTO_GO, BN_CLICKED), 0);
    EXPECT_EQ(CaretLine(), 6);
    ASSERT_TRUE(NavigateBack());
    EXPECT_EQ(editctl::GetSel(edit).end, 3);
    ShowProcedureOfLine(6);
    EXPECT_EQ(StatusText(2), "Main  PROC");
    ShowProcedureOfLine(8);
    EXPECT_EQ(StatusText(2), "") << "past its ENDP";
}

TEST_F(Navigation, PropertiesListFillsSortsAndJumps) {
    Open("prog.asm", kProgram);
    EditorState &ed = Editor();
    ASSERT_FALSE(ed.propertiesShown);
    HWND selector = ed.propSelector;
    EXPECT_EQ(SendMessageA(selector, CB_GETCOUNT, 0, 0), 7);
    EXPECT_EQ(SendMessageA(selector, CB_GETCURSEL, 0, 0), kOutlineProcedures) << "starts on Procedures";

    Command(IDM_VIEW_PROPERTIES);
    ASSERT_TRUE(ed.propertiesShown);
    EXPECT_TRUE(Shown(ed.propList));
    EXPECT_TRUE(Shown(selector));
    EXPECT_EQ(ListItems(ed.propList), (Items{{"Alpha proc", 10}, {"WndProc PROC", 6}})) << "sorted, tab as blank";

    ChooseCategory(kOutlineLabels);
    HWND labels = ed.propList;
    EXPECT_EQ(GetWindowLongA(labels, GWL_STYLE) & LBS_SORT, 0) << "Labels keep file order";
    EXPECT_TRUE(Shown(labels));
    EXPECT_EQ(GetDlgItem(hwnd, IDC_PROPERTIES_LIST), labels);
    EXPECT_EQ(ListItems(labels), (Items{{"start:", 4}, {"again:", 7}}));

    ChooseCategory(kOutlineLabelsSorted);
    EXPECT_NE(GetWindowLongA(ed.propList, GWL_STYLE) & LBS_SORT, 0);
    EXPECT_EQ(ListItems(ed.propList), (Items{{"again:", 7}, {"start:", 4}}));
    EXPECT_FALSE(IsWindow(labels)) << "the unsorted list went";

    ChooseCategory(kOutlineConstants);
    EXPECT_EQ(ListItems(ed.propList), (Items{{"Helper2 equ ", 2}}));

    // Choosing an entry moves the caret to its line start, marks it and names its procedure.
    ChooseCategory(kOutlineLabels);
    editctl::SetCaret(edit, 0);
    ChooseListEntry(1); // again:
    EXPECT_EQ(CaretLine(), 6);
    EXPECT_EQ(editctl::GetSel(edit).start, editctl::LineIndex(edit, 6));
    EXPECT_TRUE(editctl::GetSel(edit).Empty());
    EXPECT_EQ(StatusText(2), "WndProc  PROC");
    EXPECT_EQ(TargetLine(), 6);
    HWND marker = LineMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(GetParent(marker), edit);
    RECT r = {};
    GetWindowRect(marker, &r);
    EXPECT_EQ(r.right - r.left, 9);
    EXPECT_EQ(r.bottom - r.top, 9);
    EXPECT_FALSE(editctl::GetModify(edit)) << "jumping changes nothing";

    // Hiding and showing again scans again with the remembered category.
    Command(IDM_VIEW_PROPERTIES);
    EXPECT_FALSE(Shown(ed.propList));
    Command(IDM_VIEW_PROPERTIES);
    EXPECT_EQ(ListItems(ed.propList), (Items{{"start:", 4}, {"again:", 7}}));

    // Opening and switching documents refill the list for the document shown.
    Open("other.asm", "first:\r\n  ret\r\n");
    ASSERT_EQ(CurrentTab(), 2);
    EXPECT_EQ(ListItems(ed.propList), (Items{{"first:", 1}}));
    HWND tabs = TabControl();
    SendMessageA(tabs, TCM_SETCURSEL, 1, 0);
    NMHDR header = {tabs, static_cast<UINT_PTR>(kTabControlId), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(hwnd, WM_NOTIFY, kTabControlId, reinterpret_cast<LPARAM>(&header));
    ASSERT_EQ(CurrentTab(), 1);
    EXPECT_EQ(ListItems(ed.propList), (Items{{"start:", 4}, {"again:", 7}}));
}

TEST_F(Navigation, RefreshKeepsOrDropsTheSelection) {
    Open("prog.asm", kProgram);
    EditorState &ed = Editor();
    ASSERT_TRUE(AppSettings().autoRefOn) << "auto refresh is on by default";
    Command(IDM_VIEW_PROPERTIES);
    SendMessageA(ed.propList, LB_SETCURSEL, 1, 0);

    RefillPropertiesList();
    EXPECT_EQ(SendMessageA(ed.propList, LB_GETCURSEL, 0, 0), 1) << "same category, same count";

    ClearPropertiesSelection();
    EXPECT_EQ(SendMessageA(ed.propList, LB_GETCURSEL, 0, 0), LB_ERR);
    SendMessageA(ed.propList, LB_SETCURSEL, 1, 0);

    // A new line changes the line count: the next state refresh rebuilds the list.
    editctl::SetCaret(edit, editctl::GetTextLength(edit));
    editctl::ReplaceSel(edit, "Zed PROC\r", true);
    UpdateCommandStates();
    EXPECT_EQ(ListItems(ed.propList), (Items{{"Alpha proc", 10}, {"WndProc PROC", 6}, {"Zed PROC", 14}}));
    EXPECT_EQ(SendMessageA(ed.propList, LB_GETCURSEL, 0, 0), LB_ERR) << "a different count drops it";

    // Without a document path the category change does not scan.
    SendMessageA(ed.propList, LB_SETCURSEL, 0, 0);
    std::string path = ed.docPath;
    ed.docPath.clear();
    ChooseCategory(kOutlineLabels);
    EXPECT_EQ(ListItems(ed.propList).size(), 3u);
    EXPECT_EQ(PropertiesCategory(), kOutlineLabels) << "the choice is still remembered";
    ed.docPath = path;
}

namespace {
// Counts what the properties list is asked to hold.
struct ListCounter {
    static inline WNDPROC previous = nullptr;
    static inline int adds = 0, resets = 0, deletes = 0;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        adds += msg == LB_ADDSTRING;
        resets += msg == LB_RESETCONTENT;
        deletes += msg == LB_DELETESTRING;
        return CallWindowProcA(previous, hwnd, msg, wParam, lParam);
    }
};
// About 8 MB of procedures of 40 lines each.
std::string LargeSource() {
    std::string text = "start:\r\n.code\r\n";
    for (int p = 0; text.size() < 7800000; ++p) {
        text += "Proc" + std::to_string(p) + " PROC uses ebx hWnd:DWORD\r\n";
        for (int i = 0; i < 40; ++i)
            text += "        mov     eax, [esi+" + std::to_string(i * 4) + "]    ; next\r\n";
        text += "Proc" + std::to_string(p) + " ENDP\r\n";
    }
    return text;
}
} // namespace

// Enter above the entries moves their lines without filling the list again; a new or a lost
// procedure adds or deletes that entry alone.
TEST_F(Navigation, AutoRefreshChangesOnlyWhatChanged) {
    Open("prog.asm", kProgram);
    EditorState &ed = Editor();
    Command(IDM_VIEW_PROPERTIES);
    ASSERT_EQ(ListItems(ed.propList), (Items{{"Alpha proc", 10}, {"WndProc PROC", 6}}));
    ListCounter::previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(ed.propList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListCounter::Proc)));

    editctl::SetCaret(edit, editctl::LineIndex(edit, 4));
    editctl::ReplaceSel(edit, "\r", true);
    UpdateCommandStates();
    EXPECT_EQ(ListItems(ed.propList), (Items{{"Alpha proc", 11}, {"WndProc PROC", 7}}));
    editctl::SetCaret(edit, editctl::LineIndex(edit, 8));
    editctl::ReplaceSel(edit, "Mid PROC\r", true);
    UpdateCommandStates();
    EXPECT_EQ(ListItems(ed.propList), (Items{{"Alpha proc", 12}, {"Mid PROC", 9}, {"WndProc PROC", 7}}));
    EXPECT_EQ(ListCounter::adds, 1);
    EXPECT_EQ(ListCounter::resets, 0);
    // Lines taken out above: WndProc goes, the rest move up.
    editctl::SetSel(edit, editctl::LineIndex(edit, 5), editctl::LineIndex(edit, 7));
    editctl::ReplaceSel(edit, "", true);
    UpdateCommandStates();
    EXPECT_EQ(ListItems(ed.propList), (Items{{"Alpha proc", 10}, {"Mid PROC", 7}}));
    EXPECT_EQ(ListCounter::deletes, 1);
    EXPECT_EQ(ListCounter::resets, 0);
    SetWindowLongPtrA(ed.propList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListCounter::previous));
}

TEST_F(Navigation, GotoDialogByLineAndByProcedure) {
    Open("prog.asm", kProgram);
    EditorState &ed = Editor();
    Command(IDM_EDIT_GOTO);
    HWND dialog = GotoDialogWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(dialog), "Enter The Line Num or Select a Proc");
    EXPECT_EQ(ed.modelessTool, dialog) << "it gets the keyboard navigation";
    HWND procs = GetDlgItem(dialog, IDC_GOTO_PROCS);
    EXPECT_EQ(ComboItems(procs), (std::vector<std::string>{"Alpha ", "WndProc "}));
    EXPECT_EQ(SendMessageA(procs, CB_GETCURSEL, 0, 0), 0);
    Command(IDM_EDIT_GOTO);
    EXPECT_EQ(GotoDialogWindow(), dialog) << "a second Goto does nothing";

    SetDlgItemTextA(dialog, IDC_GOTO_LINE, "8");
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_GOTO_GO, BN_CLICKED), 0);
    EXPECT_EQ(CaretLine(), 7);
    EXPECT_EQ(editctl::GetSel(edit).start, editctl::LineIndex(edit, 7));
    EXPECT_EQ(GotoDialogWindow(), nullptr);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(ed.modelessTool, nullptr);
    EXPECT_EQ(StatusText(2), "WndProc  PROC");

    // A procedure jumps at once; no GO needed.
    Command(IDM_EDIT_GOTO);
    dialog = GotoDialogWindow();
    ASSERT_NE(dialog, nullptr);
    procs = GetDlgItem(dialog, IDC_GOTO_PROCS);
    SendMessageA(procs, CB_SETCURSEL, 0, 0); // "Alpha "
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_GOTO_PROCS, CBN_SELCHANGE), reinterpret_cast<LPARAM>(procs));
    EXPECT_EQ(CaretLine(), 9);
    Pump();
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(StatusText(2), "Alpha  PROC");

    // A line the document lacks keeps the caret's line.
    Command(IDM_EDIT_GOTO);
    dialog = GotoDialogWindow();
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextA(dialog, IDC_GOTO_LINE, "999");
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_GOTO_GO, BN_CLICKED), 0);
    EXPECT_EQ(CaretLine(), 9);
    EXPECT_EQ(GotoDialogWindow(), nullptr);

    // Cancel closes and gives back a tool dialog that had the keyboard before.
    HWND tool = CreateWindowExA(0, "static", "", WS_POPUP, 0, 0, 1, 1, hwnd, nullptr, nullptr, nullptr);
    ed.modelessTool = tool;
    Command(IDM_EDIT_GOTO);
    ASSERT_NE(GotoDialogWindow(), nullptr);
    SendMessageA(GotoDialogWindow(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_EQ(GotoDialogWindow(), nullptr);
    EXPECT_EQ(ed.modelessTool, tool);
    ed.modelessTool = nullptr;
    DestroyWindow(tool);
    EXPECT_FALSE(editctl::GetModify(edit)) << "jumping does not mark the document modified";
}

TEST_F(Navigation, GotoForTextAndEmptyDocuments) {
    Open("notes.txt", "one\r\ntwo PROC\r\nthree\r\n");
    Command(IDM_EDIT_GOTO);
    HWND dialog = GotoDialogWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_GOTO_PROCS, CB_GETCOUNT, 0, 0), 0) << "no procedures outside asm";
    SetDlgItemTextA(dialog, IDC_GOTO_LINE, "3");
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); // Enter in the field
    EXPECT_EQ(GotoDialogWindow(), nullptr);
    EXPECT_EQ(CaretLine(), 2);
    EXPECT_EQ(StatusText(2), "") << "no caret procedure outside asm";

    for (const char *empty : {"", "\r"}) {
        editctl::SetText(edit, empty);
        Command(IDM_EDIT_GOTO);
        EXPECT_EQ(GotoDialogWindow(), nullptr) << "empty document";
    }
}

TEST_F(Navigation, CentringMarkerAndCaretProcedure) {
    std::string text = "start:\r\n.code\r\n";
    for (int i = 2; i < 300; ++i)
        text += i == 100 ? "Big PROC\r\n" : "    nop\r\n";
    Open("long.asm", text);
    SizeMainWindow();
    RECT client = {};
    GetClientRect(edit, &client);
    ASSERT_GT(client.bottom, 100);

    editctl::SetCaret(edit, editctl::LineIndex(edit, 200));
    CenterCaretLine(false);
    int first = editctl::GetFirstVisibleLine(edit);
    EXPECT_GT(first, 150);
    EXPECT_LT(first, 200) << "the caret line sits in the middle";
    HWND marker = LineMarker();
    RECT m = {};
    GetWindowRect(marker, &m);
    MapWindowPoints(nullptr, edit, reinterpret_cast<POINT *>(&m), 2);
    POINT line = editctl::PosFromChar(edit, editctl::LineIndex(edit, 200));
    EXPECT_EQ(m.right - m.left, 9);
    EXPECT_LE(m.top, line.y + 12);
    EXPECT_GE(m.top, line.y - 4);
    EXPECT_EQ(m.left, editctl::GetLineNums(edit) ? 37 : 0);
    EXPECT_EQ(StatusText(2), "Big  PROC");

    // Centre only: the view moves, the marker and status stay.
    SendMessageA(status, SB_SETTEXTA, 2, reinterpret_cast<LPARAM>("kept"));
    editctl::SetCaret(edit, editctl::LineIndex(edit, 40));
    CenterCaretLine(true);
    EXPECT_LT(editctl::GetFirstVisibleLine(edit), 40);
    EXPECT_EQ(StatusText(2), "kept");

    // A click shows the procedure of the line under the pointer.
    editctl::SetCaret(edit, editctl::LineIndex(edit, 120));
    CenterCaretLine(true);
    POINT at = editctl::PosFromChar(edit, editctl::LineIndex(edit, 120));
    SendMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x + 20, at.y + 2));
    SendMessageA(edit, WM_LBUTTONUP, 0, MAKELPARAM(at.x + 20, at.y + 2));
    EXPECT_EQ(StatusText(2), "Big  PROC");
    at = editctl::PosFromChar(edit, editctl::LineIndex(edit, 99)); // above the only PROC
    SendMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x + 20, at.y + 2));
    SendMessageA(edit, WM_LBUTTONUP, 0, MAKELPARAM(at.x + 20, at.y + 2));
    EXPECT_EQ(StatusText(2), "");
    EXPECT_EQ(TargetLine(), 99);
}

namespace {
// Counts the messages that copy the whole text out of the control.
struct CopyCounter {
    static inline WNDPROC previous = nullptr;
    static inline int streamOuts = 0;
    static inline int getTexts = 0;
    static LRESULT CALLBACK Hook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        streamOuts += msg == EM_STREAMOUT;
        getTexts += msg == WM_GETTEXT;
        return CallWindowProcA(previous, hwnd, msg, wParam, lParam);
    }
};
} // namespace

// A click in an 8 MB source finds its procedure without copying the document out, also
// after edits that add, move and take away procedures.
TEST_F(Navigation, AClickInALargeFileCopiesNoText) {
    Open("large.asm", LargeSource());
    SizeMainWindow();
    const int lines = editctl::GetLineCount(edit);
    ASSERT_GT(lines, 150000);
    CopyCounter::previous = reinterpret_cast<WNDPROC>(
        SendMessageA(edit, codeedit::CEM_SETHOOKPROC, 0, reinterpret_cast<LPARAM>(&CopyCounter::Hook)));
    ASSERT_NE(CopyCounter::previous, nullptr);

    auto click = [&](int line) {
        editctl::SetCaret(edit, editctl::LineIndex(edit, line));
        CenterCaretLine(true);
        POINT at = editctl::PosFromChar(edit, editctl::LineIndex(edit, line));
        SendMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x + 20, at.y + 2));
        SendMessageA(edit, WM_LBUTTONUP, 0, MAKELPARAM(at.x + 20, at.y + 2));
        return StatusText(2);
    };
    const int middle = 2 + 42 * 2000 + 10; // inside the 2,001st procedure
    EXPECT_EQ(click(middle), "Proc2000  PROC");
    EXPECT_EQ(click(lines - 3), "Proc" + std::to_string((lines - 3 - 2) / 42) + "  PROC");
    EXPECT_EQ(click(1), "");

    // A procedure typed in above the line, then a line break taken out before it.
    editctl::SetCaret(edit, editctl::LineIndex(edit, middle - 1));
    editctl::ReplaceSel(edit, "Inner\tproc\r", true);
    EXPECT_EQ(click(middle + 1), "Inner  PROC");
    EXPECT_EQ(click(middle - 2), "Proc2000  PROC");
    editctl::Undo(edit);
    EXPECT_EQ(click(middle), "Proc2000  PROC");
    // "Proc2000PROC" is no procedure; joining it to the line above moves the lines below up.
    const int start = editctl::LineIndex(edit, 2 + 42 * 2000);
    editctl::SetSel(edit, start + 8, start + 9);
    editctl::ReplaceSel(edit, "", true);
    editctl::SetSel(edit, start - 1, start);
    editctl::ReplaceSel(edit, "", true);
    EXPECT_EQ(click(middle - 1), "Proc1999  PROC") << "the keyword no longer follows a blank";
    EXPECT_EQ(CopyCounter::streamOuts, 0);
    EXPECT_EQ(CopyCounter::getTexts, 0);
    SendMessageA(edit, codeedit::CEM_SETHOOKPROC, 0, reinterpret_cast<LPARAM>(CopyCounter::previous));
}

// With the outline from the symbol index the clicks copy nothing either: before the index is in
// and while an edit has made it stale, the procedure map answers.
TEST_F(Navigation, AClickInALargeFileCopiesNoTextWithTheIndexOutline) {
    indexOutline = true;
    Open("large.asm", LargeSource());
    SizeMainWindow();
    CopyCounter::streamOuts = CopyCounter::getTexts = 0;
    CopyCounter::previous = reinterpret_cast<WNDPROC>(
        SendMessageA(edit, codeedit::CEM_SETHOOKPROC, 0, reinterpret_cast<LPARAM>(&CopyCounter::Hook)));
    ASSERT_NE(CopyCounter::previous, nullptr);
    auto click = [&](int line) {
        POINT at = editctl::PosFromChar(edit, editctl::LineIndex(edit, line));
        editctl::SetCaret(edit, editctl::LineIndex(edit, line));
        CenterCaretLine(true);
        at = editctl::PosFromChar(edit, editctl::LineIndex(edit, line));
        SendMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x + 20, at.y + 2));
        SendMessageA(edit, WM_LBUTTONUP, 0, MAKELPARAM(at.x + 20, at.y + 2));
        return StatusText(2);
    };
    const int middle = 2 + 42 * 2000 + 10;
    EXPECT_EQ(click(middle), "Proc2000  PROC");
    editctl::SetCaret(edit, editctl::LineIndex(edit, middle - 1));
    editctl::ReplaceSel(edit, "Inner\tproc\r", true);
    EXPECT_EQ(click(middle + 1), "Inner  PROC");
    EXPECT_EQ(CopyCounter::streamOuts, 0);
    EXPECT_EQ(CopyCounter::getTexts, 0);
    SendMessageA(edit, codeedit::CEM_SETHOOKPROC, 0, reinterpret_cast<LPARAM>(CopyCounter::previous));
}

namespace {
// Counts the characters the control hands out in place, and the messages that copy it all out.
struct ReadCounter {
    static inline WNDPROC previous = nullptr;
    static inline long long read = 0;
    static inline int copies = 0;
    static LRESULT CALLBACK Hook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        copies += msg == EM_STREAMOUT || msg == WM_GETTEXT;
        const LRESULT result = CallWindowProcA(previous, hwnd, msg, wParam, lParam);
        if (msg == codeedit::CEM_READSPANS)
            read += result;
        return result;
    }
};

Items Sorted(Items items) {
    std::sort(items.begin(), items.end());
    return items;
}
} // namespace

// With the fixed patterns, the automatic refresh after an edit in an 8 MB source reads the
// lines near the edit, not the whole text, and the list shows what a scan of the whole text finds.
TEST_F(Navigation, RefreshAfterAnEditInALargeFileReadsOnlyTheLinesNearIt) {
    Open("large.asm", LargeSource());
    EditorState &ed = Editor();
    Command(IDM_VIEW_PROPERTIES);
    ReadCounter::previous = reinterpret_cast<WNDPROC>(
        SendMessageA(edit, codeedit::CEM_SETHOOKPROC, 0, reinterpret_cast<LPARAM>(&ReadCounter::Hook)));
    ASSERT_NE(ReadCounter::previous, nullptr);
    auto wholeScan = [&](int category) {
        OutlineRequest request;
        request.category = category;
        Items items;
        for (const OutlineEntry &e : ScanOutlineText(editctl::GetText(edit), request).entries)
            items.emplace_back(e.text, e.line);
        return Sorted(items);
    };
    // Replaces [from, to) of the text, lets the refresh run, and tells what it read.
    auto edit_ = [&](int from, int to, const char *text) {
        editctl::SetSel(edit, from, to);
        ReadCounter::read = ReadCounter::copies = 0;
        editctl::ReplaceSel(edit, text, true);
        UpdateCommandStates();
        return ReadCounter::read;
    };
    // A run of lines the refresh rescans holds at most about 1000 lines of this text.
    constexpr long long kNear = 64 * 1024;
    const int middle = 2 + 42 * 2000 + 10; // inside the 2,001st procedure
    const int at = editctl::LineIndex(edit, middle);
    EXPECT_LT(edit_(at, at, "\r"), kNear) << "Enter";
    EXPECT_EQ(ReadCounter::copies, 0);
    Items procedures = wholeScan(kOutlineProcedures);
    EXPECT_EQ(Sorted(ListItems(ed.propList)), procedures);
    EXPECT_GT(procedures.size(), 4000u);

    EXPECT_LT(edit_(at, at, "Inner PROC\r"), kNear) << "a procedure typed in";
    EXPECT_EQ(ReadCounter::copies, 0);
    procedures = wholeScan(kOutlineProcedures);
    EXPECT_EQ(Sorted(ListItems(ed.propList)), procedures);
    EXPECT_NE(std::find(procedures.begin(), procedures.end(), Items::value_type{"Inner PROC", middle + 1}),
              procedures.end());

    // Its line break taken out: "Proc2000 ENDPProc2001 PROC" is still a procedure line.
    const int joint = editctl::LineIndex(edit, 2 + 42 * 2001 + 2) - 1;
    EXPECT_LT(edit_(joint, joint + 1, ""), kNear) << "two lines joined";
    EXPECT_EQ(Sorted(ListItems(ed.propList)), wholeScan(kOutlineProcedures));

    // Another category is scanned once, then edits are near again.
    ChooseCategory(kOutlineLabels);
    EXPECT_LT(edit_(at, at, "again:\r"), kNear) << "a label typed in";
    EXPECT_EQ(ListItems(ed.propList), (Items{{"again:", middle + 1}})) << "start: drops the one above .code";
    EXPECT_EQ(ReadCounter::copies, 0);
    EXPECT_LT(edit_(0, editctl::LineIndex(edit, 1), "first:\r\r"), kNear) << "start: taken away";
    EXPECT_EQ(ListItems(ed.propList), (Items{{"first:", 1}, {"again:", middle + 2}}));
    SendMessageA(edit, codeedit::CEM_SETHOOKPROC, 0, reinterpret_cast<LPARAM>(ReadCounter::previous));
}

TEST_F(Navigation, ScrollTipFollowsTheTopLine) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "line\r\n";
    Open("tip.txt", text);
    SizeMainWindow();
    editctl::LineScroll(edit, 10);
    SendMessageA(edit, WM_VSCROLL, SB_LINEDOWN, 0);
    HWND tip = ScrollTipWindow();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(IsWindowVisible(tip));
    int first = editctl::GetFirstVisibleLine(edit);
    EXPECT_EQ(first, 11);
    EXPECT_EQ(ScrollTipText(), "Line: 12");
    EXPECT_EQ(GetWindow(tip, GW_OWNER), hwnd);
    RECT r = {}, er = {};
    GetWindowRect(tip, &r);
    GetWindowRect(edit, &er);
    EXPECT_EQ(r.left, er.right - 80);
    EXPECT_EQ(r.bottom - r.top, 15);
    EXPECT_GE(r.right - r.left, 62);

    SendMessageA(edit, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(ScrollTipWindow(), tip) << "one tip at a time";
    EXPECT_EQ(ScrollTipText(), "Line: 13");

    SendMessageA(edit, WM_VSCROLL, SB_ENDSCROLL, 0);
    EXPECT_EQ(ScrollTipWindow(), nullptr);
    EXPECT_FALSE(IsWindow(tip));
}
