// Composing the MASM32 command lines of a build from the document's folder.
// Platform-neutral: the caller lists the folder and reads the pointer file.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "project/pointer_file.h"

namespace vantor {

// Build menu commands.
inline constexpr int kBuildCompile = 6151;
inline constexpr int kBuildAssemble = 6152;
inline constexpr int kBuildLink = 6153;
inline constexpr int kBuildComplete = 6154;

inline constexpr char kLineEnd[] = "\r\n";

// The build command set, recomposed for each build.
struct BuildCommandSet {
    std::string projectName;
    std::string resourceCommand;
    std::string assembleCommand;
    std::string linkCommand;
    std::string objectList;           // each object name followed by one blank
    std::string resourceOutput;       // e.g. "rsrc.res"
    std::string definitionName;       // the .def name followed by one blank
    std::string mainModule;           // project name + ".asm"
    std::string mainScript;           // project name + ".rc"
    std::string compileCaption;       // " Compiling: " script, two line ends
    std::string linkCaption;          // " Linking: " objects [res], two line ends
    std::string outputCaption;        // line end, " Output: " name .exe/.dll, two line ends
    std::vector<std::string> modules; // module names in listing order (the chooser's list)
    unsigned moduleCount = 0;
    bool scriptFound = false;
    bool definitionFound = false;
    bool savedBuild = false;
    // Set by the module chooser: the next build uses the set as it stands.
    bool commandsPrepared = false;
};

// What the composition reads.
struct BuildInputs {
    std::string documentPath;               // full path of the document being built
    std::string projectName;                // the current project name (used in project mode)
    bool projectMode = false;               // the document's tab belongs to that project
    std::string masmFolder;                 // MASM32 folder, with backslash
    std::vector<std::string> folderListing; // names in the document's folder, listing order
    bool pointerFileExists = false;
    SavedBuild saved; // the pointer file's SaveBuild (empty when none)
};

// The folder name of a document path: the last folder ("C:\P\Demo\x.asm" -> "Demo").
std::string FolderNameOf(const std::string &documentPath);
// The folder part with its trailing backslash ("C:\P\Demo\").
std::string FolderOf(const std::string &documentPath);

// Object and resource output names: the extension becomes "obj" / "res".
std::string ObjectNameOf(const std::string &fileName);
std::string ResourceOutputOf(const std::string &scriptName);

// A command-line argument: quoted when it holds a blank, as-is otherwise.
std::string CommandArg(const std::string &text);

// Fixed heads of the rc and ml commands (up to and including "Include ").
std::string ResourceCommandHead(const std::string &masmFolder);
std::string AssembleCommandHead(const std::string &masmFolder);
// The link command from the set's object list, definition and script state.
std::string LinkCommandFor(const BuildCommandSet &set, const std::string &masmFolder);

// Fills the whole set from the inputs (saved build applied when usable).
BuildCommandSet ComposeBuildCommands(const BuildInputs &inputs);

// True when the build must wait for the module chooser.
bool NeedsModuleChooser(const BuildCommandSet &set, int command);

// "Extract" of the module chooser: new project name and the selected list
// entries in list order. Returns false (set unchanged apart from the name,
// main names, assemble head and object list) when nothing is selected.
bool ApplyModuleSelection(BuildCommandSet &set, const std::string &projectName,
                          const std::vector<std::string> &selected, const std::string &masmFolder);

// Commands the wizard writes for a library project (pass the folder through
// CommandLineFolder on Windows, as the build does).
std::string LibraryResourceCommand(const std::string &masmFolder, const std::string &projectName);
std::string LibraryAssembleCommand(const std::string &masmFolder, const std::string &projectName);
std::string LibraryLinkCommand(const std::string &masmFolder, const std::string &projectName);

// The one set of the running editor, shared by the composition, the module
// chooser and the build runner.
BuildCommandSet &CurrentBuildCommands();

} // namespace vantor
