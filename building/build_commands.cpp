/*
 * Turns a folder listing into the rc, ml and link command lines of a build and the captions shown
 * with them. One pass over the names sorts them by extension into scripts, modules and a
 * definition file, and the link command and captions are then derived from what that pass
 * collected. A usable saved build replaces the composed commands at the end. When several modules
 * are present, a later selection can rebuild the assemble and link parts of the same set. Names
 * are quoted as they are appended, and list entries carry their own trailing blank.
 */
#include "building/build_commands.h"

#include "core/text_helpers.h"

namespace vantor {
namespace {

const char kRcTool[] = "bin\\rc";
const char kMlTool[] = "bin\\ml";
const char kLinkTool[] = "bin\\link";
const char kLibTool[] = "bin\\lib";
const char kIncludeFolder[] = "Include";
const char kLibFolder[] = "Lib";
const char kMlSwitches[] = " /c /coff /Cp";
const char kLinkSubsystem[] = " /SUBSYSTEM:WINDOWS ";
const char kLinkDll[] = "/DLL /DEF:";
const char kLinkRelease[] = "/RELEASE /VERSION:4.0 /LIBPATH:";
const char kCompiling[] = " Compiling: ";
const char kLinking[] = " Linking: ";
const char kOutput[] = " Output: ";
const char kTwoLineEnds[] = "\r\n\r\n";
const char kConventionalScript[] = "rsrc.rc";

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// A prefix test on the extension: "rc" accepts both "rc" and "rc2", in either case.
bool StartsNoCase(const std::string &text, const char *prefix) {
    std::size_t n = std::string(prefix).size();
    return text.size() >= n && EqualsNoCase(text.substr(0, n), prefix);
}

// Text after the last dot, or nullptr-like false without a dot.
bool ExtensionOf(const std::string &name, std::string &ext) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    ext = name.substr(dot + 1);
    return true;
}

// Cuts after the last dot, so "a.b.asm" becomes "a.b.obj"; a name without a dot gets one added.
std::string ReplaceExtension(const std::string &name, const char *ext) {
    std::size_t dot = name.rfind('.');
    return (dot == std::string::npos ? name + "." : name.substr(0, dot + 1)) + ext;
}

// A definition file decides for .dll even when modules exist; with neither, the project name
// stands without an extension.
std::string OutputCaption(const BuildCommandSet &set) {
    std::string caption = std::string(kLineEnd) + kOutput + set.projectName;
    if (set.definitionFound)
        caption += ".dll";
    else if (set.moduleCount > 0)
        caption += ".exe";
    return caption + kTwoLineEnds;
}

std::string LinkCaption(const BuildCommandSet &set) {
    std::string caption = kLinking + set.objectList;
    if (set.scriptFound)
        caption += CommandArg(set.resourceOutput);
    return caption + kTwoLineEnds;
}

// Of several scripts in one folder rc takes one: the one named after the
// project, else the usual "rsrc.rc", else the first one listed.
std::string ChooseScript(const std::vector<std::string> &scripts, const std::string &mainScript) {
    for (const std::string &s : scripts)
        if (EqualsNoCase(s, mainScript))
            return s;
    for (const std::string &s : scripts)
        if (EqualsNoCase(s, kConventionalScript))
            return s;
    // Needs a non-empty list; the caller checks that before choosing.
    return scripts.front();
}

} // namespace

// Walks back to the last separator and keeps it; a bare file name gives an empty string.
std::string FolderOf(const std::string &documentPath) {
    std::size_t cut = documentPath.size();
    while (cut > 0 && !IsSeparator(documentPath[cut - 1]))
        --cut;
    return documentPath.substr(0, cut);
}

// Drops the trailing separators first, since otherwise the search for the last part would stop at
// once: "C:\P\Demo\x.asm" becomes "C:\P\Demo\", then "C:\P\Demo", then "Demo".
std::string FolderNameOf(const std::string &documentPath) {
    std::string folder = FolderOf(documentPath);
    while (!folder.empty() && IsSeparator(folder.back()))
        folder.pop_back();
    std::size_t start = folder.size();
    while (start > 0 && !IsSeparator(folder[start - 1]))
        --start;
    return folder.substr(start);
}

std::string ObjectNameOf(const std::string &fileName) {
    return ReplaceExtension(fileName, "obj");
}
std::string ResourceOutputOf(const std::string &scriptName) {
    return ReplaceExtension(scriptName, "res");
}

std::string CommandArg(const std::string &text) {
    if (text.find(' ') == std::string::npos)
        return text;
    return "\"" + text + "\"";
}

// The tool path is appended directly to the folder, so masmFolder must end with a backslash. The
// blank at the end lets the caller append a file name as it is.
std::string ResourceCommandHead(const std::string &masmFolder) {
    return CommandArg(masmFolder + kRcTool) + " /I " + CommandArg(masmFolder + kIncludeFolder) + " ";
}

std::string AssembleCommandHead(const std::string &masmFolder) {
    return CommandArg(masmFolder + kMlTool) + kMlSwitches + " /I " + CommandArg(masmFolder + kIncludeFolder) + " ";
}

std::string LinkCommandFor(const BuildCommandSet &set, const std::string &masmFolder) {
    if (set.moduleCount == 0 && !set.definitionFound)
        return masmFolder;
    std::string command = CommandArg(masmFolder + kLinkTool) + kLinkSubsystem;
    // definitionName is already quoted where needed and ends with a blank, so /RELEASE can follow
    // directly.
    if (set.definitionFound)
        command += kLinkDll + set.definitionName;
    command += kLinkRelease + CommandArg(masmFolder + kLibFolder) + " " + set.objectList;
    if (set.scriptFound)
        command += CommandArg(set.resourceOutput);
    return command;
}

BuildCommandSet ComposeBuildCommands(const BuildInputs &in) {
    BuildCommandSet set;
    set.projectName = in.projectMode ? in.projectName : FolderNameOf(in.documentPath);
    set.mainModule = set.projectName + ".asm";
    set.mainScript = set.projectName + ".rc";
    set.resourceCommand = ResourceCommandHead(in.masmFolder);
    set.assembleCommand = AssembleCommandHead(in.masmFolder);
    set.savedBuild = in.pointerFileExists;

    std::vector<std::string> scripts;
    for (std::string name : in.folderListing) {
        // Skips the "." and ".." entries along with other names that start with a dot.
        if (name.empty() || name[0] == '.')
            continue;
        // The tools get the last three characters in lower case (DEMO.ASM -> DEMO.asm).
        std::size_t fold = name.size() >= 3 ? name.size() - 3 : 0;
        // Works on the loop's own copy of the name, so the caller's listing keeps its case. For a
        // two-letter extension the third character is the dot, which is left alone.
        for (std::size_t i = fold; i < name.size(); ++i)
            if (name[i] >= 'A' && name[i] <= 'Z')
                name[i] = static_cast<char>(name[i] + 32);
        std::string ext;
        if (!ExtensionOf(name, ext))
            continue;
        if (StartsNoCase(ext, "rc")) {
            // In project mode only the project's own script counts: the one named
            // after it, or the conventional rsrc.rc when there is none.
            if (in.projectMode && !EqualsNoCase(name, set.mainScript) && !EqualsNoCase(name, kConventionalScript))
                continue;
            scripts.push_back(name);
        } else if (StartsNoCase(ext, "as")) {
            // The count, the chooser's list, the assemble command and the object list grow
            // together, so all follow listing order: main.asm and util.asm give "main.obj util.obj
            // ".
            ++set.moduleCount;
            set.modules.push_back(name);
            set.assembleCommand += CommandArg(name) + " ";
            set.objectList += CommandArg(ObjectNameOf(name)) + " ";
        } else if (StartsNoCase(ext, "de")) {
            // With several definition files, the last one listed is the one linked.
            set.definitionFound = true;
            set.definitionName = CommandArg(name) + " ";
        }
    }
    // Without a script, resourceCommand stays at its head, and the resource output and compile
    // caption stay empty.
    if (!scripts.empty()) {
        std::string script = ChooseScript(scripts, set.mainScript);
        set.scriptFound = true;
        set.resourceCommand += CommandArg(script);
        set.resourceOutput = ResourceOutputOf(script);
        set.compileCaption = kCompiling + script + kTwoLineEnds;
    }
    // Has to follow the loop and the script choice, because it reads the object list, the
    // definition and the resource output.
    set.linkCommand = LinkCommandFor(set, in.masmFolder);
    set.linkCaption = LinkCaption(set);
    set.outputCaption = OutputCaption(set);

    // The saved commands replace the composed ones whole, while the compile and output captions
    // remain those of the folder. An unusable saved build clears the flag, which also makes the
    // module chooser possible again.
    if (set.savedBuild) {
        if (!in.saved.Usable()) {
            set.savedBuild = false;
        } else {
            set.resourceCommand = in.saved.resource;
            set.assembleCommand = in.saved.assemble;
            set.linkCommand = in.saved.link;
            set.linkCaption = " " + in.saved.linkCaption + kTwoLineEnds;
        }
    }
    return set;
}

// Compiling resources or linking alone does not ask, nor does a saved build, whose commands are
// already fixed.
bool NeedsModuleChooser(const BuildCommandSet &set, int command) {
    return !set.savedBuild && set.moduleCount > 1 && (command == kBuildAssemble || command == kBuildComplete);
}

bool ApplyModuleSelection(BuildCommandSet &set, const std::string &projectName,
                          const std::vector<std::string> &selected, const std::string &masmFolder) {
    set.projectName = projectName;
    set.mainModule = projectName + ".asm";
    set.mainScript = projectName + ".rc";
    // The main module goes first and is added whether or not it was selected.
    set.assembleCommand = AssembleCommandHead(masmFolder) + CommandArg(set.mainModule) + " ";
    set.objectList = CommandArg(projectName + ".obj") + " ";
    if (selected.empty())
        return false;
    // One selected entry means the main module alone, whichever entry it is.
    if (selected.size() > 1) {
        for (const std::string &name : selected) {
            // Already added above; a second entry would assemble and link it twice. For project
            // Demo, selecting Demo.asm and util.asm gives "Demo.obj util.obj ".
            if (EqualsNoCase(name, set.mainModule))
                continue;
            set.assembleCommand += CommandArg(name) + " ";
            set.objectList += CommandArg(ObjectNameOf(name)) + " ";
        }
    }
    // Reached only with a selection. A set fresh from ComposeBuildCommands has this flag false.
    set.commandsPrepared = true;
    // Still uses the moduleCount, definition and script found in the folder; the selection changes
    // only the object list.
    set.linkCommand = LinkCommandFor(set, masmFolder);
    set.linkCaption = LinkCaption(set);
    set.outputCaption = OutputCaption(set);
    return true;
}

std::string LibraryResourceCommand(const std::string &masmFolder, const std::string &projectName) {
    return ResourceCommandHead(masmFolder) + CommandArg(projectName + ".rc");
}

std::string LibraryAssembleCommand(const std::string &masmFolder, const std::string &projectName) {
    return AssembleCommandHead(masmFolder) + CommandArg(projectName + ".asm");
}

// Uses the lib tool instead of link; the library is named after the project, as is its single
// object file.
std::string LibraryLinkCommand(const std::string &masmFolder, const std::string &projectName) {
    return CommandArg(masmFolder + kLibTool) + " " + CommandArg(projectName + ".obj") +
           " /out:" + CommandArg(projectName + ".lib");
}

// Created on the first call and returned by reference, so a change made by one caller is seen by
// the next.
BuildCommandSet &CurrentBuildCommands() {
    static BuildCommandSet set;
    return set;
}

} // namespace vantor
