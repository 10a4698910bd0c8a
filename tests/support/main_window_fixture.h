// The real main window in-process with a clean settings key, scripted prompts,
// a status bar to read and a scratch folder for files.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "host/editor_state.h"
#include "app/main_window.h"
#include "host/tabs.h"
#include "tests/support/scripted_prompter.h"

namespace vantor::test {

inline void DeleteKeyTree(HKEY parent, const std::string &name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, name.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    char sub[256];
    for (;;) {
        DWORD size = sizeof sub;
        if (RegEnumKeyExA(key, 0, sub, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        DeleteKeyTree(key, sub);
    }
    RegCloseKey(key);
    RegDeleteKeyA(parent, name.c_str());
}

inline void DeleteFolderTree(const std::string &folder) {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = data.cFileName;
            if (name == "." || name == "..")
                continue;
            std::string path = folder + name;
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                DeleteFolderTree(path + "\\");
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(find, &data));
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}

inline std::string ReadFileBytes(const std::string &path) {
    HANDLE h =
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return "<missing>";
    std::string bytes(GetFileSize(h, nullptr), '\0');
    DWORD got = 0;
    if (!bytes.empty())
        ReadFile(h, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(h);
    bytes.resize(got);
    return bytes;
}

inline bool FileExists(const std::string &path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline std::string WindowText(HWND hwnd) {
    char buffer[512] = {};
    GetWindowTextA(hwnd, buffer, sizeof buffer);
    return buffer;
}

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        DeleteKeyTree(HKEY_CURRENT_USER, "Software\\Brenk Software\\Vantor V5");
        lib = LoadLibraryA("CodeEdit44.dll");
        ASSERT_NE(lib, nullptr);
        HINSTANCE instance = GetModuleHandleA(nullptr);
        ASSERT_TRUE(RegisterEditorClasses(instance));
        hwnd = CreateMainWindow(instance);
        ASSERT_NE(hwnd, nullptr);
        status = FindWindowExA(hwnd, nullptr, STATUSCLASSNAMEA, nullptr);
        if (!status) {
            status = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD, 0, 0, 0, 0, hwnd, nullptr, instance, nullptr);
            int parts[] = {100, 200, 300, 400, 500, 600, -1};
            SendMessageA(status, SB_SETPARTS, 7, reinterpret_cast<LPARAM>(parts));
        }
        char temp[MAX_PATH] = {};
        GetTempPathA(sizeof temp, temp);
        folder = std::string(temp) + "vantor_files_" + std::to_string(GetCurrentProcessId()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "\\";
        DeleteFolderTree(folder);
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    }

    void TearDown() override {
        if (hwnd)
            DestroyWindow(hwnd);
        DeleteFolderTree(folder);
        DeleteKeyTree(HKEY_CURRENT_USER, "Software\\Brenk Software\\Vantor V5");
        if (lib)
            FreeLibrary(lib);
    }

    std::string Write(const std::string &name, const std::string &bytes) {
        std::string path = folder + name;
        HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD wrote = 0;
        if (!bytes.empty())
            WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr);
        CloseHandle(h);
        return path;
    }

    std::string StatusText(int part) {
        char buffer[256] = {};
        SendMessageA(status, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }

    void Command(int id) { SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    HMODULE lib = nullptr;
    HWND hwnd = nullptr;
    HWND status = nullptr;
    std::string folder;
    ScriptedPrompter prompts;
};

} // namespace vantor::test
