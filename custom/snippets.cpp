/*
 * Pure string and integer arithmetic for the snippets dialog's folders and window positions. The
 * root folder must already end in a backslash, because none is added before "Templates".
 */
#include "custom/snippets.h"

namespace vantor {

const char kSnippetsWorkCaption[] = "Snippets Work Area";

namespace {
constexpr int kEdgeGap = 2;
constexpr int kScrollBarGap = 16;
constexpr int kScrollBarLength = 1000; // characters beyond which the text scrolls
} // namespace

bool IsListedEntry(const std::string &name) { return !name.empty() && name[0] != '.'; }

std::string SnippetsFolder(const std::string &rootFolder) { return rootFolder + "Templates\\Snippets\\"; }

std::string SnippetCategoryFolder(const std::string &rootFolder, const std::string &category) {
    return SnippetsFolder(rootFolder) + category + "\\";
}

ScreenPoint SnippetsDialogOrigin(int editRight, int editTop, int dialogWidth, int textLength) {
    // With editRight 1000 and dialogWidth 200, a text of 1001 characters puts x at 1000 - 2 - 16 -
    // 200 = 782; one of 1000 characters puts it at 798.
    int right = editRight - kEdgeGap - (textLength > kScrollBarLength ? kScrollBarGap : 0);
    return {right - dialogWidth, editTop + kEdgeGap};
}

ScreenPoint SnippetsWorkAreaOrigin(int dialogRight, int dialogBottom) {
    return {dialogRight - kSnippetsWorkWidth, dialogBottom};
}

} // namespace vantor
