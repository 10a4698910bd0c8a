#include "project/pointer_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "building/build_commands.h"
#include "project/ini_text.h"

namespace vantor {
namespace {

// Splits the text into its header line (with its line end) and the rest. A
// first line that opens a section is no header: hand-edited files may lack one.
void SplitHeader(const std::string &text, std::string &header, std::string &rest) {
    // Blanks before the bracket are skipped, so an indented section is not taken for a header. In
    // each case header and rest joined give back the text unchanged, which WritePointerEntry
    // depends on.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && text[i] == '[') {
        header.clear();
        rest = text;
        return;
    }
    // With no line feed at all the whole text is header and rest is empty.
    std::size_t lf = text.find('\n');
    std::size_t cut = lf == std::string::npos ? text.size() : lf + 1;
    header = text.substr(0, cut);
    rest = text.substr(cut);
}

// Gives the position of the first CR or LF, or the text's size, so the line taken up to it carries
// no line end.
std::size_t HeaderLineEnd(const std::string &text, std::size_t from) {
    std::size_t end = text.find_first_of("\r\n", from);
    return end == std::string::npos ? text.size() : end;
}

// A folder that names a drive or the root only, or climbs with "..", is never
// a project's own folder (deleting it would take far more than the project).
bool IsProjectLikeFolder(const std::string &folder) {
    // Starts behind the drive and counts the named parts. "C:\Work\Demo\" has two and passes;
    // "C:\" and "C:\.\" have none and fail. Doubled backslashes only give empty parts, which do
    // not count.
    std::size_t pos = folder.size() >= 2 && folder[1] == ':' ? 2 : 0;
    int parts = 0;
    while (pos < folder.size()) {
        std::size_t slash = folder.find('\\', pos);
        if (slash == std::string::npos)
            slash = folder.size();
        std::string part = folder.substr(pos, slash - pos);
        if (part == "..")
            return false;
        if (!part.empty() && part != ".")
            ++parts;
        pos = slash + 1;
    }
    return parts > 0;
}

// Closes the file on each way out of ReadTextFile.
struct FileCloser {
    void operator()(std::FILE *f) const {
        if (f)
            std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

// Plain joining: rootFolder must bring its own trailing backslash.
std::string PointerFilePath(const std::string &rootFolder, const std::string &projectName) {
    return rootFolder + kPointersFolder + projectName + kPointerExtension;
}

std::string PointerHeaderLine(const std::string &projectName, const std::string &projectFolder) {
    return projectName + ": " + projectFolder;
}

// Looks for colon and blank together, so the colon of a drive is not taken for the mark. In "Demo:
// C:\Work\Demo\" the mark is at 4 and the folder starts at 6. A header with nothing after the mark
// gives an empty string, not nullopt.
std::optional<std::string> ProjectFolderFromHeader(const std::string &text) {
    std::size_t mark = text.find(": ");
    if (mark == std::string::npos)
        return std::nullopt;
    std::size_t from = mark + 2;
    return text.substr(from, HeaderLineEnd(text, from) - from);
}

// Stricter than ProjectFolderFromHeader, because the result names what will be deleted: the colon
// must be in the first line, the rest must hold a backslash, and the folder must pass
// IsProjectLikeFolder.
std::optional<std::string> ProjectFolderForDelete(const std::string &text, const std::string &rootFolder) {
    std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    std::size_t lineEnd = HeaderLineEnd(text, 0);
    if (colon >= lineEnd)
        return std::nullopt;
    std::size_t from = colon + 2;
    // A colon at the very end of the line puts from beyond lineEnd, and the length below would
    // wrap around to a huge value.
    if (from > lineEnd)
        return std::nullopt;
    std::string rest = text.substr(from, lineEnd - from);
    std::size_t slash = rest.rfind('\\');
    if (slash == std::string::npos)
        return std::nullopt;
    std::string folder = rest.substr(0, slash + 1);
    // A folder without a drive takes the root folder's. With root "C:\Vantor\", "\Work\Demo\"
    // becomes "C:\Work\Demo\".
    if (folder.size() < 2 || folder[1] != ':')
        folder = rootFolder.substr(0, 2) + folder;
    if (!IsProjectLikeFolder(folder))
        return std::nullopt;
    return folder;
}

std::string ReadPointerEntry(const std::string &text, const std::string &section, const std::string &key) {
    std::string header, rest;
    SplitHeader(text, header, rest);
    return IniRead(rest, section, key);
}

void WritePointerEntry(std::string &text, const std::string &section, const std::string &key,
                       const std::string &value) {
    std::string header, rest;
    SplitHeader(text, header, rest);
    // A header without a line end is the whole text, so it gets one here, and rest becomes an
    // empty line. Otherwise the section would be glued to the folder name.
    if (!header.empty() && header.back() != '\n') {
        header += kLineEnd; // the wizard's header has no line end
        if (rest.empty())
            rest = kLineEnd;
    }
    IniWrite(rest, section, key, value);
    text = header + rest;
}

SavedBuild ReadSavedBuild(const std::string &text) {
    std::string header, rest;
    SplitHeader(text, header, rest);
    SavedBuild saved;
    saved.resource = IniRead(rest, kSaveBuildSection, kKeyResource);
    saved.assemble = IniRead(rest, kSaveBuildSection, kKeyAssemble);
    saved.link = IniRead(rest, kSaveBuildSection, kKeyLink);
    saved.linkCaption = IniRead(rest, kSaveBuildSection, kKeyLinkCaption);
    return saved;
}

// Nothing of previousText survives except its bookmarks section; an older saved build is replaced
// or, with a null set, dropped. The null set leaves the header and an empty line.
std::string ComposeBuildPointerText(const std::string &projectName, const std::string &projectFolder,
                                    const BuildCommandSet *multiModuleSet, const std::string &previousText) {
    std::string text = PointerHeaderLine(projectName, projectFolder) + kLineEnd + kLineEnd;
    if (multiModuleSet) {
        text += std::string("[") + kSaveBuildSection + "]" + kLineEnd;
        text += std::string(kKeyResource) + "=" + multiModuleSet->resourceCommand + kLineEnd;
        text += std::string(kKeyAssemble) + "=" + multiModuleSet->assembleCommand + kLineEnd;
        text += std::string(kKeyLink) + "=" + multiModuleSet->linkCommand + kLineEnd;
        // The caption ends with two line ends of its own, so two empty lines follow.
        text += std::string(kKeyLinkCaption) + "=" + multiModuleSet->linkCaption + kLineEnd;
    }
    std::string header, rest;
    SplitHeader(previousText, header, rest);
    std::string marks = IniSectionText(rest, kBookMarksSection);
    if (!marks.empty()) {
        // A section that ended the old file may lack its line end; adding it keeps later entries
        // off its last line.
        if (marks.back() != '\n')
            marks += kLineEnd;
        text += marks;
    }
    return text;
}

std::string ComposeWizardPointerText(const std::string &projectName, const std::string &projectFolder) {
    return PointerHeaderLine(projectName, projectFolder);
}

// The library command is stored under the link key, so ReadSavedBuild returns it as link. No link
// caption is written.
std::string ComposeLibraryPointerText(const std::string &projectName, const std::string &projectFolder,
                                      const std::string &resourceCommand, const std::string &assembleCommand,
                                      const std::string &libCommand) {
    std::string text = PointerHeaderLine(projectName, projectFolder) + kLineEnd + kLineEnd;
    text += std::string("[") + kSaveBuildSection + "]" + kLineEnd;
    if (!resourceCommand.empty())
        text += std::string(kKeyResource) + "=" + resourceCommand + kLineEnd;
    text += std::string(kKeyAssemble) + "=" + assembleCommand + kLineEnd;
    text += std::string(kKeyLink) + "=" + libCommand + kLineEnd;
    return text;
}

// True for folders too; an empty path is false without asking the system.
bool PathExists(const std::string &path) {
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

// Binary mode keeps the line ends as stored. A file longer than limit is cut without notice and
// still gives true: with a limit of 5000 the reads ask for 4096 and then 904 bytes. After a failed
// open, text is empty.
bool ReadTextFile(const std::string &path, std::string &text, std::size_t limit) {
    text.clear();
    File f(std::fopen(path.c_str(), "rb"));
    if (!f)
        return false;
    char chunk[4096];
    while (text.size() < limit) {
        std::size_t want = std::min(sizeof chunk, limit - text.size());
        std::size_t got = std::fread(chunk, 1, want, f.get());
        text.append(chunk, got);
        if (got < want)
            break;
    }
    return true;
}

bool WriteTextFile(const std::string &path, const std::string &text, WriteOutcome *why) {
    WriteOutcome outcome = SafeWriteFile(path, text);
    if (why)
        *why = outcome;
    return outcome.ok();
}

// A file that can not be opened gives "".
std::string ReadPointerFileEntry(const std::string &path, const std::string &section, const std::string &key) {
    std::string text;
    if (!ReadTextFile(path, text))
        return {};
    return ReadPointerEntry(text, section, key);
}

// Reads the whole file, changes one entry in memory and writes everything back. A missing file
// starts as empty text, so the new one has the section but no header line, a form SplitHeader
// accepts.
bool WritePointerFileEntry(const std::string &path, const std::string &section, const std::string &key,
                           const std::string &value, WriteOutcome *why) {
    std::string text;
    if (!ReadTextFile(path, text))
        text.clear();
    WritePointerEntry(text, section, key, value);
    return WriteTextFile(path, text, why);
}

// A single-module build never touches an existing pointer file; it only creates a missing one,
// with the header alone. That early false leaves why unset, so callers can not read it as a failed
// write.
bool RecordBuildInPointerFile(const std::string &path, const std::string &projectName, const std::string &projectFolder,
                              const BuildCommandSet &set, WriteOutcome *why) {
    bool multiModule = set.moduleCount > 1;
    bool exists = PathExists(path);
    if (exists && !multiModule)
        return false;
    std::string previous;
    if (exists)
        ReadTextFile(path, previous);
    return WriteTextFile(
        path, ComposeBuildPointerText(projectName, projectFolder, multiModule ? &set : nullptr, previous), why);
}

} // namespace vantor
