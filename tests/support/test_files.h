// Whole files for Wine tests: written with the folders on the way, read back as bytes.
#pragma once
#include <string>

namespace vantor::test {

// Writes text to path (a full Windows path), creating the folders on the way; a test
// failure when the file cannot be made.
void PutFile(const std::string &path, const std::string &text);
// The file's bytes, or "<missing>" when it cannot be opened.
std::string GetFile(const std::string &path);
// How many files match a pattern such as "C:\\dir\\*.tmp".
int CountFiles(const std::string &pattern);

} // namespace vantor::test
