#include "app/prompt.h"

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
};

SystemPrompter gSystemPrompter;
Prompter* gPrompter = nullptr;

} // namespace

Prompter& Prompts() { return gPrompter ? *gPrompter : gSystemPrompter; }

void SetPrompter(Prompter* p) { gPrompter = p; }

int Ask(HWND owner, const std::string& text, UINT flags) { return Prompts().Message(owner, text, kCaption, flags); }

} // namespace vantor
