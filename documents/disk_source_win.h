// The disk as Find in Files reads it: folders listed with FindFirstFile, files read
// whole, with the system's words for what went wrong.
#pragma once
#include <windows.h>

#include <string>

#include "search/file_search.h"

namespace vantor {

// The system's message for a Win32 error code, without the trailing line break.
std::string SystemErrorText(DWORD error);

class DiskFileSource final : public FileSource {
public:
    bool List(const std::string &folder, std::vector<FolderEntry> &entries, std::string &reason) override;
    bool Read(const std::string &path, std::string &bytes, std::string &reason) override;
};

} // namespace vantor
