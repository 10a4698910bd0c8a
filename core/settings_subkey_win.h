// One subkey below the settings key, opened for reading and writing and created when
// absent. The user menus and the menu editor both keep their items this way.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace vantor {

class SettingsSubkey {
public:
    explicit SettingsSubkey(const std::string &path) {
        DWORD disposition = 0;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                            nullptr, &key_, &disposition) != ERROR_SUCCESS)
            key_ = nullptr;
        created_ = key_ && disposition == REG_CREATED_NEW_KEY;
    }
    ~SettingsSubkey() {
        if (key_)
            RegCloseKey(key_);
    }
    SettingsSubkey(const SettingsSubkey &) = delete;
    SettingsSubkey &operator=(const SettingsSubkey &) = delete;

    bool ok() const { return key_ != nullptr; }
    // True when this open made the subkey: callers write their defaults then.
    bool created() const { return created_; }

    bool ReadDword(const char *name, DWORD *value) const {
        if (!key_)
            return false;
        DWORD data = 0, size = sizeof data;
        if (RegQueryValueExA(key_, name, nullptr, nullptr, reinterpret_cast<BYTE *>(&data), &size) != ERROR_SUCCESS ||
            size != sizeof data)
            return false;
        *value = data;
        return true;
    }
    // A value larger than size bytes counts as missing.
    bool ReadString(const char *name, DWORD size, std::string *text) const {
        if (!key_)
            return false;
        std::vector<char> buffer(size, '\0');
        DWORD got = size;
        if (RegQueryValueExA(key_, name, nullptr, nullptr, reinterpret_cast<BYTE *>(buffer.data()), &got) !=
            ERROR_SUCCESS)
            return false;
        text->assign(buffer.data(), got <= size ? got : size);
        const std::size_t zero = text->find('\0');
        if (zero != std::string::npos)
            text->resize(zero);
        return true;
    }
    void WriteDword(const char *name, DWORD value) const {
        if (key_)
            RegSetValueExA(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&value), sizeof value);
    }
    // Stored without the terminating zero, as every reader expects.
    void WriteString(const char *name, const std::string &text) const {
        if (key_)
            RegSetValueExA(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(text.data()),
                           static_cast<DWORD>(text.size()));
    }

private:
    HKEY key_ = nullptr;
    bool created_ = false;
};

} // namespace vantor
