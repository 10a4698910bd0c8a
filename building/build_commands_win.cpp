/*
 * Gathers the inputs of a build from disk and hands them to the composition as plain strings and
 * flags. The folder listing, the short form of the MASM folder and the saved build are all read
 * before CurrentBuildCommands() is overwritten. The chooser is prepared first, filled from the
 * composed modules and shown last, if the set calls for it.
 */
#include "building/build_commands_win.h"

#include "building/module_chooser.h"
#include "project/pointer_file.h"

namespace vantor {
namespace {

struct FindHandle {
    HANDLE h = INVALID_HANDLE_VALUE;
    ~FindHandle() {
        if (h != INVALID_HANDLE_VALUE)
            FindClose(h);
    }
};

} // namespace

std::vector<std::string> ListFolder(const std::string &folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    FindHandle find;
    find.h = FindFirstFileA((folder + "*.*").c_str(), &data);
    if (find.h == INVALID_HANDLE_VALUE)
        return names;
    do {
        names.push_back(data.cFileName);
    } while (FindNextFileA(find.h, &data));
    return names;
}

std::string CommandLineFolder(const std::string &folder) {
    if (folder.find(' ') == std::string::npos)
        return folder;
    char shortPath[MAX_PATH] = {};
    DWORD n = GetShortPathNameA(folder.c_str(), shortPath, sizeof shortPath);
    // Zero means the call failed; a value of the buffer size or more is the length it would have
    // needed. Both keep the long form.
    if (n == 0 || n >= sizeof shortPath)
        return folder;
    std::string result(shortPath, n);
    // A volume without short names can give the blank back, and then the original is returned.
    if (result.find(' ') != std::string::npos)
        return folder;
    if (result.back() != '\\')
        result += '\\';
    return result;
}

void ComposeBuildCommands(int command, const BuildEnvironment &env) {
    HWND chooser = PrepareModuleChooser(env.mainWindow, env.buildWindow);
    BuildInputs in;
    in.documentPath = env.documentPath;
    in.projectName = env.projectName;
    in.projectMode = env.projectMode;
    in.masmFolder = CommandLineFolder(env.masmFolder);
    in.folderListing = ListFolder(FolderOf(env.documentPath));
    // The pointer file is looked up under the project name the build uses.
    std::string name = env.projectMode ? env.projectName : FolderNameOf(env.documentPath);
    std::string pointerPath = PointerFilePath(env.rootFolder, name);
    in.pointerFileExists = PathExists(pointerPath);
    // With no pointer file, or an unreadable one, in.saved keeps its default.
    if (in.pointerFileExists) {
        std::string text;
        if (ReadTextFile(pointerPath, text))
            in.saved = ReadSavedBuild(text);
    }

    BuildCommandSet &set = CurrentBuildCommands();
    set = ComposeBuildCommands(in);
    if (chooser) {
        for (const std::string &module : set.modules)
            AddChooserModule(module);
    }
    if (NeedsModuleChooser(set, command))
        ShowModuleChooser(set.projectName, command, in.masmFolder);
}

} // namespace vantor
