// The edit commands on a real document control: undo and redo keep the modified
// flag, F5/F6/F7 re-indent as one undo step, highlights cover the selected lines.
#include "tests/app/editor_fixture.h"

#include <richedit.h>

#include "host/edit_fonts.h"
#include "codeedit/codeedit_messages.h"
#include "text_tools/edit_commands.h"
#include "resources/command_ids.h"

using namespace vantor;
using namespace vantor::test;

namespace {

class EditCommands : public EditorWindowTest {
protected:
    HWND Edit() const { return CurrentEdit(); }
    std::string Text() const {
        int length = GetWindowTextLengthA(Edit());
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        GetWindowTextA(Edit(), text.data(), length + 1);
        text.resize(static_cast<std::size_t>(length));
        return text;
    }
    void SetText(const char* text) {
        SetWindowTextA(Edit(), text);
        SendMessageA(Edit(), EM_EMPTYUNDOBUFFER, 0, 0);
        SendMessageA(Edit(), EM_SETMODIFY, FALSE, 0);
    }
    void Caret(LONG at) { SendMessageA(Edit(), EM_SETSEL, at, at); }
    LONG CaretAt() const {
        CHARRANGE r = {};
        SendMessageA(Edit(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
        return r.cpMin;
    }
    bool Modified() const { return SendMessageA(Edit(), EM_GETMODIFY, 0, 0) != 0; }
};

TEST_F(EditCommands, UndoAndRedoLeaveTheModifiedFlagAsItWas) {
    struct Case {
        bool savedAfterEdit; // the document was saved between the edit and the undo
        int command;
    };
    const Case cases[] = {
        {false, IDM_EDIT_UNDO}, {true, IDM_EDIT_UNDO}, {false, IDM_EDIT_REDO}, {true, IDM_EDIT_REDO}};
    for (const Case& c : cases) {
        SetText("mov eax, 1");
        Caret(10);
        TypeInto(Edit(), "\rret");
        ASSERT_TRUE(Modified());
        if (c.command == IDM_EDIT_REDO)
            SendMessageA(Edit(), EM_UNDO, 0, 0);
        if (c.savedAfterEdit)
            SendMessageA(Edit(), EM_SETMODIFY, FALSE, 0);
        const bool before = Modified();
        const std::string textBefore = Text();
        Command(c.command);
        EXPECT_NE(Text(), textBefore) << c.command << c.savedAfterEdit; // the step really happened
        EXPECT_EQ(Modified(), before) << c.command << c.savedAfterEdit;
    }
}

TEST_F(EditCommands, ShiftKeysReindentAtTheCaretAsOneUndoStep) {
    struct Case {
        int command;
        const char* text;
        LONG caret;
        const char* expected;
        LONG caretAfter;
    };
    // "Set Space Num" 3 and "Set Shift To" 10, the defaults.
    const Case cases[] = {
        {IDM_EDIT_SHIFT_RIGHT, "mov eax, 1\rret", 0, "   mov eax, 1\rret", 0},
        {IDM_EDIT_SHIFT_LEFT, "   mov eax, 1\rret", 0, "mov eax, 1\rret", 0},
        {IDM_EDIT_SHIFT_COLUMN, "push 1\rmov eax, 1", 7, "push 1\r         mov eax, 1", 7},
        {IDM_EDIT_SHIFT_COLUMN, "label:        mov\r", 14, "label:   mov\r", 9},
        {IDM_EDIT_SHIFT_LEFT, "mov eax\r", 0, "mov eax\r", 0},
    };
    for (const Case& c : cases) {
        SetText(c.text);
        Caret(c.caret);
        Command(c.command);
        EXPECT_EQ(Text(), c.expected) << c.command << " " << c.text;
        EXPECT_EQ(CaretAt(), c.caretAfter) << c.command << " " << c.text;
        if (std::string(c.text) != c.expected) {
            SendMessageA(Edit(), EM_UNDO, 0, 0);
            EXPECT_EQ(Text(), c.text) << "one undo restores " << c.text;
        }
    }
}

TEST_F(EditCommands, HighlightCoversEveryLineTheSelectionTouches) {
    MessageLog::Get().Watch(Edit());
    struct Case {
        LONG from, to;
        std::vector<WPARAM> lines;
    };
    // Lines start at 0, 4, 8 and 12.
    const Case cases[] = {
        {0, 0, {0}}, {1, 2, {0}}, {1, 5, {0, 1}}, {5, 1, {0, 1}}, {0, 8, {0, 1}}, {2, 13, {0, 1, 2, 3}}, {12, 14, {3}},
    };
    for (const Case& c : cases) {
        SetText("aaa\rbbb\rccc\rddd");
        SendMessageA(Edit(), EM_SETSEL, c.from, c.to);
        MessageLog::Get().Clear();
        Command(IDM_OPT_HILITE_2);
        std::vector<WPARAM> got;
        for (const auto& e : MessageLog::Get().entries)
            if (e.msg == codeedit::CEM_SETLINEHILITE) {
                EXPECT_EQ(e.lParam, 2);
                got.push_back(e.wParam);
            }
        EXPECT_EQ(got, c.lines) << c.from << "-" << c.to;
    }
}

TEST_F(EditCommands, EditMenuCommandsActOnTheCurrentDocument) {
    SetText("alpha beta");
    Command(IDM_EDIT_SELECT_ALL);
    CHARRANGE r = {};
    SendMessageA(Edit(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.cpMin, 0);
    EXPECT_EQ(r.cpMax, 10);
    Command(IDM_EDIT_CUT);
    EXPECT_EQ(Text(), "");
    EXPECT_NE(IsClipboardFormatAvailable(CF_TEXT), 0);
    HMENU menu = GetMenu(main_);
    EXPECT_EQ(GetMenuState(menu, IDM_EDIT_PASTE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(GetMenuState(menu, IDM_EDIT_UNDO, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_NE(GetMenuState(menu, IDM_EDIT_CUT, MF_BYCOMMAND) & MF_GRAYED, 0u); // nothing selected now
    Command(IDM_EDIT_PASTE);
    EXPECT_EQ(Text(), "alpha beta");
    Command(IDM_EDIT_EMPTY_CLIPBOARD);
    EXPECT_EQ(IsClipboardFormatAvailable(CF_TEXT), 0);
    EXPECT_NE(GetMenuState(menu, IDM_EDIT_PASTE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    Command(IDM_EDIT_CLEAR_UNDO);
    EXPECT_EQ(SendMessageA(Edit(), EM_CANUNDO, 0, 0), 0);
    EXPECT_NE(GetMenuState(menu, IDM_EDIT_CLEAR_UNDO, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(EditCommands, CtrlWheelZoomsOnlyWhenAllowedAndWithinLimits) {
    Settings& s = AppSettings();
    struct Case {
        bool allowed;
        int start;
        int delta;
        int expected;
    };
    const Case cases[] = {
        {false, -12, WHEEL_DELTA, -12}, {true, -12, WHEEL_DELTA, -11}, {true, -12, -WHEEL_DELTA, -13},
        {true, -6, WHEEL_DELTA, -6},    {true, -40, -WHEEL_DELTA, -40}, {true, -7, WHEEL_DELTA, -6},
    };
    for (const Case& c : cases) {
        s.fontZoomOn = c.allowed;
        ChangeEditFontHeight(c.start);
        SendMessageA(Edit(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, c.delta), 0);
        EXPECT_EQ(s.fontEdit.height, c.expected) << c.allowed << " " << c.start << " " << c.delta;
        LOGFONTA lf = {};
        GetObjectA(EditFonts()->normal, sizeof lf, &lf);
        EXPECT_EQ(lf.lfHeight, c.expected);
    }
}

// The main window's procedure sees the context menu open; a timer closes it again.
WNDPROC gMainProc = nullptr;
HMENU gOpenedPopup = nullptr;
LRESULT CALLBACK RecordPopup(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITMENUPOPUP)
        gOpenedPopup = reinterpret_cast<HMENU>(wParam);
    if (msg == WM_ENTERIDLE)
        EndMenu();
    return CallWindowProcA(gMainProc, hwnd, msg, wParam, lParam);
}
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }

TEST_F(EditCommands, RightButtonOpensTheEditMenuOnlyWithNoOtherKeyHeld) {
    gMainProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(main_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordPopup)));
    ShowWindow(main_, SW_SHOWNORMAL);
    struct Case {
        WPARAM keys;
        bool opens;
    };
    const Case cases[] = {{MK_RBUTTON, true}, {MK_RBUTTON | MK_SHIFT, false}, {MK_RBUTTON | MK_CONTROL, false},
                          {MK_RBUTTON | MK_LBUTTON, false}};
    for (const Case& c : cases) {
        gOpenedPopup = nullptr;
        UINT_PTR timer = SetTimer(nullptr, 0, 300, CloseMenu);
        SendMessageA(Edit(), WM_RBUTTONDOWN, c.keys, MAKELPARAM(20, 10));
        KillTimer(nullptr, timer);
        EXPECT_EQ(gOpenedPopup != nullptr, c.opens) << c.keys;
        if (c.opens) {
            EXPECT_EQ(gOpenedPopup, EditContextMenu());
            EXPECT_EQ(GetMenuItemID(gOpenedPopup, 0), static_cast<UINT>(IDM_EDIT_CUT));
        }
    }
    SetWindowLongPtrA(main_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gMainProc));
    ShowWindow(main_, SW_HIDE);
}

} // namespace
