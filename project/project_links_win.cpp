// Forwarders to the files, navigation and build-command modules.
#include "project/project_links.h"

#include "app/editor_state.h"
#include "app/pending_calls.h"
#include "app/settings.h"
#include "app/settings_win.h"
#include "app/tabs.h"
#include "app/text_helpers.h"
#include "project/build/build_commands.h"
#include "project/pointer_file.h"

namespace vantor {

bool SaveCurrentDocument() { return pending::SaveCurrentDocument(); }
bool OpenDocumentNamed() { return pending::OpenNamedDocument(); }

void CenterCaretOf(HWND edit) {
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    if (edit == CurrentEdit())
        pending::CenterCaretLine(false);
}

// Gathers what the composition reads. Pending: the module chooser of the build
// commands module, which takes over this call with the chooser shown.
void ComposeForBuild(int command) {
    const EditorState& editor = Editor();
    const Settings& settings = AppSettings();
    BuildInputs in;
    in.documentPath = editor.docPath;
    in.projectName = settings.projectName;
    const ProjectLink* link = FindProjectLink(CurrentEdit());
    in.projectMode = link && EqualsNoCase(link->project, settings.projectName);
    in.masmFolder = ReadStringSetting("[Default Bin Dir.]", 64);
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((FolderOf(editor.docPath) + "*.*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            in.folderListing.push_back(found.cFileName);
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    std::string pointerPath = PointerFilePath(ReadStringSetting("[Default Root Dir]", 250),
                                              in.projectMode ? settings.projectName : FolderNameOf(editor.docPath));
    in.pointerFileExists = PathExists(pointerPath);
    std::string text;
    if (in.pointerFileExists && ReadTextFile(pointerPath, text))
        in.saved = ReadSavedBuild(text);
    bool prepared = CurrentBuildCommands().commandsPrepared;
    CurrentBuildCommands() = ComposeBuildCommands(in);
    CurrentBuildCommands().commandsPrepared = prepared;
    (void)command;
}

bool ReadPointerFileText(const std::string& path, std::string& text) { return ReadTextFile(path, text, 1000000); }

} // namespace vantor
