#include "tests/support/project_fixture.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shellapi.h>

#include <fstream>
#include <sstream>

#include "host/editor_state.h"
#include "app/main_window.h"
#include "core/strings.h"
#include "tests/support/settings_key.h"

namespace vantor::test {
namespace {

void MakeFolders(const std::string& path) {
    for (std::size_t slash = path.find('\\', 3); slash != std::string::npos; slash = path.find('\\', slash + 1))
        CreateDirectoryA(path.substr(0, slash).c_str(), nullptr);
}

void SetString(HKEY key, const char* name, const std::string& value) {
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.data()), static_cast<DWORD>(value.size()));
}

void SetDword(HKEY key, const char* name, DWORD value) {
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

} // namespace


ProjectFixture::ProjectFixture() {
    DeleteSettingsKey();
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    char unique[MAX_PATH] = {};
    GetTempFileNameA(temp, "vnt", 0, unique);
    DeleteFileA(unique);
    root = std::string(unique) + "\\";
    CreateDirectoryA(unique, nullptr);
    CreateDirectoryA((root + "Pointers").c_str(), nullptr);
    CreateDirectoryA((root + "Projects").c_str(), nullptr);
    Editor().programFolder = root;
}

ProjectFixture::~ProjectFixture() {
    if (main && IsWindow(main))
        DestroyWindow(main);
    PumpMessages();
    std::string from = root.substr(0, root.size() - 1);
    from.push_back('\0');
    SHFILEOPSTRUCTA op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
    SHFileOperationA(&op);
    DeleteSettingsKey();
}

void ProjectFixture::WriteSettings(const std::string& projectName, const std::string& binFolder, DWORD filterOn,
                                   DWORD closeOn) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    SetString(key, "[Default Root Dir]", root);
    if (!binFolder.empty())
        SetString(key, "[Default Bin Dir.]", binFolder);
    SetString(key, "szProject Name", projectName);
    SetDword(key, "Pref Filter On", filterOn);
    SetDword(key, "Pref Close On", closeOn);
    RegCloseKey(key);
}

bool ProjectFixture::CreateMain() {
    static HMODULE codeEdit = LoadLibraryA("CodeEdit44.dll");
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    Editor().instance = instance;
    if (!codeEdit) {
        ADD_FAILURE() << "CodeEdit44.dll did not load: " << GetLastError();
        return false;
    }
    if (!RegisterEditorClasses(instance)) {
        ADD_FAILURE() << "classes did not register: " << GetLastError();
        return false;
    }
    main = CreateMainWindow(instance);
    if (!main)
        ADD_FAILURE() << "main window not created: " << GetLastError();
    PumpMessages();
    return main != nullptr;
}

void ProjectFixture::WriteFile(const std::string& relative, const std::string& text) const {
    MakeFolders(root + relative);
    std::ofstream out(root + relative, std::ios::binary);
    out << text;
}

std::string ProjectFixture::ReadFile(const std::string& relative) const {
    std::ifstream in(root + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ProjectFixture::Exists(const std::string& relative) const {
    return GetFileAttributesA((root + relative).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

std::string TreeItemText(HWND tree, HTREEITEM item) {
    char text[128] = {};
    TVITEMA tvi{};
    tvi.mask = TVIF_TEXT;
    tvi.hItem = item;
    tvi.pszText = text;
    tvi.cchTextMax = sizeof text;
    TreeView_GetItem(tree, &tvi);
    return text;
}

std::vector<std::string> TreeChildren(HWND tree, HTREEITEM parent) {
    std::vector<std::string> texts;
    for (HTREEITEM item = TreeView_GetChild(tree, parent); item; item = TreeView_GetNextSibling(tree, item))
        texts.push_back(TreeItemText(tree, item));
    return texts;
}

std::vector<std::string> ListTexts(HWND list) {
    std::vector<std::string> texts;
    int count = ListView_GetItemCount(list);
    for (int i = 0; i < count; ++i) {
        char text[128] = {};
        ListView_GetItemText(list, i, 0, text, sizeof text);
        texts.push_back(text);
    }
    return texts;
}

} // namespace vantor::test
