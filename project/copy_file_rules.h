// The copy-file dialog's choices as plain data: which output types are offered,
// which one the user picked, and the file that is copied.
#pragma once
#include <array>
#include <string>

#include "project/project_scan.h"

namespace vantor {

inline constexpr char kNoItemSelected[] = "No item was selected.";
inline constexpr char kSelectOnlyOne[] = "Only select one item.";

// The four boxes of dialog 4808 in order: .dll, .lib, .inc, .exe.
inline constexpr int kCopyTypeCount = 4;
inline constexpr std::array<const char *, kCopyTypeCount> kCopyExtensions = {"dll", "lib", "inc", "exe"};

// Which boxes are offered (checked) and which are disabled, from the scan.
std::array<bool, kCopyTypeCount> OfferedCopyTypes(const OutputCounts &counts);

enum class CopyPick { None, Several, One };
struct CopyChoice {
    CopyPick pick = CopyPick::None;
    int index = -1; // the one checked box (One only)
};
CopyChoice ChooseCopyType(const std::array<bool, kCopyTypeCount> &checked);

// The document's folder followed by the project name: "C:\P\Demo\x.asm", "Demo" -> "C:\P\Demo\Demo".
std::string CopyBasePath(const std::string &documentPath, const std::string &projectName);
// base + "." + the type's extension.
std::string CopySourcePath(const std::string &basePath, int index);

} // namespace vantor
