// Pointer files: Pointers\<project>.ptr under the root folder. A header line
// "Name: <project folder>\" comes first, then the optional SaveBuild and
// BookMarks sections in initialisation-file form.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "core/safe_write.h"

namespace vantor {

struct BuildCommandSet;

inline constexpr char kPointersFolder[] = "Pointers\\";
inline constexpr char kPointerExtension[] = ".ptr";
inline constexpr char kSaveBuildSection[] = "SaveBuild";
inline constexpr char kBookMarksSection[] = "BookMarks";
inline constexpr char kKeyResource[] = "R1";
inline constexpr char kKeyAssemble[] = "A1";
inline constexpr char kKeyLink[] = "L1";
inline constexpr char kKeyLinkCaption[] = "L2";
inline constexpr std::size_t kMaxProjectName = 63;
// Deleting a project reads no more of its pointer file than this.
inline constexpr std::size_t kDeleteReadLimit = 100000;

// root folder (with backslash) + "Pointers\" + name + ".ptr".
std::string PointerFilePath(const std::string &rootFolder, const std::string &projectName);
// "Name: folder" (no line end).
std::string PointerHeaderLine(const std::string &projectName, const std::string &projectFolder);

// Project folder as the project tree reads it: the text after the first ": "
// up to the line end. nullopt without a ": ".
std::optional<std::string> ProjectFolderFromHeader(const std::string &text);
// Project folder as project deletion reads it: after the first colon and the
// character after it, up to the header line's last backslash; a folder without
// drive gets the root folder's drive. nullopt when there is no backslash, and
// for a bare drive or root folder, which is never a project's folder.
std::optional<std::string> ProjectFolderForDelete(const std::string &text, const std::string &rootFolder);

// The SaveBuild section. The link caption comes back as stored (blanks trimmed).
struct SavedBuild {
    std::string resource;
    std::string assemble;
    std::string link;
    std::string linkCaption;
    // A saved build counts only with a link command of two characters or more.
    bool Usable() const { return link.size() >= 2; }
};
SavedBuild ReadSavedBuild(const std::string &text);

// Section entries of a pointer file's text; the header line is never touched
// and is not taken for a section even if it looks like one.
std::string ReadPointerEntry(const std::string &text, const std::string &section, const std::string &key);
void WritePointerEntry(std::string &text, const std::string &section, const std::string &key, const std::string &value);

// The text a successful complete build writes: header, two line ends, and for
// a multi-module build the SaveBuild section from the set. previousText is
// the old file (or ""): its BookMarks section is carried over.
std::string ComposeBuildPointerText(const std::string &projectName, const std::string &projectFolder,
                                    const BuildCommandSet *multiModuleSet, const std::string &previousText);

// The text the new-project wizard writes. For a library project pass the
// three commands (resource may be empty when no script was chosen).
std::string ComposeWizardPointerText(const std::string &projectName, const std::string &projectFolder);
std::string ComposeLibraryPointerText(const std::string &projectName, const std::string &projectFolder,
                                      const std::string &resourceCommand, const std::string &assembleCommand,
                                      const std::string &libCommand);

// Thin file layer (plain C runtime, so it runs natively and on Windows).
// Existence: the path's attributes can be read (a folder counts too).
bool PathExists(const std::string &path);
// Reads at most limit bytes; false when the file cannot be opened.
bool ReadTextFile(const std::string &path, std::string &text, std::size_t limit = static_cast<std::size_t>(-1));
// Writes text in the file's place through the safe-write routine; false on
// failure, with the reason in why when given.
bool WriteTextFile(const std::string &path, const std::string &text, WriteOutcome *why = nullptr);

// File-level entries: read "" for a missing file; a write to a missing file
// creates it with the section only.
std::string ReadPointerFileEntry(const std::string &path, const std::string &section, const std::string &key);
bool WritePointerFileEntry(const std::string &path, const std::string &section, const std::string &key,
                           const std::string &value, WriteOutcome *why = nullptr);

// The build's recording of a project after its first complete build. Leaves
// an existing file alone when the build was not multi-module; otherwise writes
// ComposeBuildPointerText. Returns whether the file was written.
bool RecordBuildInPointerFile(const std::string &path, const std::string &projectName, const std::string &projectFolder,
                              const BuildCommandSet &set, WriteOutcome *why = nullptr);

} // namespace vantor
