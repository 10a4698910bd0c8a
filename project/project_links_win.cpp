// Forwarders to the tabs, files and navigation modules.
#include "project/project_links.h"

#include "project/pointer_file.h"

namespace vantor {

// Pending: the tabs module's current control.
HWND CurrentDocumentEdit() { return nullptr; }
// Pending: SaveDocument (Save mode) of the files module.
bool SaveCurrentDocument() { return false; }
// Pending: OpenDocument (Named mode) of the files module.
bool OpenDocumentNamed() { return false; }
void CenterCaretOf(HWND edit) { SendMessageA(edit, EM_SCROLLCARET, 0, 0); }
// Pending: UpdateCommandStates of the command module.
void RefreshCommandStates() {}
// Pending: the tabs module's project association table.
ProjectLink ProjectLinkOf(HWND edit) { return {}; }
void ForgetTreeItem(HTREEITEM item) {}

bool ReadPointerFileText(const std::string& path, std::string& text) { return ReadTextFile(path, text, 1000000); }

} // namespace vantor
