// The settings key's primitives: each opens the key (creating it when missing), does one
// read or write and closes it. Kept apart from the editor's load and save so that Setup,
// which writes the folder values, links only this.
#include "core/settings_key_win.h"

#include "core/strings.h"

namespace vantor {
namespace {

// Holds the open key for the length of one call. Each function makes one on the stack, so the key
// is closed on every return path, early ones included.
class RegKey {
public:
    RegKey() {
        // Asks for read and write access together, so even a plain read fails for a user who may
        // not write the key.
        if (RegCreateKeyExA(HKEY_CURRENT_USER, kRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_READ | KEY_WRITE, nullptr, &key_, nullptr) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~RegKey() {
        if (key_)
            RegCloseKey(key_);
    }
    // A copy would hold the same handle, and the second destructor would close it again.
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

LONG ReadRaw(const char* name, void* buffer, DWORD size, DWORD* read) {
    RegKey key;
    // The reason the key did not open is not kept; callers see access denied for each such
    // failure.
    if (!key.get())
        return ERROR_ACCESS_DENIED;
    // Goes in as the buffer's capacity and comes back as the value's length.
    DWORD got = size;
    LONG status = RegQueryValueExA(key.get(), name, nullptr, nullptr, static_cast<BYTE*>(buffer), &got);
    // When the buffer is too small, got holds the size needed, not bytes delivered, so a failure
    // reports 0.
    if (read)
        *read = status == ERROR_SUCCESS ? got : 0;
    return status;
}

LONG WriteRaw(const char* name, DWORD type, const void* data, DWORD size) {
    RegKey key;
    if (!key.get())
        return ERROR_ACCESS_DENIED;
    return RegSetValueExA(key.get(), name, 0, type, static_cast<const BYTE*>(data), size);
}

} // namespace

LONG ReadSetting(const char* name, void* buffer, DWORD size) { return ReadRaw(name, buffer, size, nullptr); }

void ReadDwordSetting(const char* name, DWORD* variable) {
    DWORD value = 0, got = 0;
    // Follows the same rule as ReadStoreDword: a value that is not exactly four bytes leaves the
    // variable alone.
    if (ReadRaw(name, &value, sizeof value, &got) == ERROR_SUCCESS && got == sizeof value)
        *variable = value;
}

LONG WriteStringSetting(const char* name, const char* text, DWORD length) {
    return WriteRaw(name, REG_SZ, text, length);
}

LONG WriteDwordSetting(const char* name, const DWORD* variable) {
    return WriteRaw(name, REG_DWORD, variable, sizeof *variable);
}

LONG DeleteSetting(const char* name) {
    RegKey key;
    if (!key.get())
        return ERROR_ACCESS_DENIED;
    LONG status = RegDeleteValueA(key.get(), name);
    // Deleting is repeatable: a value already gone counts as success, while other errors still
    // reach the caller.
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

std::string ReadStringSetting(const char* name, DWORD size) {
    // Goes through the store so that length and terminating zero are handled by ReadStoreString
    // alone. The store has no state, so a temporary one will do.
    RegistrySettingsStore store;
    return ReadStoreString(store, name, size);
}

std::string ReadFolderSetting(int index) {
    // The index goes straight into the name table, so -1 or 9 must stop here; both give an empty
    // string, like a missing folder.
    if (index < 0 || index >= kFolderCount)
        return {};
    return ReadStringSetting(kFolderValueNames[index], 256);
}

long RegistrySettingsStore::Read(const char* name, void* buffer, std::uint32_t size, std::uint32_t* read) {
    // DWORD and std::uint32_t are distinct types on Windows, so the count passes through a local.
    // The status needs no translation, as the store's codes are the registry's own numbers.
    DWORD got = 0;
    LONG status = ReadRaw(name, buffer, size, &got);
    if (read)
        *read = got;
    return status;
}

long RegistrySettingsStore::Write(const char* name, std::uint32_t type, const void* data, std::uint32_t size) {
    // The kType constants equal the registry's type numbers and go through unchanged.
    return WriteRaw(name, type, data, size);
}

} // namespace vantor
