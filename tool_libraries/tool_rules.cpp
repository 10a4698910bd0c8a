/*
 * Cuts paths by searching from the right with plain string work; the disk is not consulted, so a
 * path need not exist.
 */
#include "tool_libraries/tool_rules.h"

namespace vantor {

std::string StepwiseFolderOf(const std::string& docPath) {
    std::string folder = docPath;
    const std::size_t slash = folder.find_last_of('\\');
    // In "C:\a.b\doc" the dot at 4 lies before the slash at 6, so no extension is cut.
    const std::size_t dot = folder.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        folder.erase(dot);
    // The erased dot lay after the slash, so this index still holds.
    if (slash != std::string::npos)
        folder.erase(slash + 1);
    return folder;
}

std::string LibraryFileName(const std::string& library) {
    const std::size_t cut = library.find_last_of("\\/");
    return cut == std::string::npos ? library : library.substr(cut + 1);
}

} // namespace vantor
