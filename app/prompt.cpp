#include "app/prompt.h"

#include <shlobj.h>

#include "app/strings.h"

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
    bool BrowseFolder(HWND owner, const std::string& title, std::string& folder) override;
};

// Starts the picker in the given folder.
int CALLBACK BrowseStart(HWND dialog, UINT msg, LPARAM, LPARAM data) {
    if (msg == BFFM_INITIALIZED && data)
        SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, data);
    return 0;
}

bool SystemPrompter::BrowseFolder(HWND owner, const std::string& title, std::string& folder) {
    char chosen[MAX_PATH] = {};
    BROWSEINFOA info = {};
    info.hwndOwner = owner;
    info.pszDisplayName = chosen;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    info.lpfn = BrowseStart;
    info.lParam = reinterpret_cast<LPARAM>(folder.c_str());
    HRESULT com = CoInitialize(nullptr); // the picker needs COM on this thread
    LPITEMIDLIST item = SHBrowseForFolderA(&info);
    bool ok = item && SHGetPathFromIDListA(item, chosen);
    if (item)
        CoTaskMemFree(item);
    if (SUCCEEDED(com))
        CoUninitialize();
    if (ok)
        folder = chosen;
    return ok;
}

SystemPrompter gSystemPrompter;
Prompter* gPrompter = nullptr;

} // namespace

Prompter& Prompts() { return gPrompter ? *gPrompter : gSystemPrompter; }

void SetPrompter(Prompter* p) { gPrompter = p; }

int Ask(HWND owner, const std::string& text, UINT flags) { return Prompts().Message(owner, text, kCaption, flags); }

} // namespace vantor
