// The Win32 side of the build composition: lists the document's folder, reads
// the project's pointer file, fills CurrentBuildCommands() and opens the
// module chooser when the build has to wait for it.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "building/build_commands.h"

namespace vantor {

struct BuildEnvironment {
    HWND mainWindow = nullptr;  // owner of the chooser; receives the resumed command
    HWND buildWindow = nullptr; // the chooser opens to its left (may be null)
    std::string documentPath;
    std::string projectName;  // the current project name
    bool projectMode = false; // the document's tab belongs to that project
    std::string rootFolder;   // with backslash
    std::string masmFolder;   // with backslash
};

// All names in a folder (including "." and ".."), in the order the listing returns them.
std::vector<std::string> ListFolder(const std::string &folder);

// The MASM32 folder as the command lines use it: a folder holding a blank is
// replaced by its short form when that has none, so the lines need no quotes.
std::string CommandLineFolder(const std::string &folder);

// Composes CurrentBuildCommands() for command (6151 to 6154). A multi-module
// folder without a saved build shows the module chooser for 6152 and 6154;
// the chooser posts the command again when the user presses "Extract".
void ComposeBuildCommands(int command, const BuildEnvironment &env);

} // namespace vantor
