// Writing the numbered backup copies of a source.
#pragma once
#include <windows.h>

#include <string>

namespace vantor {

enum class BackupResult { Written, AlreadySaved, GivenUp };

// Writes bytes as the next copy of sourcePath (title and ext name it) in its
// "BackUp\" folder, stamped with lastWrite, the source's last-write time.
BackupResult WriteBackup(const std::string &sourcePath, const std::string &title, const std::string &ext,
                         const std::string &bytes, const FILETIME &lastWrite);

} // namespace vantor
