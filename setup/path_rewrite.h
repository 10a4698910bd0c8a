// Setup's rewriting of the absolute paths in the editor's files: include and
// includelib statements of sources, pointer-file header lines and saved builds,
// and the editor's rebuild batch. Plain text in, plain text out; every search
// ignores case.
#pragma once
#include <functional>
#include <set>
#include <string>

namespace vantor {

// Remove: system paths go, the editor's own files point into the root folder.
// Add: system statements get the MASM32 folder, the editor's own files the root folder.
enum class PathOption { Remove, Add };

// Both end with a backslash.
struct SetupFolders {
    std::string root; // R: the editor's root folder
    std::string masm; // M: the MASM32 folder
};

enum class SourceKind { None, Assembler, Resource };

// Which files of a project folder are rewritten: .asm, .inc, .rc*, .qa* (by the first
// three characters after the last dot); names that begin with a dot are never taken.
SourceKind SourceKindOf(const std::string &fileName);

// True for a file name that lies beside the source being rewritten: the project's own file,
// which a statement without a path must go on naming.
using OwnFileTest = std::function<bool(const std::string &fileName)>;

// Rewrites the include and includelib statements (#include in resource scripts) that stand
// as code before the first data directive (or, without one, the first ".code"). Comments,
// COMMENT blocks, strings and relative paths are never changed, and a second run with the
// same folders and option changes nothing.
std::string RewriteSourceText(const std::string &text, SourceKind kind, PathOption option, const SetupFolders &folders,
                              const OwnFileTest &ownFile = {});

// Case-insensitive set of the names found directly in Programs\, Projects\ and Addins\.
struct NoCaseLess {
    bool operator()(const std::string &a, const std::string &b) const;
};
using FolderNameList = std::set<std::string, NoCaseLess>;

// Rewrites a pointer file: the root part of the header line's folder (only when the
// project's folder is in names) and the MASM32 folder in the saved build's R1, A1, L1.
std::string RewritePointerText(const std::string &text, const std::string &fileName, const FolderNameList &names,
                               const SetupFolders &folders);

// The editor's rebuild batch for a root folder given without its drive.
std::string RebuildBatchText(const std::string &rootWithoutDrive, const std::string &masmFolder);

} // namespace vantor
