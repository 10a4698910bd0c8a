// Forwarders to the files, navigation and build-command modules.
#include "project/project_links.h"

#include "host/editor_state.h"
#include "core/settings.h"
#include "core/settings_key_win.h"
#include "host/tabs.h"
#include "core/text_helpers.h"
#include "documents/documents.h"
#include "code_intelligence/navigation.h"
#include "documents/whole_file.h"
#include "building/build_commands_win.h"
#include "building/build_window.h"
#include "project/pointer_file.h"

namespace vantor {

// SaveCurrentDocument is the files module's own (documents/documents.h).
bool OpenDocumentNamed() { return OpenDocument(OpenMode::Named, true) == kOpened; }

void CenterCaretOf(HWND edit) {
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    if (edit == CurrentEdit())
        CenterCaretLine(false);
}

void ComposeForBuild(int command) {
    const Settings& settings = AppSettings();
    BuildEnvironment env;
    env.mainWindow = Editor().mainWindow;
    env.buildWindow = BuildWindow();
    env.documentPath = Editor().docPath;
    env.projectName = settings.projectName;
    // Project mode: the tab's association names the current project.
    const ProjectLink* link = FindProjectLink(CurrentEdit());
    env.projectMode = link && EqualsNoCase(link->project, settings.projectName);
    env.rootFolder = ReadFolderSetting(kRootDir);
    env.masmFolder = ReadFolderSetting(kBinDir);
    ComposeBuildCommands(command, env);
}

bool ReadPointerFileText(const std::string& path, std::string& text) { return ReadWholeFile(path, text); }

} // namespace vantor
