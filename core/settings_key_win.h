// The settings key in the current user's registry: the primitives both programs read
// and write it with.
#pragma once
#include <windows.h>

#include <string>

#include "core/settings.h"

namespace vantor {

// Each primitive opens the key (creating it when missing) and closes it again.
// Reads at most size bytes; returns the registry status.
LONG ReadSetting(const char* name, void* buffer, DWORD size);
// A missing value leaves *variable unchanged.
void ReadDwordSetting(const char* name, DWORD* variable);
// REG_SZ of length bytes, no terminating zero.
LONG WriteStringSetting(const char* name, const char* text, DWORD length);
LONG WriteDwordSetting(const char* name, const DWORD* variable);
// Removes a value; a missing one is no error.
LONG DeleteSetting(const char* name);

// Reads a string value into a zero-filled buffer of size bytes; empty when missing.
std::string ReadStringSetting(const char* name, DWORD size = 256);
// One of the nine folder values by index (FolderIndex).
std::string ReadFolderSetting(int index);

// SettingsStore over the key; name may name a subkey value ("Sub\\Value" is not supported: one key).
class RegistrySettingsStore final : public SettingsStore {
public:
    long Read(const char* name, void* buffer, std::uint32_t size, std::uint32_t* read) override;
    long Write(const char* name, std::uint32_t type, const void* data, std::uint32_t size) override;
};

} // namespace vantor
