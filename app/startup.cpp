#include "app/startup.h"

#include <commctrl.h>

#include "app/editor_state.h"
#include "app/main_window.h"
#include "app/prompt.h"
#include "app/strings.h"

namespace vantor {

bool PreTranslateEditorMessage(MSG& msg) {
    EditorState& ed = Editor();
    if (ed.modelessTool && IsDialogMessageA(ed.modelessTool, &msg))
        return true;
    if (ed.findDialog && IsDialogMessageA(ed.findDialog, &msg))
        return true;
    if (ed.accelerators && ed.mainWindow && TranslateAcceleratorA(ed.mainWindow, ed.accelerators, &msg))
        return true;
    return false;
}

int RunEditor(HINSTANCE instance, const char* commandLine) {
    EditorState& ed = Editor();
    ed.instance = instance;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    ed.codeEditLib = LoadLibraryA("CodeEdit44.dll");
    if (!ed.codeEditLib) {
        Prompts().Message(nullptr, "The CodeEdit44.DLL was not found!", kCaption, MB_ICONERROR);
        return 0;
    }
    ed.richEditLib = LoadLibraryA("RICHED20.DLL");
    if (!ed.richEditLib) {
        Prompts().Message(nullptr, "The RICHED20.DLL was not found!", kCaption, MB_ICONERROR);
        return 0;
    }
    if (!RegisterEditorClasses(instance))
        return 0;
    HWND hwnd = CreateMainWindow(instance);
    if (!hwnd)
        return 0;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (PreTranslateEditorMessage(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    FreeLibrary(ed.codeEditLib);
    FreeLibrary(ed.richEditLib);
    return static_cast<int>(msg.wParam);
}

} // namespace vantor
