// The project tree and list over a scratch root folder: filling, selection,
// the filter, deleting a file and deleting a project.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "host/editor_state.h"
#include "core/settings.h"
#include "host/tabs.h"
#include "project/project_list.h"
#include "project/project_tree.h"
#include "resources/resource_ids.h"
#include "tests/support/project_fixture.h"
#include "tests/support/scripted_prompter.h"

using namespace vantor;
using namespace vantor::test;

namespace {

class ProjectTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Demo.asm", "Demo.obj", "Demo.exe", "rsrc.rc", "Demo.inc", "make.bat", "Demo.def",
                                 "README"})
            fx.WriteFile(std::string("Projects\\Demo\\") + name, "x");
        fx.WriteFile("Pointers\\Demo.ptr", "Demo: " + fx.Path("Projects\\Demo\\"));
        fx.WriteFile("Pointers\\Alpha.ptr", "Alpha without a folder");
        fx.WriteFile("Pointers\\notes.txt", "not a project");
    }

    HTREEITEM Root() { return TreeView_GetRoot(ProjectTree()); }
    HTREEITEM Child(const std::string& text) {
        for (HTREEITEM item = TreeView_GetChild(ProjectTree(), Root()); item;
             item = TreeView_GetNextSibling(ProjectTree(), item))
            if (TreeItemText(ProjectTree(), item) == text)
                return item;
        return nullptr;
    }

    ProjectFixture fx;
};

const std::vector<std::string> kFiltered = {"Demo.asm", "Demo.def", "Demo.inc", "Demo.ptr", "make.bat", "rsrc.rc"};
const std::vector<std::string> kUnfiltered = {"Demo.asm", "Demo.def", "Demo.exe", "Demo.inc", "Demo.obj",
                                              "Demo.ptr", "make.bat", "rsrc.rc"};

} // namespace

TEST_F(ProjectTreeTest, StartUpFillsTreeAndSelectsTheStoredProject) {
    fx.WriteSettings("demo");
    ASSERT_TRUE(fx.CreateMain());
    HWND tree = ProjectTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(GetDlgCtrlID(tree), kProjectTreeId);
    EXPECT_EQ(GetDlgCtrlID(ProjectList()), kProjectListId);
    EXPECT_EQ(TreeItemText(tree, Root()), kProjectsRootText);
    EXPECT_EQ(TreeChildren(tree, Root()), (std::vector<std::string>{"Alpha", "Demo"}));
    ASSERT_NE(CurrentProjectItem(), nullptr);
    EXPECT_EQ(TreeView_GetSelection(tree), CurrentProjectItem());
    EXPECT_EQ(TreeItemText(tree, CurrentProjectItem()), "Demo");
    EXPECT_EQ(AppSettings().projectFolder, fx.Path("Projects\\Demo\\"));
    EXPECT_EQ(ListTexts(ProjectList()), kFiltered);
}

TEST_F(ProjectTreeTest, StoredNameWithoutPointerFileSelectsNothing) {
    fx.WriteSettings("Gone");
    ASSERT_TRUE(fx.CreateMain());
    EXPECT_EQ(CurrentProjectItem(), nullptr);
    EXPECT_EQ(TreeView_GetSelection(ProjectTree()), nullptr);
    EXPECT_EQ(ListView_GetItemCount(ProjectList()), 0);
}

TEST_F(ProjectTreeTest, SelectionFilterAndRefresh) {
    fx.WriteSettings("Demo", "", 0);
    ASSERT_TRUE(fx.CreateMain());
    EXPECT_EQ(ListTexts(ProjectList()), kUnfiltered);

    SendMessageA(fx.main, WM_COMMAND, 1091, 0); // on
    EXPECT_EQ(ListTexts(ProjectList()), kFiltered);

    // A file added outside the editor shows after command 7077.
    fx.WriteFile("Projects\\Demo\\Extra.asm", "x");
    SendMessageA(fx.main, WM_COMMAND, 7077, 0);
    EXPECT_EQ(ListTexts(ProjectList()).front(), "Demo.asm");
    EXPECT_EQ(ListTexts(ProjectList()).size(), kFiltered.size() + 1);

    // Alpha's header names no folder: the project is current, the list stays.
    TreeView_SelectItem(ProjectTree(), Child("Alpha"));
    EXPECT_EQ(AppSettings().projectName, "Alpha");
    EXPECT_EQ(ListTexts(ProjectList()).size(), kFiltered.size() + 1);

    // The root item is never left selected.
    TreeView_SelectItem(ProjectTree(), Root());
    EXPECT_EQ(TreeView_GetSelection(ProjectTree()), nullptr);
}

TEST_F(ProjectTreeTest, ListRightClickDeletesTheFileWhenConfirmed) {
    fx.WriteSettings("Demo");
    ASSERT_TRUE(fx.CreateMain());
    HWND list = ProjectList();
    struct Case {
        int answer;
        bool deleted;
    };
    for (Case c : {Case{IDNO, false}, Case{IDYES, true}}) {
        ScriptedPrompter prompts;
        prompts.AnswerMessage(c.answer);
        LVFINDINFOA find{};
        find.flags = LVFI_STRING;
        find.psz = "make.bat";
        int index = static_cast<int>(SendMessageA(list, LVM_FINDITEMA, -1, reinterpret_cast<LPARAM>(&find)));
        ASSERT_GE(index, 0);
        ListView_SetItemState(list, index, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
        NMHDR header{list, static_cast<UINT_PTR>(kProjectListId), static_cast<UINT>(NM_RCLICK)};
        OnProjectListNotify(fx.main, &header);
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text, "This will delete the seleted file\r\nDo you wish to continue?\r\n\r\n" +
                                             fx.Path("Projects\\Demo\\make.bat") + "\r\n(it goes to the Recycle Bin)");
        EXPECT_EQ(prompts.asked[0].caption, "make.bat");
        EXPECT_EQ(fx.Exists("Projects\\Demo\\make.bat"), !c.deleted);
        std::vector<std::string> texts = ListTexts(list);
        EXPECT_EQ(std::find(texts.begin(), texts.end(), "make.bat") != texts.end(), !c.deleted);
    }
}

namespace {

// Answers the "Delete Project" dialog from inside its modal loop.
int gDialogRadio = 0; // 0 cancel, else the radio button to check before OK
bool gDialogSeen = false;

void CALLBACK AnswerDeleteDialog(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = FindWindowA("#32770", "Delete Project");
    if (!dialog)
        return;
    KillTimer(nullptr, id);
    gDialogSeen = true;
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_DELPROJ_NAME_ONLY), BST_CHECKED);
    if (gDialogRadio == 0) {
        SendMessageA(dialog, WM_COMMAND, IDC_DELPROJ_CANCEL, 0);
        return;
    }
    CheckRadioButton(dialog, IDC_DELPROJ_COMPLETE, IDC_DELPROJ_NAME_ONLY, gDialogRadio);
    SendMessageA(dialog, WM_COMMAND, IDC_DELPROJ_OK, 0);
}

} // namespace

namespace {

// Wine's recycle bin is the desktop's trash folder; the test script puts it in the prefix.
std::string TrashFolder() {
    char data[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("XDG_DATA_HOME", data, sizeof data))
        return {};
    return std::string("Z:") + data + "\\Trash\\files\\";
}

bool InRecycleBin(const std::string& folder, const std::string& file) {
    std::string trash = TrashFolder();
    for (char& c : trash)
        if (c == '/')
            c = '\\';
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((trash + folder + "*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    bool has = false;
    do
        has = has || GetFileAttributesA((trash + found.cFileName + "\\" + file).c_str()) != INVALID_FILE_ATTRIBUTES;
    while (FindNextFileA(find, &found));
    FindClose(find);
    return has;
}

} // namespace

TEST_F(ProjectTreeTest, DeletingProjectsThroughTheDialog) {
    fx.WriteFile("Pointers\\Beta.ptr", "Beta: " + fx.Path("Projects\\Beta\\"));
    fx.WriteFile("Projects\\Beta\\Beta.asm", "x");
    fx.WriteFile("Projects\\Beta\\sub\\deep.inc", "x");
    fx.WriteFile("Pointers\\Gamma.ptr", "Gamma: " + fx.Path("Projects\\Gamma\\"));
    fx.WriteFile("Projects\\Gamma\\Gamma.asm", "x");
    fx.WriteSettings("Demo");
    ASSERT_TRUE(fx.CreateMain());

    struct Case {
        const char* project;
        int radio;              // 0 cancel
        std::vector<int> answers; // to the questions after the dialog
        bool itemRemoved, pointerDeleted, folderDeleted;
    };
    const Case cases[] = {
        {"Gamma", 0, {}, false, false, false},
        {"Gamma", IDC_DELPROJ_NAME_ONLY, {}, true, true, false},
        {"Beta", IDC_DELPROJ_COMPLETE, {IDNO}, false, false, false},
        {"Beta", IDC_DELPROJ_COMPLETE, {IDYES}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project + std::string(" radio ") + std::to_string(c.radio));
        gDialogRadio = c.radio;
        gDialogSeen = false;
        ScriptedPrompter prompts;
        for (int a : c.answers)
            prompts.AnswerMessage(a);
        UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerDeleteDialog);
        bool removed = DeleteProject(c.project);
        KillTimer(nullptr, timer);
        EXPECT_TRUE(gDialogSeen);
        EXPECT_EQ(removed, c.itemRemoved);
        std::string name = c.project;
        EXPECT_EQ(fx.Exists("Pointers\\" + name + ".ptr"), !c.pointerDeleted);
        EXPECT_EQ(fx.Exists("Projects\\" + name), !c.folderDeleted);
        ASSERT_EQ(prompts.asked.size(), c.answers.size());
        if (!c.answers.empty()) {
            EXPECT_EQ(prompts.asked[0].text, "Are you sure you want to delete the Project.\r\n\r\nThis folder and "
                                             "everything in it go to the Recycle Bin:\r\n" +
                                                 fx.Path("Projects\\" + name + "\\"));
        }
    }
    // The shell's own recycle bin got the folder, with its files.
    if (TrashFolder().empty())
        std::printf("XDG_DATA_HOME not set: the recycle bin is not looked into\n");
    else
        EXPECT_TRUE(InRecycleBin("Beta", "Beta.asm")) << "Beta not found in " << TrashFolder();
}

TEST_F(ProjectTreeTest, CompleteDeletesOutsideTheirOwnFolderAreRefused) {
    // "Victim." is read by Windows as "Victim", another project's folder.
    fx.WriteFile("Pointers\\Victim..ptr", "Victim.: " + fx.Path("Projects\\Victim.\\"));
    fx.WriteFile("Projects\\Victim\\Victim.asm", "x");
    // A pointer file that names a folder outside Projects.
    fx.WriteFile("Pointers\\Stray.ptr", "Stray: " + fx.Path("Keep\\"));
    fx.WriteFile("Keep\\precious.txt", "x");
    fx.WriteSettings("Demo");
    ASSERT_TRUE(fx.CreateMain());
    struct Case {
        const char *project, *folder, *message;
    };
    const Case cases[] = {
        {"Victim.", "Projects\\Victim.\\", "Windows reads this project's folder name as another folder's"},
        {"Stray", "Keep\\", "This folder is not inside the Projects folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project);
        gDialogRadio = IDC_DELPROJ_COMPLETE;
        ScriptedPrompter prompts;
        prompts.defaultButton = IDYES; // were any question asked, yes
        UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerDeleteDialog);
        EXPECT_FALSE(DeleteProject(c.project));
        KillTimer(nullptr, timer);
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text.find(c.message), 0u) << prompts.asked[0].text;
        EXPECT_NE(prompts.asked[0].text.find(fx.Path(c.folder)), std::string::npos) << prompts.asked[0].text;
        EXPECT_TRUE(fx.Exists("Pointers\\" + std::string(c.project) + ".ptr"));
    }
    EXPECT_TRUE(fx.Exists("Projects\\Victim\\Victim.asm"));
    EXPECT_TRUE(fx.Exists("Keep\\precious.txt"));
}

TEST_F(ProjectTreeTest, LongProjectNamesAreReadWhole) {
    const std::string longName(120, 'L');
    fx.WriteFile("Pointers\\" + longName + ".ptr", longName + ": " + fx.Path("Projects\\" + longName + "\\"));
    fx.WriteFile("Projects\\" + longName + "\\" + longName + ".asm", "x");
    fx.WriteSettings("Demo");
    ASSERT_TRUE(fx.CreateMain());
    HTREEITEM item = Child(longName);
    ASSERT_NE(item, nullptr);
    TreeView_SelectItem(ProjectTree(), item);
    PumpMessages();
    EXPECT_EQ(AppSettings().projectName, longName);
    std::vector<std::string> texts = ListTexts(ProjectList());
    EXPECT_NE(std::find(texts.begin(), texts.end(), longName + ".asm"), texts.end());
}

TEST_F(ProjectTreeTest, TreeRightClickRemovesTheCurrentProjectsName) {
    fx.WriteSettings("Demo");
    ASSERT_TRUE(fx.CreateMain());
    ShowWindow(fx.main, SW_SHOW);
    SetWindowPos(fx.main, HWND_TOP, 0, 0, 725, 537, SWP_SHOWWINDOW);
    PumpMessages();
    HTREEITEM demo = Child("Demo");
    ASSERT_NE(demo, nullptr);
    RECT rect{};
    ASSERT_TRUE(TreeView_GetItemRect(ProjectTree(), demo, &rect, TRUE));
    POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(ProjectTree(), &point);
    SetCursorPos(point.x, point.y);

    ScriptedPrompter prompts;
    prompts.AnswerMessage(IDYES);
    gDialogRadio = IDC_DELPROJ_NAME_ONLY;
    gDialogSeen = false;
    UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerDeleteDialog);
    NMHDR header{ProjectTree(), static_cast<UINT_PTR>(kProjectTreeId), static_cast<UINT>(NM_RCLICK)};
    OnProjectTreeNotify(fx.main, &header);
    KillTimer(nullptr, timer);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].caption, "Demo");
    EXPECT_TRUE(gDialogSeen);
    EXPECT_EQ(Child("Demo"), nullptr);
    EXPECT_FALSE(fx.Exists("Pointers\\Demo.ptr"));
    EXPECT_TRUE(fx.Exists("Projects\\Demo\\Demo.asm"));
    EXPECT_NE(AppSettings().projectName, "Demo");
}

TEST_F(ProjectTreeTest, ListClickOpensTheFileFromItsFolder) {
    fx.WriteFile("Projects\\Demo\\Demo.asm", "    nop\r\n");
    fx.WriteSettings("Demo");
    ASSERT_TRUE(fx.CreateMain());
    HWND list = ProjectList();
    struct Case {
        const char* item;
        std::string path;
    };
    const Case cases[] = {
        {"Demo.asm", fx.Path("Projects\\Demo\\Demo.asm")},
        {"Demo.ptr", fx.Path("Pointers\\Demo.ptr")}, // the pointer file lives in "Pointers\"
    };
    for (const Case& c : cases) {
        LVFINDINFOA find{};
        find.flags = LVFI_STRING;
        find.psz = c.item;
        int index = static_cast<int>(SendMessageA(list, LVM_FINDITEMA, -1, reinterpret_cast<LPARAM>(&find)));
        ASSERT_GE(index, 0) << c.item;
        ListView_SetItemState(list, index, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
        NMHDR header{list, static_cast<UINT_PTR>(kProjectListId), static_cast<UINT>(NM_CLICK)};
        SendMessageA(fx.main, WM_NOTIFY, kProjectListId, reinterpret_cast<LPARAM>(&header));
        PumpMessages();
        EXPECT_EQ(Editor().docPath, c.path);
        EXPECT_EQ(Editor().docTitle, c.item);
        EXPECT_EQ(TabText(CurrentTab()), c.item);
        char text[512] = {};
        GetWindowTextA(CurrentEdit(), text, sizeof text);
        std::string file = fx.ReadFile(c.path.substr(fx.root.size()));
        for (std::size_t at = file.find("\r\n"); at != std::string::npos; at = file.find("\r\n", at + 1))
            file.erase(at + 1, 1); // the control keeps a line break as one CR
        EXPECT_EQ(std::string(text), file);
    }
}
