// A Prompter for tests: answers from a script and records every question.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/prompt.h"

namespace vantor::test {

struct Asked {
    std::string kind; // "message", "open", "save", "font", "color", "pagesetup", "print", "folder"
    std::string text;
    std::string caption;
    UINT flags = 0;
};

class ScriptedPrompter : public Prompter {
public:
    ScriptedPrompter() { SetPrompter(this); }
    ~ScriptedPrompter() override { SetPrompter(nullptr); }

    // Queue answers: a button id for messages, a path (empty = cancel) for file dialogs.
    void AnswerMessage(int button) { messageAnswers.push_back(button); }
    void AnswerFile(const std::string& path) { fileAnswers.push_back(path); }
    void AnswerDialog(bool ok) { dialogAnswers.push_back(ok); }
    // A folder (empty = cancel) for folder pickers; recorded as kind "folder" with the title.
    void AnswerFolder(const std::string& folder) { folderAnswers.push_back(folder); }
    // Answer used when the script runs out (a test that did not expect a prompt sees it in `asked`).
    int defaultButton = IDCANCEL;

    int Message(HWND owner, const std::string& text, const std::string& caption, UINT flags) override;
    bool OpenFile(OPENFILENAMEA& ofn) override;
    bool SaveFile(OPENFILENAMEA& ofn) override;
    bool ChooseFontDialog(CHOOSEFONTA& cf) override;
    bool ChooseColorDialog(CHOOSECOLORA& cc) override;
    bool PageSetup(PAGESETUPDLGA& psd) override;
    bool Print(PRINTDLGA& pd) override;
    bool ChooseFolder(HWND owner, const std::string& title, std::string* folder) override;

    // Called with the font or colour dialog's record when it is asked, before the scripted
    // answer: a test reads what the dialog was given and writes what the user picked.
    std::function<void(CHOOSEFONTA&)> onFont;
    std::function<void(CHOOSECOLORA&)> onColor;
    // Likewise for page setup and print: a test can fill in margins, a range or a DC to print on.
    std::function<void(PAGESETUPDLGA&)> onPageSetup;
    // Called with each message before it is answered: a test can act "while the question shows".
    std::function<void(const Asked&)> onMessage;
    std::function<void(PRINTDLGA&)> onPrint;

    std::vector<Asked> asked;
    std::deque<int> messageAnswers;
    std::deque<std::string> fileAnswers;
    std::deque<bool> dialogAnswers;
    std::deque<std::string> folderAnswers;

private:
    bool AnswerFileDialog(const char* kind, OPENFILENAMEA& ofn);
    bool NextDialog(const char* kind);
};

} // namespace vantor::test
