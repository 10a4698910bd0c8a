// Crash recovery end to end: a child process of this test starts the editor, edits a
// document and dies of an exception raised in the main window; the editor started
// again here offers the document back and restores it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "host/editor_state.h"
#include "app/recovery.h"
#include "app/recovery_win.h"
#include "app/startup.h"
#include "host/tabs.h"
#include "documents/documents.h"
#include "core/edit_stream_win.h"
#include "resources/command_ids.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/settings_key.h"
#include "tests/support/test_files.h"

using namespace vantor;
using namespace vantor::test;

namespace {

constexpr char kChildVariable[] = "VANTOR_RECOVERY_CHILD";
const std::string kOnDisk = "start:\r\nend start\r\n";

std::string ChildRoot() {
    char root[MAX_PATH] = {};
    return GetEnvironmentVariableA(kChildVariable, root, sizeof root) ? root : "";
}

void StoreRoot(const std::string &root) {
    DeleteSettingsKey();
    SetValue("[Default Root Dir]", REG_SZ, root.c_str(), static_cast<DWORD>(root.size()));
}

int CountRecoveryFiles(const std::string &root) {
    return vantor::test::CountFiles(root + kRecoveryFolder + "*" + kRecoveryExtension);
}

} // namespace

TEST(Recovery, CrashChild) {
    const std::string root = ChildRoot();
    if (root.empty())
        GTEST_SKIP() << "runs only as the child of CrashWritesModifiedTabsAndTheRestartRestoresThem";
    ScriptedPrompter prompts; // nothing in the child may wait for a real message box
    ASSERT_NE(LoadLibraryA("CodeEdit44.dll"), nullptr);
    ApplyCommandLine(("\"" + root + "Vantor.exe\" ").c_str());
    HWND main = StartEditorWindow(GetModuleHandleA(nullptr));
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(OpenNamedDocument(root + "demo.asm"));
    SendMessageA(CurrentEdit(), EM_SETSEL, 0, 0);
    SendMessageA(CurrentEdit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("; unsaved\r"));
    SendMessageA(main, WM_COMMAND, IDM_TEST_CRASH, 0);
    ADD_FAILURE() << "the crash command returned";
    ExitProcess(3);
}

TEST(Recovery, CrashWritesModifiedTabsAndTheRestartRestoresThem) {
    if (!ChildRoot().empty())
        GTEST_SKIP() << "the child runs only the crash";
    const std::string root = ScratchFolder("recovery");
    const std::string demo = root + "demo.asm";
    {
        HANDLE h = CreateFileA(demo.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD wrote = 0;
        WriteFile(h, kOnDisk.data(), static_cast<DWORD>(kOnDisk.size()), &wrote, nullptr);
        CloseHandle(h);
    }
    StoreRoot(root);

    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string command = "\"" + std::string(self) + "\" --gtest_filter=Recovery.CrashChild";
    SetEnvironmentVariableA(kChildVariable, root.c_str());
    SetEnvironmentVariableA("VANTOR_CRASH_COMMAND", "1");
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    BOOL started = CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableA(kChildVariable, nullptr);
    SetEnvironmentVariableA("VANTOR_CRASH_COMMAND", nullptr);
    ASSERT_TRUE(started);
    ASSERT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    EXPECT_NE(code, 0u) << "the child ended normally";
    EXPECT_NE(code, 3u) << "the crash command did not crash";
    ASSERT_EQ(CountRecoveryFiles(root), 1) << "the dying editor wrote its modified tab";

    // The next start.
    ScriptedPrompter prompts;
    prompts.AnswerMessage(IDYES);
    ASSERT_NE(LoadLibraryA("CodeEdit44.dll"), nullptr);
    ApplyCommandLine(("\"" + root + "Vantor.exe\" ").c_str());
    HWND main = StartEditorWindow(GetModuleHandleA(nullptr));
    ASSERT_NE(main, nullptr);
    ASSERT_FALSE(prompts.asked.empty());
    EXPECT_EQ(prompts.asked[0].text, "Vantor closed unexpectedly. Restore 1 unsaved documents?");
    int tab = -1;
    for (int i = 1; i < TabCount(); ++i)
        if (TabPath(i) == demo)
            tab = i;
    ASSERT_GT(tab, 0) << "a tab holds the document's own path";
    EXPECT_EQ(TabText(tab), "demo.asm");
    EXPECT_TRUE(IsTabModified(tab));
    EXPECT_EQ(StreamTextOut(TabEdit(tab)), "; unsaved\r\n" + kOnDisk);
    EXPECT_EQ(CountRecoveryFiles(root), 0) << "the folder is cleared once restored";

    // Saved, the file gets the recovered text; a clean close leaves nothing to recover.
    SelectTabAt(tab);
    Editor().docPath = demo;
    EXPECT_TRUE(SaveCurrentDocument());
    DestroyWindow(main);
    EXPECT_EQ(CountRecoveryFiles(root), 0);
    DeleteSettingsKey();
}

TEST(Recovery, AnExceptionThrownInACommandStopsOnlyThatCommand) {
    if (!ChildRoot().empty())
        GTEST_SKIP() << "the child runs only the crash";
    const std::string root = ScratchFolder("barrier");
    StoreRoot(root);
    ScriptedPrompter prompts;
    prompts.defaultButton = IDOK;
    ASSERT_NE(LoadLibraryA("CodeEdit44.dll"), nullptr);
    ApplyCommandLine(("\"" + root + "Vantor.exe\" ").c_str());
    HWND main = StartEditorWindow(GetModuleHandleA(nullptr));
    ASSERT_NE(main, nullptr);
    SetEnvironmentVariableA("VANTOR_CRASH_COMMAND", "1");
    SendMessageA(main, WM_COMMAND, IDM_TEST_THROW, 0);
    SetEnvironmentVariableA("VANTOR_CRASH_COMMAND", nullptr);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text.find("An internal error stopped the last command"), 0u) << prompts.asked[0].text;
    EXPECT_NE(prompts.asked[0].text.find("test command"), std::string::npos);
    // The editor goes on: another command still works.
    EXPECT_TRUE(IsWindow(main));
    SendMessageA(main, WM_COMMAND, IDM_FILE_NEW, 0);
    EXPECT_EQ(TabCount(), 3);
    // Without the switch the commands do nothing.
    SendMessageA(main, WM_COMMAND, IDM_TEST_THROW, 0);
    EXPECT_EQ(prompts.asked.size(), 1u);
    DestroyWindow(main);
    DeleteSettingsKey();
}
