#include "custom/code_insertion_win.h"

#include <algorithm>

#include "host/command_states_win.h"
#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/settings_key_win.h"
#include "host/shell_calls.h"
#include "host/tabs.h"
#include "custom/code_insertion.h"
#include "documents/whole_file.h"
#include "resources/command_ids.h"

namespace vantor {
namespace {

void StartProgram(const CodeAction &action) {
    EditorState &ed = Editor();
    // The builders look for their own files beside the editor.
    if (action.fromProgramFolder && !ed.programFolder.empty())
        SetCurrentDirectoryA(ed.programFolder.c_str());
    Shell().Open(ed.mainWindow, AppSettings().rootFolder + action.relativePath, "", "");
}

void FillPathTokens(HWND edit) {
    const std::string root = AppSettings().rootFolder;
    const std::string package = PackageFolderFor(ReadFolderSetting(kBinDir), Editor().programFolder);
    for (const PathToken &t : MdiPathTokens(root, package))
        ReplaceTokenInEdit(edit, t.token, t.replacement);
}

void InsertTemplate(const CodeAction &action) {
    RawFileBuffer &raw = RawFile();
    raw.path = AppSettings().rootFolder + action.relativePath;
    if (!ReadWholeFile())
        return;
    std::string text = TemplateText(raw.bytes);
    FreeRawFile();
    if (Ask(nullptr, kSeparateWindowQuestion, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES)
        SendMessageA(Editor().mainWindow, WM_COMMAND, MAKEWPARAM(IDM_FILE_NEW, 0), 0);
    HWND edit = CurrentEdit();
    if (!edit)
        return;
    // In front of the selection: what was selected stays.
    editctl::Selection sel = editctl::GetSel(edit);
    LONG start = std::min(sel.start, sel.end);
    editctl::SetCaret(edit, start);
    editctl::ReplaceSel(edit, text, true);
    if (action.fillPathTokens)
        FillPathTokens(edit);
    UpdateCommandStates();
}

void InsertUserCode(const CodeAction &action) {
    HWND edit = CurrentEdit();
    if (!edit)
        return;
    const std::string file = AppSettings().rootFolder + action.relativePath;
    char value[kUserCodeMaxLength + 1] = {};
    GetPrivateProfileStringA(kUserCodeSection, UserCodeKey(action.userCodeNumber).c_str(), "", value, sizeof value,
                             file.c_str());
    editctl::ReplaceSel(edit, UserCodeInsertion(value), true);
    UpdateCommandStates();
}

} // namespace

void ReplaceTokenInEdit(HWND edit, const std::string &token, const std::string &replacement) {
    if (!edit)
        return;
    // The control's own line breaks are single CRs, as in the text the plan is made on;
    // the replacement is measured the same way.
    const std::string text = editctl::GetText(edit);
    const auto plan = PlanTokenReplacements(text, token, replacement.size());
    for (std::size_t at : plan) {
        editctl::SetSel(edit, static_cast<LONG>(at), static_cast<LONG>(at + token.size()));
        editctl::ReplaceSel(edit, replacement, true);
    }
}

void InsertCode(int id) {
    const CodeAction action = CodeActionFor(id);
    switch (action.kind) {
    case CodeActionKind::StartProgram:
        StartProgram(action);
        break;
    case CodeActionKind::InsertTemplate:
        InsertTemplate(action);
        break;
    case CodeActionKind::IncludesDialog:
        ShowIncludesDialog();
        break;
    case CodeActionKind::UserCode:
        InsertUserCode(action);
        break;
    case CodeActionKind::None:
        break;
    }
}

} // namespace vantor
