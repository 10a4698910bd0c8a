// Every message box and common dialog of the editor goes through Prompts(), so
// tests can answer them by script and check what was asked.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include <string>

namespace vantor {

class Prompter {
public:
    virtual ~Prompter() = default;
    // Returns the button id (IDYES, IDNO, IDCANCEL, IDOK...).
    virtual int Message(HWND owner, const std::string& text, const std::string& caption, UINT flags) = 0;
    virtual bool OpenFile(OPENFILENAMEA& ofn) = 0;
    virtual bool SaveFile(OPENFILENAMEA& ofn) = 0;
    virtual bool ChooseFontDialog(CHOOSEFONTA& cf) = 0;
    virtual bool ChooseColorDialog(CHOOSECOLORA& cc) = 0;
    virtual bool PageSetup(PAGESETUPDLGA& psd) = 0;
    virtual bool Print(PRINTDLGA& pd) = 0;
    // A folder picker: folder holds the starting folder and, on OK, the chosen one
    // (with a trailing backslash). False on Cancel.
    virtual bool ChooseFolder(HWND owner, const std::string& title, std::string* folder) = 0;
};

// The current prompter: the real dialogs unless a test installed its own.
Prompter& Prompts();
// Installs p (nullptr restores the real dialogs). The caller keeps ownership.
void SetPrompter(Prompter* p);

// Shorthand for the common caption.
int Ask(HWND owner, const std::string& text, UINT flags);

} // namespace vantor
