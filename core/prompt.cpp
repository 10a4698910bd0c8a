#include "core/prompt.h"

#include <shlobj.h>

#include "core/strings.h"

namespace vantor {
namespace {

class SystemPrompter final : public Prompter {
public:
    int Message(HWND owner, const std::string& text, const std::string& caption, UINT flags) override {
        return MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
    }
    bool OpenFile(OPENFILENAMEA& ofn) override { return GetOpenFileNameA(&ofn) != FALSE; }
    bool SaveFile(OPENFILENAMEA& ofn) override { return GetSaveFileNameA(&ofn) != FALSE; }
    bool ChooseFontDialog(CHOOSEFONTA& cf) override { return ChooseFontA(&cf) != FALSE; }
    bool ChooseColorDialog(CHOOSECOLORA& cc) override { return ChooseColorA(&cc) != FALSE; }
    bool PageSetup(PAGESETUPDLGA& psd) override { return PageSetupDlgA(&psd) != FALSE; }
    bool Print(PRINTDLGA& pd) override { return PrintDlgA(&pd) != FALSE; }
    bool ChooseFolder(HWND owner, const std::string& title, std::string* folder) override;
};

// Selects the starting folder once the browser is up.
int CALLBACK BrowseCallback(HWND hwnd, UINT msg, LPARAM, LPARAM data) {
    if (msg == BFFM_INITIALIZED && data)
        SendMessageA(hwnd, BFFM_SETSELECTIONA, TRUE, data);
    return 0;
}

bool SystemPrompter::ChooseFolder(HWND owner, const std::string& title, std::string* folder) {
    std::string start = *folder;
    while (start.size() > 3 && start.back() == '\\')
        start.pop_back();
    char chosen[MAX_PATH] = {};
    BROWSEINFOA bi = {};
    bi.hwndOwner = owner;
    bi.pszDisplayName = chosen;
    bi.lpszTitle = title.c_str();
    bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    bi.lpfn = BrowseCallback;
    bi.lParam = start.empty() ? 0 : reinterpret_cast<LPARAM>(start.c_str());
    CoInitialize(nullptr); // the new dialog style needs COM; harmless when already initialised
    LPITEMIDLIST item = SHBrowseForFolderA(&bi);
    bool ok = false;
    if (item) {
        char path[MAX_PATH] = {};
        if (SHGetPathFromIDListA(item, path) && path[0]) {
            *folder = path;
            if (folder->back() != '\\')
                *folder += '\\';
            ok = true;
        }
        CoTaskMemFree(item);
    }
    CoUninitialize();
    return ok;
}

SystemPrompter gSystemPrompter;
Prompter* gPrompter = nullptr;

} // namespace

Prompter& Prompts() { return gPrompter ? *gPrompter : gSystemPrompter; }

void SetPrompter(Prompter* p) { gPrompter = p; }

int Ask(HWND owner, const std::string& text, UINT flags) { return Prompts().Message(owner, text, kCaption, flags); }

} // namespace vantor
