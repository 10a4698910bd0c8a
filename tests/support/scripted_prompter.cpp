#include "tests/support/scripted_prompter.h"

#include <cstring>

namespace vantor::test {

int ScriptedPrompter::Message(HWND, const std::string& text, const std::string& caption, UINT flags) {
    asked.push_back({"message", text, caption, flags});
    if (onMessage)
        onMessage(asked.back());
    if (messageAnswers.empty())
        return defaultButton;
    int b = messageAnswers.front();
    messageAnswers.pop_front();
    return b;
}

bool ScriptedPrompter::AnswerFileDialog(const char* kind, OPENFILENAMEA& ofn) {
    asked.push_back({kind, ofn.lpstrTitle ? ofn.lpstrTitle : "", "", static_cast<UINT>(ofn.Flags)});
    if (fileAnswers.empty())
        return false;
    std::string path = fileAnswers.front();
    fileAnswers.pop_front();
    if (path.empty() || ofn.lpstrFile == nullptr || path.size() + 1 > ofn.nMaxFile)
        return false;
    std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
    std::size_t slash = path.rfind('\\');
    ofn.nFileOffset = static_cast<WORD>(slash == std::string::npos ? 0 : slash + 1);
    std::size_t dot = path.rfind('.');
    ofn.nFileExtension = static_cast<WORD>(dot == std::string::npos || dot < ofn.nFileOffset ? 0 : dot + 1);
    return true;
}

bool ScriptedPrompter::NextDialog(const char* kind) {
    asked.push_back({kind, "", "", 0});
    if (dialogAnswers.empty())
        return false;
    bool ok = dialogAnswers.front();
    dialogAnswers.pop_front();
    return ok;
}

bool ScriptedPrompter::ChooseFolder(HWND, const std::string& title, std::string* folder) {
    asked.push_back({"folder", title, *folder, 0});
    if (folderAnswers.empty())
        return false;
    std::string answer = folderAnswers.front();
    folderAnswers.pop_front();
    if (answer.empty())
        return false;
    if (answer.back() != '\\')
        answer += '\\';
    *folder = answer;
    return true;
}

bool ScriptedPrompter::OpenFile(OPENFILENAMEA& ofn) { return AnswerFileDialog("open", ofn); }
bool ScriptedPrompter::SaveFile(OPENFILENAMEA& ofn) { return AnswerFileDialog("save", ofn); }
bool ScriptedPrompter::ChooseFontDialog(CHOOSEFONTA& cf) {
    if (onFont)
        onFont(cf);
    bool ok = NextDialog("font");
    asked.back().flags = static_cast<UINT>(cf.Flags);
    return ok;
}

bool ScriptedPrompter::ChooseColorDialog(CHOOSECOLORA& cc) {
    if (onColor)
        onColor(cc);
    bool ok = NextDialog("color");
    asked.back().flags = static_cast<UINT>(cc.Flags);
    return ok;
}
bool ScriptedPrompter::PageSetup(PAGESETUPDLGA& psd) {
    if (onPageSetup)
        onPageSetup(psd);
    bool ok = NextDialog("pagesetup");
    asked.back().flags = static_cast<UINT>(psd.Flags);
    return ok;
}

bool ScriptedPrompter::Print(PRINTDLGA& pd) {
    if (onPrint)
        onPrint(pd);
    bool ok = NextDialog("print");
    asked.back().flags = static_cast<UINT>(pd.Flags);
    return ok;
}

} // namespace vantor::test
