// The Quick Code and User Code bars, the builder tools and MDI templates of the Tools menu,
// the includes and libraries dialog and the snippets dialog.
#pragma once
#include <windows.h>

#include <string>

namespace vantor {

// Carries out the code-insertion command id (6185-6191, 6194, 7501-8540).
void InsertCode(int id);
// Replaces every occurrence of token (any letter case) in the control's text, each as its
// own undo step.
void ReplaceTokenInEdit(HWND edit, const std::string &token, const std::string &replacement);

// Command 7501: the modeless includes and libraries dialog, owned by the current edit control.
void ShowIncludesDialog();
// The open includes dialog, or nullptr.
HWND IncludesDialogWindow();

// Command 6192: the modeless snippets dialog with its work area.
void ShowSnippets();
// The open snippets dialog and its work-area window, or nullptr.
HWND SnippetsDialogWindow();
HWND SnippetsWorkAreaWindow();
// True for a key message typed into the snippets work area: the control handles its own
// edit keys, so the main window's shortcuts, which act on the document, must not take them.
bool SnippetsWorkAreaTakesKey(const MSG &msg);

} // namespace vantor
