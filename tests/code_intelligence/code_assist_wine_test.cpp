// Code assistance in the real main window: the parameter tip from an include file, go to
// definition into it and back, references with a click, completion of a structure field,
// and the declaration in the status bar.
#include "tests/support/main_window_fixture.h"

#include "codeedit/editctl.h"
#include "core/settings.h"
#include "code_intelligence/code_assist_win.h"
#include "code_intelligence/code_navigation_win.h"
#include "code_intelligence/symbol_service_win.h"
#include "resources/command_ids.h"

using namespace vantor;
using namespace vantor::test;

namespace {

const char kUser32[] = "; user32 prototypes\r\n"
                       "MessageBoxA PROTO STDCALL hWnd:DWORD,lpText:DWORD,lpCaption:DWORD,uType:DWORD\r\n"
                       "MessageBox equ <MessageBoxA>\r\n"
                       "include types.inc\r\n";
// Two fields of WNDCLASSEX start with "h", in an order that is not alphabetical, so the completion
// test can tell filtering from sorting.
const char kTypes[] = "RECT STRUCT\r\n  left DWORD ?\r\n  top DWORD ?\r\nRECT ENDS\r\n"
                      "WNDCLASSEX STRUCT\r\n  cbSize DWORD ?\r\n  hIcon DWORD ?\r\n  hCursor DWORD ?\r\n"
                      "WNDCLASSEX ENDS\r\n";
// Lines (0-based) in the comments where the tests rely on them.
const char kMain[] = ".386\r\n"                                   // 0
                     ".model flat, stdcall\r\n"                   // 1
                     "include user32.inc\r\n"                     // 2
                     ".data\r\n"                                  // 3
                     "wc WNDCLASSEX <>\r\n"                       // 4
                     "count dd 0\r\n"                             // 5
                     ".code\r\n"                                  // 6
                     "start:\r\n"                                 // 7
                     "    invoke MessageBox, 0, 0, 0, 0\r\n"      // 8
                     "    inc count\r\n"                          // 9
                     "    \r\n"                                   // 10
                     "end start\r\n";                             // 11

// Opens main.asm beside its include files and drives it by messages sent straight to the edit
// control. SendMessageA returns after the control has handled the message, so a test can check the
// result at once.
class CodeAssist : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        Write("user32.inc", kUser32);
        Write("types.inc", kTypes);
        // The answer to the file prompt must be ready before the open command runs, because the
        // command asks for it while it is being handled.
        prompts.AnswerFile(Write("main.asm", kMain));
        Command(IDM_FILE_OPEN);
        edit = CurrentEdit();
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(Editor().docTitle, "main.asm");
        // Tips, jumps and completion look names up in the index, so a test that started before it
        // was ready could fail by chance.
        ASSERT_TRUE(WaitForSymbolIndex(5000));
    }
    void TearDown() override {
        // Windows opened by a test are closed while the main window still exists, and the base
        // fixture is taken down last.
        CloseCodeAssist();
        if (HWND refs = ReferencesWindow())
            DestroyWindow(refs);
        EditorFixture::TearDown();
    }
    void CaretAt(int line, int column) { editctl::SetCaret(edit, editctl::LineIndex(edit, line) + column); }
    // LineLength takes a character position inside the line, not a line number.
    void CaretAtEnd(int line) { CaretAt(line, editctl::LineLength(edit, editctl::LineIndex(edit, line))); }
    // Sends characters without key-down messages. The cast keeps a character above 127 from
    // becoming a huge value through sign extension.
    void Type(const std::string &text) {
        for (char c : text)
            SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
    }
    // Sends the key-down alone. No message loop translates it, so a test that needs the matching
    // character sends WM_CHAR itself.
    void Key(WPARAM key) { SendMessageA(edit, WM_KEYDOWN, key, 0); }
    // A key with modifiers held, as the thread's keyboard state shows them.
    void KeyWith(std::initializer_list<int> held, WPARAM key) {
        BYTE state[256] = {}, saved[256] = {};
        GetKeyboardState(saved);
        std::copy(saved, saved + 256, state);
        // The high bit of an entry marks the key as held down.
        for (int k : held)
            state[k] = 0x80;
        SetKeyboardState(state);
        SendMessageA(edit, WM_KEYDOWN, key, 0);
        // The keyboard state belongs to the thread and outlives this call, so without restoring it
        // later keys would still seem to have Ctrl or Shift held.
        SetKeyboardState(saved);
    }
    std::string Line(int line) { return editctl::GetLine(edit, line); }
    HWND edit = nullptr;
};

TEST_F(CodeAssist, TipAfterInvokeFollowsTheAliasAndTheCaret) {
    CaretAtEnd(10);
    Type("invoke MessageBox,");
    ASSERT_NE(ParameterTipWindow(), nullptr);
    EXPECT_TRUE(IsWindowVisible(ParameterTipWindow()));
    // The typed name is an alias, but the tip shows the prototype it stands for, without the
    // calling convention. The brackets mark the parameter at the caret: no comma after the name's
    // own comma means the first.
    EXPECT_EQ(ParameterTipText(), "MessageBoxA PROTO [hWnd:DWORD], lpText:DWORD, lpCaption:DWORD, uType:DWORD");
    Type(" 0, addr x,");
    EXPECT_EQ(ParameterTipText(), "MessageBoxA PROTO hWnd:DWORD, lpText:DWORD, [lpCaption:DWORD], uType:DWORD");
    // Back over a comma, the tip follows the caret.
    CaretAt(10, 26);
    // Column 26 is at the start of "addr x", after the comma that ends the first argument, so the
    // second parameter is marked.
    EXPECT_EQ(ParameterTipText(), "MessageBoxA PROTO hWnd:DWORD, [lpText:DWORD], lpCaption:DWORD, uType:DWORD");
    Key(VK_ESCAPE);
    EXPECT_EQ(ParameterTipWindow(), nullptr);
    // Ctrl+Shift+Space brings it back; another line closes it.
    CaretAt(8, 25);
    KeyWith({VK_CONTROL, VK_SHIFT}, VK_SPACE);
    SendMessageA(edit, WM_CHAR, ' ', 0); // the character of that key is used up
    EXPECT_EQ(ParameterTipText(), "MessageBoxA PROTO hWnd:DWORD, [lpText:DWORD], lpCaption:DWORD, uType:DWORD");
    EXPECT_EQ(Line(8), "    invoke MessageBox, 0, 0, 0, 0");
    CaretAt(9, 0);
    EXPECT_EQ(ParameterTipWindow(), nullptr);
}

TEST_F(CodeAssist, F12IntoAnIncludeAndAltLeftBack) {
    CaretAt(8, 14); // inside "MessageBox"
    Key(VK_F12);
    EXPECT_EQ(Editor().docTitle, "user32.inc");
    // The first jump stops at the equ line and does not run on to the prototype.
    EXPECT_EQ(editctl::CaretLine(CurrentEdit()), 2);
    // Again from there: the alias's target in the same file.
    HWND inc = CurrentEdit();
    editctl::SetCaret(inc, editctl::LineIndex(inc, 2) + 20);
    // Sent directly because the Key helper always addresses main.asm's control. Column 20 lies
    // inside the name between the angle brackets.
    SendMessageA(inc, WM_KEYDOWN, VK_F12, 0);
    EXPECT_EQ(editctl::CaretLine(inc), 1);
    // Alt+Left twice: to the alias, then to the call in main.asm.
    SendMessageA(inc, WM_SYSKEYDOWN, VK_LEFT, 1 << 29);
    EXPECT_EQ(editctl::CaretLine(inc), 2);
    SendMessageA(inc, WM_SYSKEYDOWN, VK_LEFT, 1 << 29);
    EXPECT_EQ(Editor().docTitle, "main.asm");
    // Going back activates the document already open instead of loading it again, and the caret
    // returns to its exact column.
    EXPECT_EQ(CurrentEdit(), edit);
    EXPECT_EQ(editctl::GetSel(edit).end, editctl::LineIndex(edit, 8) + 14);
    EXPECT_FALSE(NavigateBack()) << "the history is used up";
    // Ctrl+click on a name does what F12 does.
    POINT p = editctl::PosFromChar(edit, editctl::LineIndex(edit, 9) + 9); // in "count"
    // The small offsets move the click from the corner of the character into its cell.
    SendMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(p.x + 1, p.y + 2));
    SendMessageA(edit, WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(p.x + 1, p.y + 2));
    EXPECT_EQ(CurrentEdit(), edit);
    EXPECT_EQ(editctl::CaretLine(edit), 5);
    ASSERT_TRUE(NavigateBack());
    EXPECT_EQ(editctl::CaretLine(edit), 9);
}

TEST_F(CodeAssist, ReferencesListEveryProjectUseAndJumpOnClick) {
    // The search covers the files of this folder, so other.asm is found although it is not open in
    // the editor.
    AppSettings().projectFolder = folder;
    Write("other.asm", ".code\r\nOther PROC\r\n  mov eax, count ; count here is a comment\r\n  ret\r\nOther ENDP\r\n"
                       "msg db 'count', 0\r\nend\r\n");
    CaretAt(9, 9);
    KeyWith({VK_SHIFT}, VK_F12);
    HWND results = ReferencesWindow();
    ASSERT_NE(results, nullptr);
    // The three are the definition, the inc and the mov. The word in the comment and the one in
    // the string do not count.
    EXPECT_EQ(WindowText(results), "References to count: 3");
    HWND list = FindWindowExA(results, nullptr, "LISTBOX", nullptr);
    ASSERT_NE(list, nullptr);
    std::vector<std::string> rows;
    for (int i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
        char text[300] = {};
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        rows.push_back(text);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"main.asm(6): count dd 0", "main.asm(10):     inc count",
                                               "other.asm(3):   mov eax, count ; count here is a comment"}));
    SendMessageA(list, LB_SETCURSEL, 2, 0);
    // Selecting a row by message does not notify the parent window, so the notice a real click
    // would cause is sent by hand.
    SendMessageA(results, WM_COMMAND, MAKEWPARAM(1, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(Editor().docTitle, "other.asm");
    // The caret lands on the word itself, at column 11, and not at the start of the line.
    EXPECT_EQ(editctl::GetSel(CurrentEdit()).end, editctl::LineIndex(CurrentEdit(), 2) + 11);
    EXPECT_TRUE(NavigateBack());
    EXPECT_EQ(Editor().docTitle, "main.asm");
}

TEST_F(CodeAssist, CtrlSpaceInsertsAStructureField) {
    CaretAtEnd(10);
    Type("mov wc.h");
    KeyWith({VK_CONTROL}, VK_SPACE);
    SendMessageA(edit, WM_CHAR, ' ', 0);
    ASSERT_NE(CompletionWindow(), nullptr);
    // The type of wc leads to WNDCLASSEX. Its fields are cut down to those starting with "h" and
    // keep their declared order, so one Down reaches hCursor.
    EXPECT_EQ(CompletionItems(), (std::vector<std::string>{"hIcon", "hCursor"}));
    Key(VK_DOWN);
    Key(VK_RETURN);
    SendMessageA(edit, WM_CHAR, '\r', 0); // the Enter that chose is not typed
    EXPECT_EQ(CompletionWindow(), nullptr);
    // The choice replaces the typed "h" instead of being added behind it.
    EXPECT_EQ(Line(10), "    mov wc.hCursor");
    // Names: the prefix "cou" lists the data label before any keyword.
    Type(", cou");
    KeyWith({VK_CONTROL}, VK_SPACE);
    SendMessageA(edit, WM_CHAR, ' ', 0);
    ASSERT_FALSE(CompletionItems().empty());
    EXPECT_EQ(CompletionItems()[0], "count");
    // Tab accepts the selected entry just as Enter does.
    Key(VK_TAB);
    EXPECT_EQ(Line(10), "    mov wc.hCursor, count");
}

TEST_F(CodeAssist, AutomaticListAfterThreeCharactersOnlyWhenSwitchedOn) {
    CaretAtEnd(10);
    Type("cou");
    EXPECT_EQ(CompletionWindow(), nullptr);
    // Removes the three letters so that the second round starts from the same line.
    for (int i = 0; i < 3; ++i)
        Key(VK_BACK);
    AppSettings().autoCompleteOn = 1;
    // Two letters are still too few; the third, typed next, opens the list.
    Type("co");
    EXPECT_EQ(CompletionWindow(), nullptr);
    Type("u");
    ASSERT_NE(CompletionWindow(), nullptr);
    EXPECT_EQ(CompletionItems()[0], "count");
    Key(VK_ESCAPE);
    EXPECT_EQ(CompletionWindow(), nullptr);
    // Escape closes the list and leaves the typed letters as they were.
    EXPECT_EQ(Line(10), "    cou");
}

TEST_F(CodeAssist, StatusBarShowsTheDeclarationAfterTheCaretRests) {
    CaretAt(9, 9); // on "count"
    // Nothing is shown right after the move, since the note appears only once the caret has
    // rested.
    EXPECT_EQ(DeclarationNote(), "");
    const DWORD start = GetTickCount();
    MSG msg;
    // The note comes while messages are dispatched, and the test has no other message loop, so it
    // must run one here. The limit of 3000 milliseconds ends the wait if no note comes, and the
    // unsigned subtraction holds even when the tick count wraps.
    while (DeclarationNote().empty() && GetTickCount() - start < 3000) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        Sleep(20);
    }
    EXPECT_EQ(DeclarationNote(), "count dd 0");
    // One line across the whole bar; a caret move brings the fields back at once.
    EXPECT_TRUE(SendMessageA(Editor().statusBar, SB_ISSIMPLE, 0, 0));
    CaretAt(8, 14);
    EXPECT_FALSE(SendMessageA(Editor().statusBar, SB_ISSIMPLE, 0, 0));
    EXPECT_EQ(DeclarationNote(), "");
    // Asks for the note directly, without the rest period.
    ShowDeclarationAtCaret(edit);
    // A declaration from another file carries that file's name, while the one for count in the
    // open file had none.
    EXPECT_EQ(DeclarationNote(), "MessageBox equ <MessageBoxA>   (user32.inc)");
}

} // namespace
