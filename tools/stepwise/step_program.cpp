/*
 * Turns the wizard's choices into assembler source and, where needed, a matching resource script,
 * all as strings with CRLF line ends. ComposeProgram fills in a missing caption and picks the
 * composer for the program kind; the composers share one header and append their text in the order
 * the assembler reads it. Source and script are built separately, so the control ids, the menu
 * name and the dialog id must agree between them. Nothing here touches files: callers get the
 * texts and decide where they go.
 */
#include "tools/stepwise/step_program.h"

#include "tools/script_text.h"

namespace vantor::stepwise {
namespace {

constexpr const char kEol[] = "\r\n";

// Adds the terminating zero that the Windows ANSI calls in the generated program expect; the
// shared function only quotes.
std::string AsmString(const std::string& text) { return tools::AsmString(text) + ", 0"; }

// The style names of a script come from the package's resource.h.
std::string ScriptHeader(const std::string& masm) { return "#include \"" + masm + "include\\resource.h\"\r\n\r\n"; }

// masm is put directly in front of "include\" and "lib\", so it must end in a backslash or be
// empty. MasmFolderOr gives it that form.
std::string Header(const std::string& name, const std::string& masm) {
    std::string h = "; " + name + " - made step by step\r\n";
    h += ".386\r\n.model flat, stdcall\r\noption casemap:none\r\n\r\n";
    h += "include " + masm + "include\\windows.inc\r\n";
    for (const char* lib : {"kernel32", "user32", "gdi32"})
        h += "include " + masm + "include\\" + lib + ".inc\r\n";
    h += kEol;
    for (const char* lib : {"kernel32", "user32", "gdi32"})
        h += "includelib " + masm + "lib\\" + lib + ".lib\r\n";
    h += kEol;
    return h;
}

// The generated program registers a class, creates one window and runs a message loop. The About
// parts are written only together with the menu, because the menu item is the only way to reach
// them.
std::string WindowProgram(const StepChoices& c, const std::string& name, const std::string& masm) {
    std::string s = Header(name, masm);
    s += "WinMain proto :DWORD, :DWORD, :DWORD, :DWORD\r\n";
    s += "WndProc proto :DWORD, :DWORD, :DWORD, :DWORD\r\n\r\n";
    // MenuScript writes 1001 and 1002 as plain numbers, so a change here must be made there too.
    if (c.menu) {
        s += "IDM_EXIT  equ 1001\r\n";
        if (c.about)
            s += "IDM_ABOUT equ 1002\r\n";
        s += kEol;
    }
    s += ".data\r\n";
    s += "ClassName db " + AsmString(name + "Class") + kEol;
    s += "AppName   db " + AsmString(c.caption) + kEol;
    // The name must match the MENU resource in MenuScript, since the window class finds its menu
    // by this string.
    if (c.menu)
        s += "MenuName  db \"MainMenu\", 0\r\n";
    if (c.menu && c.about)
        s += "AboutText db " + AsmString(c.caption + " - made step by step") + kEol;
    s += "\r\n.data?\r\nhInstance dd ?\r\n\r\n";
    s += ".code\r\nstart:\r\n";
    s += "    invoke GetModuleHandle, NULL\r\n    mov hInstance, eax\r\n";
    s += "    invoke WinMain, hInstance, NULL, NULL, SW_SHOWDEFAULT\r\n    invoke ExitProcess, eax\r\n\r\n";
    s += "WinMain proc hInst:DWORD, hPrev:DWORD, cmdLine:DWORD, cmdShow:DWORD\r\n";
    s += "    local wc:WNDCLASSEX\r\n    local msg:MSG\r\n    local hwnd:DWORD\r\n\r\n";
    // wc is a local and starts with whatever is on the stack, so the lines below set each of its
    // fields, using NULL or 0 where nothing is wanted.
    s += "    mov wc.cbSize, sizeof WNDCLASSEX\r\n";
    s += "    mov wc.style, CS_HREDRAW or CS_VREDRAW\r\n";
    s += "    mov wc.lpfnWndProc, offset WndProc\r\n";
    s += "    mov wc.cbClsExtra, 0\r\n    mov wc.cbWndExtra, 0\r\n";
    // Goes through the stack because x86 has no mov from memory to memory.
    s += "    push hInst\r\n    pop wc.hInstance\r\n";
    // Windows takes a system color plus one as a background brush, which keeps color 0 apart from
    // a null brush.
    s += "    mov wc.hbrBackground, COLOR_WINDOW + 1\r\n";
    s += c.menu ? "    mov wc.lpszMenuName, offset MenuName\r\n" : "    mov wc.lpszMenuName, NULL\r\n";
    s += "    mov wc.lpszClassName, offset ClassName\r\n";
    s += "    invoke LoadIcon, NULL, IDI_APPLICATION\r\n    mov wc.hIcon, eax\r\n    mov wc.hIconSm, eax\r\n";
    s += "    invoke LoadCursor, NULL, IDC_ARROW\r\n    mov wc.hCursor, eax\r\n";
    s += "    invoke RegisterClassEx, addr wc\r\n";
    s += "    invoke CreateWindowEx, 0, addr ClassName, addr AppName, WS_OVERLAPPEDWINDOW,\r\n";
    s += "           CW_USEDEFAULT, CW_USEDEFAULT, " + std::to_string(c.width) + ", " + std::to_string(c.height) +
         ", NULL, NULL, hInst, NULL\r\n";
    s += "    mov hwnd, eax\r\n    invoke ShowWindow, hwnd, cmdShow\r\n    invoke UpdateWindow, hwnd\r\n";
    // @F jumps to the next @@ label and @B back to the previous one. GetMessage returns 0 on
    // WM_QUIT, which leaves the loop with the exit code in msg.wParam.
    s += "  @@:\r\n    invoke GetMessage, addr msg, NULL, 0, 0\r\n    cmp eax, 0\r\n    je @F\r\n";
    s += "    invoke TranslateMessage, addr msg\r\n    invoke DispatchMessage, addr msg\r\n    jmp @B\r\n";
    s += "  @@:\r\n    mov eax, msg.wParam\r\n    ret\r\nWinMain endp\r\n\r\n";
    s += "WndProc proc hWin:DWORD, uMsg:DWORD, wParam:DWORD, lParam:DWORD\r\n";
    s += "    .if uMsg == WM_DESTROY\r\n        invoke PostQuitMessage, 0\r\n";
    if (c.menu) {
        // The low word of wParam holds the command id; the high word is masked off before
        // comparing.
        s += "    .elseif uMsg == WM_COMMAND\r\n        mov eax, wParam\r\n        and eax, 0FFFFh\r\n";
        // Exit takes the same way as the close box: WM_CLOSE reaches DefWindowProc, which destroys
        // the window, and WM_DESTROY then posts the quit message.
        s += "        .if eax == IDM_EXIT\r\n            invoke SendMessage, hWin, WM_CLOSE, 0, 0\r\n";
        if (c.about)
            s += "        .elseif eax == IDM_ABOUT\r\n"
                 "            invoke MessageBox, hWin, addr AboutText, addr AppName, MB_OK or MB_ICONINFORMATION\r\n";
        s += "        .endif\r\n";
    }
    // The result of DefWindowProc has to be returned as it is, so this branch leaves before eax is
    // cleared for the handled messages.
    s += "    .else\r\n        invoke DefWindowProc, hWin, uMsg, wParam, lParam\r\n        ret\r\n    .endif\r\n";
    s += "    xor eax, eax\r\n    ret\r\nWndProc endp\r\n\r\nend start\r\n";
    return s;
}

// The dialog itself is the main window, so there is no class and no message loop of its own.
// IDD_MAIN and IDC_ABOUT repeat the numbers that DialogScript defines.
std::string DialogProgram(const StepChoices& c, const std::string& name, const std::string& masm) {
    std::string s = Header(name, masm);
    s += "DlgProc proto :DWORD, :DWORD, :DWORD, :DWORD\r\n\r\n";
    s += "IDD_MAIN  equ 100\r\n";
    if (c.about)
        s += "IDC_ABOUT equ 1002\r\n";
    s += "\r\n.data\r\n";
    s += "AppName   db " + AsmString(c.caption) + kEol;
    if (c.about)
        s += "AboutText db " + AsmString(c.caption + " - made step by step") + kEol;
    s += "\r\n.data?\r\nhInstance dd ?\r\n\r\n.code\r\nstart:\r\n";
    s += "    invoke GetModuleHandle, NULL\r\n    mov hInstance, eax\r\n";
    s += "    invoke DialogBoxParam, hInstance, IDD_MAIN, NULL, addr DlgProc, 0\r\n";
    s += "    invoke ExitProcess, eax\r\n\r\n";
    s += "DlgProc proc hWin:DWORD, uMsg:DWORD, wParam:DWORD, lParam:DWORD\r\n";
    s += "    .if uMsg == WM_INITDIALOG\r\n        invoke SetWindowText, hWin, addr AppName\r\n";
    s += "    .elseif uMsg == WM_COMMAND\r\n        mov eax, wParam\r\n        and eax, 0FFFFh\r\n";
    s += "        .if eax == IDOK || eax == IDCANCEL\r\n            invoke EndDialog, hWin, 0\r\n";
    if (c.about)
        s += "        .elseif eax == IDC_ABOUT\r\n"
             "            invoke MessageBox, hWin, addr AboutText, addr AppName, MB_OK or MB_ICONINFORMATION\r\n";
    s += "        .endif\r\n";
    s += "    .elseif uMsg == WM_CLOSE\r\n        invoke EndDialog, hWin, 0\r\n";
    // FALSE tells the dialog manager to do its default handling; the branches above fall through
    // to TRUE.
    s += "    .else\r\n        mov eax, FALSE\r\n        ret\r\n    .endif\r\n";
    s += "    mov eax, TRUE\r\n    ret\r\nDlgProc endp\r\n\r\nend start\r\n";
    return s;
}

std::string MessageBoxProgram(const StepChoices& c, const std::string& name, const std::string& masm) {
    std::string s = Header(name, masm);
    s += ".data\r\n";
    s += "AppName db " + AsmString(c.caption) + kEol;
    s += "Message db " + AsmString("Hello from " + name) + kEol;
    s += "\r\n.code\r\nstart:\r\n";
    s += "    invoke MessageBox, NULL, addr Message, addr AppName, MB_OK or MB_ICONINFORMATION\r\n";
    s += "    invoke ExitProcess, 0\r\n\r\nend start\r\n";
    return s;
}

// The ids are the values of IDM_EXIT and IDM_ABOUT in WindowProgram, which compares against them
// in WM_COMMAND.
std::string MenuScript(const StepChoices& c, const std::string& masm) {
    std::string s = ScriptHeader(masm) + "MainMenu MENU\r\nBEGIN\r\n";
    s += "    POPUP \"&File\"\r\n    BEGIN\r\n        MENUITEM \"E&xit\", 1001\r\n    END\r\n";
    if (c.about)
        s += "    POPUP \"&Help\"\r\n    BEGIN\r\n        MENUITEM \"&About\", 1002\r\n    END\r\n";
    return s + "END\r\n";
}

std::string DialogScript(const StepChoices& c, const std::string& masm) {
    std::string s = ScriptHeader(masm) + "#define IDD_MAIN 100\r\n";
    if (c.about)
        s += "#define IDC_ABOUT 1002\r\n";
    s += "\r\nIDD_MAIN DIALOGEX 0, 0, 200, 80\r\n";
    s += "STYLE DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU\r\n";
    // The caption is quoted by resource-script rules here and by MASM rules in the source, so a
    // backslash is doubled only in this text.
    s += "CAPTION " + tools::RcString(c.caption) + kEol;
    s += "FONT 8, \"MS Sans Serif\"\r\nBEGIN\r\n";
    s += "    DEFPUSHBUTTON \"OK\", IDOK, 140, 58, 50, 14\r\n";
    if (c.about)
        s += "    PUSHBUTTON \"&About\", IDC_ABOUT, 84, 58, 50, 14\r\n";
    return s + "END\r\n";
}

} // namespace

// "demo.asm" gives "demo" and "a.b.asm" gives "a". Without a dot the whole title is kept; ".asm"
// gives an empty name, which the caller has to replace.
std::string ProjectNameOf(const std::string& title) { return title.substr(0, title.find('.')); }

std::string MasmFolderOr(const std::string& setting) {
    if (setting.empty() || setting[0] == ' ')
        return "\\masm32\\";
    // "D:\masm" gains a final backslash, and "D:\masm\" stays as it is. The empty case has
    // returned already, so back() has a character to read.
    return setting.back() == '\\' ? setting : setting + "\\";
}

StepFiles ComposeProgram(const StepChoices& choices, const std::string& name, const std::string& masmFolder) {
    // Works on a copy so that the default caption does not find its way back into the caller's
    // choices.
    StepChoices c = choices;
    if (c.caption.empty())
        c.caption = name;
    StepFiles files;
    switch (c.kind) {
    case ProgramKind::Window:
        files.asmText = WindowProgram(c, name, masmFolder);
        // Without a menu rcText stays empty, which callers take as the sign that no script is to
        // be written.
        if (c.menu)
            files.rcText = MenuScript(c, masmFolder);
        break;
    case ProgramKind::Dialog:
        files.asmText = DialogProgram(c, name, masmFolder);
        files.rcText = DialogScript(c, masmFolder);
        break;
    case ProgramKind::MessageBox:
        files.asmText = MessageBoxProgram(c, name, masmFolder);
        break;
    }
    return files;
}

std::string StepSummary(const StepChoices& choices, const std::string& name, const std::string& folder) {
    // Indexed by the value of ProgramKind, so the order must follow the enum.
    static const char* const kKinds[] = {"a window program", "a dialog program", "a message-box program"};
    // Composed only to learn whether a script is needed; the empty MASM folder does not affect
    // that.
    StepFiles files = ComposeProgram(choices, name, "");
    std::string s = std::string("Project ") + name + ": " + kKinds[static_cast<int>(choices.kind)] + ".\r\n\r\n";
    s += "The source goes into the open document " + name + ".asm (save it to keep it).\r\n";
    if (!files.rcText.empty())
        s += "The resource script is written to " + folder + name + ".rc.\r\n";
    return s;
}

} // namespace vantor::stepwise
