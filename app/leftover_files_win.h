#pragma once

namespace vantor {

// Removes, in the background, temporary files of earlier runs from the root folder,
// the pointer files, the projects, the user templates and snippets, and the folders
// of the recent files.
void StartLeftoverCleanup();

} // namespace vantor
