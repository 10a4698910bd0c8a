/*
 * Works out which paths an include line may mean, by string rules alone and without looking at the
 * disk. IncludeCandidates treats the written path as a drive path, a rooted path or a relative
 * one, and builds each candidate with JoinPath. AddUnique then drops repeats by comparing PathKey
 * values, so the order of adding is the search order. The caller has to test which candidate
 * exists.
 */
#include "code_intelligence/include_paths.h"

#include "code_intelligence/asm_declarations.h"

namespace vantor {
namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool HasDrive(const std::string &p) {
    return p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

std::string FileNameOf(const std::string &p) {
    // The colon counts as a break, so "C:a.inc" gives "a.inc".
    std::size_t at = p.find_last_of("\\/:");
    return at == std::string::npos ? p : p.substr(at + 1);
}

std::string WithSeparator(std::string folder) {
    if (!folder.empty() && !IsSeparator(folder.back()))
        folder += '\\';
    return folder;
}

void AddUnique(std::vector<std::string> &list, const std::string &path) {
    if (path.empty())
        return;
    std::string key = PathKey(path);
    // The first spelling stays: after "C:\Inc\A.inc", "c:/inc/a.inc" is not added.
    for (const std::string &p : list)
        if (PathKey(p) == key)
            return;
    list.push_back(path);
}

} // namespace

std::string IncludeFolderOf(const std::string &path) {
    std::size_t at = path.find_last_of("\\/");
    // Without a separator a drive is still kept: "C:a.inc" gives "C:".
    if (at == std::string::npos)
        return HasDrive(path) ? path.substr(0, 2) : std::string();
    return path.substr(0, at + 1);
}

std::string JoinPath(const std::string &folder, const std::string &name) {
    // A name with a drive or a leading separator is complete in itself and replaces the folder.
    std::string whole = HasDrive(name) || (!name.empty() && IsSeparator(name[0])) ? name : WithSeparator(folder) + name;
    // Fold the steps; the drive or leading separators stay.
    std::size_t rootLength = 0;
    if (HasDrive(whole))
        rootLength = 2;
    while (rootLength < whole.size() && IsSeparator(whole[rootLength]))
        ++rootLength;
    std::vector<std::string> parts;
    std::string part;
    // Runs one step past the end so that the last part is stored too. Empty parts are dropped,
    // which folds doubled separators and removes a trailing one.
    for (std::size_t i = rootLength; i <= whole.size(); ++i) {
        if (i == whole.size() || IsSeparator(whole[i])) {
            // A step up cannot leave a root: "C:\a\..\..\b.inc" becomes "C:\b.inc". In a relative
            // path the steps that cannot be folded stay, as in "..\..\b.inc".
            if (part == "..") {
                if (!parts.empty() && parts.back() != "..")
                    parts.pop_back();
                else if (rootLength == 0)
                    parts.push_back(part);
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            part.clear();
        } else {
            part += whole[i];
        }
    }
    std::string out = whole.substr(0, rootLength);
    for (char &c : out)
        if (c == '/')
            c = '\\';
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += '\\';
        out += parts[i];
    }
    return out;
}

std::string PathKey(const std::string &path) {
    // The empty folder makes JoinPath fold the steps only. A relative path stays relative, so it
    // does not match the full path of the same file.
    std::string key = LowerName(JoinPath("", path));
    return key;
}

std::vector<std::string> IncludeCandidates(const std::string &written, const std::string &includingFolder,
                                           const IncludeFolders &folders) {
    std::vector<std::string> out;
    if (written.empty())
        return out;
    const bool drive = HasDrive(written);
    const bool rooted = !drive && IsSeparator(written[0]);
    if (drive) {
        AddUnique(out, JoinPath("", written));
    } else if (rooted) {
        // From "D:\src\", "\masm32\a.inc" becomes "D:\masm32\a.inc". The document's drive is the
        // second choice; with neither, the path stays without a drive.
        std::string base = HasDrive(includingFolder) ? includingFolder.substr(0, 2)
                           : HasDrive(folders.document) ? folders.document.substr(0, 2)
                                                        : std::string();
        AddUnique(out, JoinPath("", base + written));
    } else {
        // This order decides which of several files with the same name wins. Empty folders are
        // skipped, as joining one would leave a bare relative path.
        for (const std::string *folder :
             {&includingFolder, &folders.document, &folders.project, &folders.defaultInc, &folders.masmInclude})
            if (!folder->empty())
                AddUnique(out, JoinPath(*folder, written));
        return out;
    }
    const std::string name = FileNameOf(written);
    // "C:\masm32\include\windows.inc" is thus also tried as "windows.inc" in both folders. The
    // name is empty when the written path ends in a separator.
    for (const std::string *folder : {&folders.defaultInc, &folders.masmInclude})
        if (!folder->empty() && !name.empty())
            AddUnique(out, JoinPath(*folder, name));
    return out;
}

std::string MasmIncludeFolder(const std::string &masmFolder) {
    if (masmFolder.empty())
        return {};
    std::string folder = WithSeparator(masmFolder);
    std::string lower = LowerName(folder);
    // "C:\masm32\Bin" first gains its separator, then loses "Bin\" and becomes
    // "C:\masm32\include\". The comparison uses the lower-case copy, the cut the original, so the
    // user's spelling stays.
    if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, "bin\\") == 0)
        folder.resize(folder.size() - 4);
    return folder + "include\\";
}

} // namespace vantor
