// The new-project wizard (commands 6121 to 6124): one modeless dialog for the
// template, blank-files and pointer-only ways, and the add-in template.
#pragma once
#include <windows.h>

#include <string>

namespace vantor {

// 6121 to 6123: mode 1 templates (dialog 7024), 2 blank files, 3 pointer only (dialog 7023).
// Does nothing while a wizard dialog is open.
void ShowNewProject(int mode);
// 6124: the add-in skeleton in the current (or a new) tab, folders filled in.
void CreateAddinTemplate();
// The open wizard dialog, or nullptr.
HWND NewProjectDialog();

// Starts a batch file hidden in folder without waiting. Tests replace it; nullptr restores the shell.
using BatchStarter = void (*)(const std::string &batchFile, const std::string &folder);
void SetBatchStarter(BatchStarter starter);

} // namespace vantor
