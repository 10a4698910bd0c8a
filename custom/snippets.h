// Where snippets live and where the snippets dialog and its work area open.
// Plain data only; the dialog is snippets_win.cpp.
#pragma once
#include <string>

namespace vantor {

constexpr int kSnippetsWorkWidth = 372, kSnippetsWorkHeight = 132;
constexpr int kSnippetsEditWidth = 364, kSnippetsEditHeight = 108;
constexpr int kSnippetsTextLimit = 100000;
extern const char kSnippetsWorkCaption[]; // "Snippets Work Area"

// A directory entry is listed unless its name begins with "." (".", "..", hidden files).
bool IsListedEntry(const std::string &name);
// root + "Templates\Snippets\".
std::string SnippetsFolder(const std::string &rootFolder);
// The folder of one category, with its trailing backslash.
std::string SnippetCategoryFolder(const std::string &rootFolder, const std::string &category);

struct ScreenPoint {
    int x = 0, y = 0;
};
// The dialog's top left: 2 pixels inside the edit control's top right corner, and 16 more to
// the left when the text is long enough to have a vertical scroll bar.
ScreenPoint SnippetsDialogOrigin(int editRight, int editTop, int dialogWidth, int textLength);
// The work area's top left: right edges lined up, just below the dialog.
ScreenPoint SnippetsWorkAreaOrigin(int dialogRight, int dialogBottom);

} // namespace vantor
