// Test helpers for the editor's registry key.
#pragma once
#include <windows.h>

#include <string>

namespace vantor::test {

// Deletes HKCU\Software\Brenk Software\Vantor V5 with all its subkeys.
void DeleteSettingsKey();
// Raw access to one value of the key (no create): false when missing.
bool QueryValue(const char* name, DWORD* type, std::string* bytes);
void SetValue(const char* name, DWORD type, const void* data, DWORD size);
// The folder of the running test program, with trailing backslash.
std::string ModuleFolder();
// A folder of that name under the temporary folder (created), with trailing backslash.
std::string ScratchFolder(const std::string& name);

} // namespace vantor::test
