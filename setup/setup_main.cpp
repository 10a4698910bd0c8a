// Setup.exe: run from the editor's root folder after installing or moving folders.
#include <windows.h>
#include <commctrl.h>

#include "core/prompt.h"
#include "setup/setup_dialog_win.h"
#include "setup/setup_texts.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    HMODULE richEdit = LoadLibraryA("RICHED20.DLL");
    if (!richEdit) {
        vantor::Prompts().Message(nullptr, vantor::kRichEditMissingText, vantor::kSetupCaption, MB_ICONERROR);
        return 0;
    }
    vantor::ShowSetupDialog(instance);
    FreeLibrary(richEdit);
    return 0;
}
