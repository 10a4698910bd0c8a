// The real tool libraries in the editor: the resource editor on a project's script, the
// control builder's surface and palette, and the step-by-step wizard driven step by step.
#include "tests/app/editor_fixture.h"

#include "tool_libraries/tool_libraries.h"
#include "resources/command_ids.h"
#include "tests/support/clipboard.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/test_files.h"
#include "tools/stepwise/stepwise_ids.h"

using namespace vantor;
using namespace vantor::test;

namespace {

std::string Text(HWND hwnd) {
    int length = GetWindowTextLengthA(hwnd);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(hwnd, &text[0], length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Presses a button of a tool window the way a click reaches its parent.
void Press(HWND parent, const char* text) {
    HWND button = FindWindowExA(parent, nullptr, "BUTTON", text);
    ASSERT_NE(button, nullptr) << text;
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Answers the next message box of a tool (found by its caption) with a button, from a timer
// that runs inside the box's own message loop.
struct BoxAnswer {
    std::string caption;
    int button = IDOK;
    std::string text; // what the box said
    bool seen = false;
    int ticks = 0;
};
BoxAnswer* gBox = nullptr;

void CALLBACK AnswerBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = FindWindowA("#32770", gBox->caption.c_str());
    if (!box) {
        if (++gBox->ticks > 100)
            KillTimer(nullptr, timer);
        return;
    }
    KillTimer(nullptr, timer);
    gBox->seen = true;
    char text[512] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    gBox->text = text;
    SendMessageA(box, WM_COMMAND, MAKEWPARAM(gBox->button, BN_CLICKED), 0);
}

// Runs action; a message box it shows is answered with button. Returns what was asked
// ("" when nothing was).
template <typename Action>
std::string Answering(const char* caption, int button, Action action) {
    BoxAnswer answer;
    answer.caption = caption;
    answer.button = button;
    gBox = &answer;
    UINT_PTR timer = SetTimer(nullptr, 0, 30, AnswerBox);
    action();
    KillTimer(nullptr, timer);
    gBox = nullptr;
    return answer.seen ? answer.text : std::string();
}

class ToolDlls : public EditorWindowTest {
protected:
    void SetUp() override {
        ToolLibraryFiles() = ToolLibraryNames();
        EditorWindowTest::SetUp();
        char temp[MAX_PATH] = {};
        GetTempPathA(sizeof temp, temp);
        folder_ = std::string(temp) + "vantor_tool_dlls_" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(folder_.c_str(), nullptr);
    }
    void TearDown() override {
        EditorWindowTest::TearDown();
        FreeToolLibraries();
        for (const char* name : {"Demo.rc", "Demo.cfd", "Demo\\Demo.rc", "Demo\\Demo.asm"})
            DeleteFileA((folder_ + name).c_str());
        RemoveDirectoryA((folder_ + "Demo").c_str());
        RemoveDirectoryA(folder_.c_str());
    }
    std::string folder_;
};

constexpr char kScript[] =
    "#include <windows.h>\r\n"
    "MainMenu MENU\r\n"
    "BEGIN\r\n"
    "    MENUITEM \"E&xit\", 1001\r\n"
    "END\r\n"
    "\r\n"
    "IDD_ABOUT DIALOGEX 0, 0, 100, 50\r\n"
    "CAPTION \"About\"\r\n"
    "BEGIN\r\n"
    "    DEFPUSHBUTTON \"OK\", IDOK, 25, 30, 50, 14\r\n"
    "END\r\n";

TEST_F(ToolDlls, ResCraftListsAndEditsTheProjectScript) {
    PutFile(folder_ + "Demo.rc", kScript);
    AppSettings().projectName = "Demo";
    AppSettings().projectFolder = folder_;
    Command(IDM_TOOLS_OPEN_RES_EDITOR);
    HWND main = ToolMainWindow('R');
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(GetParent(main), TabEdit(CurrentTab()));
    HWND list = FindWindowExA(main, nullptr, "LISTBOX", nullptr);
    HWND text = FindWindowExA(main, nullptr, "EDIT", nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Text(text), kScript);
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);
    char item[64] = {};
    SendMessageA(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(item, "DIALOGEX  IDD_ABOUT  (7)");

    // Choosing a resource selects its lines.
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    SendMessageA(main, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    DWORD start = 0, end = 0;
    SendMessageA(text, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::string script = kScript;
    EXPECT_EQ(start, script.find("IDD_ABOUT"));
    EXPECT_EQ(end, script.size());

    // The editor's layout pass sizes the tool to its control.
    RefreshLayout();
    RECT own = {}, host = {};
    GetClientRect(main, &own);
    GetClientRect(CurrentEdit(), &host);
    EXPECT_EQ(own.right, host.right);
    EXPECT_EQ(own.bottom, host.bottom);

    HWND tools = ToolCompanionWindow('R');
    ASSERT_NE(tools, nullptr);
    Press(tools, "New &Menu");
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
    SendMessageA(list, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(item, "MENU  IDM_MENU1  (13)");
    Press(tools, "&Save");
    std::string saved = GetFile(folder_ + "Demo.rc");
    EXPECT_EQ(saved.substr(0, script.size()), script);
    EXPECT_NE(saved.find("\r\nIDM_MENU1 MENU\r\nBEGIN\r\n"), std::string::npos) << saved;

    Command(IDM_TOOLS_CLOSE_RES_EDITOR);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_FALSE(IsWindow(tools));
    EXPECT_EQ(ToolMainWindow('R'), nullptr);
    EXPECT_EQ(ToolCompanionWindow('R'), nullptr);
    WNDCLASSA cls = {};
    EXPECT_FALSE(GetClassInfoA(ToolLibrary('R'), "ResCraftMain", &cls)) << "no class is left behind";
}

TEST_F(ToolDlls, CtrlForgePlacesMovesAndEmitsControls) {
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    Command(IDM_TOOLS_OPEN_CTRL_BUILDER);
    HWND surface = ToolMainWindow('C');
    HWND palette = ToolCompanionWindow('C');
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(GetParent(surface), TabEdit(CurrentTab()));
    // Dialog units are two pixels; the dialog's client starts at (24, 42) of the surface window.
    auto at = [](int x, int y) { return MAKELPARAM(24 + 2 * x, 42 + 2 * y); };

    Press(palette, "Button");
    SendMessageA(surface, WM_LBUTTONDOWN, MK_LBUTTON, at(10, 10));
    SendMessageA(surface, WM_LBUTTONUP, 0, at(10, 10));
    Press(palette, "Copy .&rc");
    EXPECT_NE(ClipboardText().find("    PUSHBUTTON \"Button1\", IDC_BUTTON1, 10, 10, 50, 14\r\n"), std::string::npos)
        << ClipboardText();

    // Drag it by its middle.
    SendMessageA(surface, WM_LBUTTONDOWN, MK_LBUTTON, at(30, 15));
    SendMessageA(surface, WM_MOUSEMOVE, MK_LBUTTON, at(40, 20));
    SendMessageA(surface, WM_LBUTTONUP, 0, at(40, 20));
    // The selected control's text comes from the palette's field.
    HWND field = FindWindowExA(palette, nullptr, "EDIT", nullptr);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(Text(field), "Button1");
    SetWindowTextA(field, "Go");
    Press(palette, "Copy .&rc");
    std::string rc = ClipboardText();
    EXPECT_NE(rc.find("    PUSHBUTTON \"Go\", IDC_BUTTON1, 20, 15, 50, 14\r\n"), std::string::npos) << rc;
    EXPECT_NE(rc.find("#define IDC_BUTTON1 1001\r\n"), std::string::npos);
    Press(palette, "Copy .&asm");
    EXPECT_NE(ClipboardText().find("        .if eax == IDC_BUTTON1\r\n"), std::string::npos) << ClipboardText();

    SendMessageA(surface, WM_KEYDOWN, VK_DELETE, 0);
    Press(palette, "Copy .&rc");
    EXPECT_EQ(ClipboardText().find("PUSHBUTTON"), std::string::npos);

    // The design was never saved: closing asks first.
    EXPECT_EQ(Answering("CtrlForge", IDNO, [&] { Command(IDM_TOOLS_CLOSE_CTRL_BUILDER); }),
              "Save the changes to the dialog design?");
    EXPECT_FALSE(IsWindow(surface));
    EXPECT_FALSE(IsWindow(palette));
    EXPECT_FALSE(IsToolOpen('C'));
}

TEST_F(ToolDlls, ResCraftAsksBeforeReloadOrCloseDropsEdits) {
    PutFile(folder_ + "Demo.rc", kScript);
    AppSettings().projectName = "Demo";
    AppSettings().projectFolder = folder_;
    Command(IDM_TOOLS_OPEN_RES_EDITOR);
    HWND main = ToolMainWindow('R');
    ASSERT_NE(main, nullptr);
    HWND text = FindWindowExA(main, nullptr, "EDIT", nullptr);
    HWND tools = ToolCompanionWindow('R');
    auto edit = [&] {
        SendMessageA(text, EM_SETSEL, 0, 0);
        SendMessageA(text, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("// edited\r\n"));
    };

    // Unedited: Reload asks nothing.
    EXPECT_EQ(Answering("ResCraft", IDCANCEL, [&] { Press(tools, "&Reload"); }), "");
    edit();
    std::string asked = Answering("ResCraft", IDCANCEL, [&] { Press(tools, "&Reload"); });
    EXPECT_NE(asked.find("Reload " + folder_ + "Demo.rc"), std::string::npos) << asked;
    EXPECT_EQ(Text(text).rfind("// edited", 0), 0u) << "Cancel keeps the edits";
    Answering("ResCraft", IDOK, [&] { Press(tools, "&Reload"); });
    EXPECT_EQ(Text(text), kScript);

    // Closing with edits: Cancel keeps the tool and its tab, No drops them, Yes saves them.
    edit();
    asked = Answering("ResCraft", IDCANCEL, [&] { Command(IDM_TOOLS_CLOSE_RES_EDITOR); });
    EXPECT_NE(asked.find("Save the changes to " + folder_ + "Demo.rc?"), std::string::npos) << asked;
    EXPECT_TRUE(IsToolOpen('R'));
    EXPECT_TRUE(IsWindow(main));
    EXPECT_EQ(TabText(CurrentTab()), "* ResCraft *");
    Answering("ResCraft", IDNO, [&] { Command(IDM_TOOLS_CLOSE_RES_EDITOR); });
    EXPECT_FALSE(IsToolOpen('R'));
    EXPECT_EQ(GetFile(folder_ + "Demo.rc"), kScript);

    Command(IDM_TOOLS_OPEN_RES_EDITOR);
    text = FindWindowExA(ToolMainWindow('R'), nullptr, "EDIT", nullptr);
    edit();
    EXPECT_NE(Answering("ResCraft", IDYES, [&] { Command(IDM_TOOLS_CLOSE_RES_EDITOR); }), "");
    EXPECT_FALSE(IsToolOpen('R'));
    EXPECT_EQ(GetFile(folder_ + "Demo.rc"), std::string("// edited\r\n") + kScript);
}

TEST_F(ToolDlls, CtrlForgeRenamesResizesAndKeepsItsDesignBesideTheProject) {
    AppSettings().projectName = "Demo";
    AppSettings().projectFolder = folder_;
    Command(IDM_TOOLS_OPEN_CTRL_BUILDER);
    HWND surface = ToolMainWindow('C');
    HWND palette = ToolCompanionWindow('C');
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(palette, nullptr);
    // Fields in order: text, name, id.
    HWND textField = FindWindowExA(palette, nullptr, "EDIT", nullptr);
    HWND nameField = FindWindowExA(palette, textField, "EDIT", nullptr);
    HWND idField = FindWindowExA(palette, nameField, "EDIT", nullptr);
    ASSERT_NE(idField, nullptr);
    auto px = [](int x, int y) { return MAKELPARAM(x, y); };
    auto at = [](int x, int y) { return MAKELPARAM(24 + 2 * x, 42 + 2 * y); };
    auto rc = [&] {
        Press(palette, "Copy .&rc");
        return ClipboardText();
    };

    Press(palette, "Button");
    SendMessageA(surface, WM_LBUTTONDOWN, MK_LBUTTON, at(10, 10));
    SendMessageA(surface, WM_LBUTTONUP, 0, at(10, 10));
    EXPECT_EQ(Text(nameField), "IDC_BUTTON1");
    EXPECT_EQ(Text(idField), "1001");
    SetWindowTextA(nameField, "IDC_GO");
    SetWindowTextA(idField, "2000");
    Press(palette, "A&pply");
    EXPECT_NE(rc().find("#define IDC_GO 2000\r\n"), std::string::npos) << ClipboardText();
    EXPECT_NE(ClipboardText().find("    PUSHBUTTON \"Button1\", IDC_GO, 10, 10, 50, 14\r\n"), std::string::npos);
    // A name that cannot be one is refused with the reason; the control keeps its name.
    SetWindowTextA(nameField, "2bad");
    std::string said = Answering("CtrlForge", IDOK, [&] { Press(palette, "A&pply"); });
    EXPECT_EQ(said.rfind("A name starts with a letter", 0), 0u) << said;
    EXPECT_EQ(Text(nameField), "IDC_GO");
    EXPECT_NE(rc().find("IDC_GO, 10, 10, 50, 14"), std::string::npos);

    // The control's box is pixels (44, 62) to (144, 90): drag the bottom right handle by
    // 10 x 5 dialog units, then the left one 5 units further left.
    SendMessageA(surface, WM_LBUTTONDOWN, MK_LBUTTON, px(144, 90));
    SendMessageA(surface, WM_MOUSEMOVE, MK_LBUTTON, px(164, 100));
    SendMessageA(surface, WM_LBUTTONUP, 0, px(164, 100));
    EXPECT_NE(rc().find("IDC_GO, 10, 10, 60, 19\r\n"), std::string::npos) << ClipboardText();
    SendMessageA(surface, WM_LBUTTONDOWN, MK_LBUTTON, px(44, 81));
    SendMessageA(surface, WM_MOUSEMOVE, MK_LBUTTON, px(34, 81));
    SendMessageA(surface, WM_LBUTTONUP, 0, px(34, 81));
    EXPECT_NE(rc().find("IDC_GO, 5, 10, 65, 19\r\n"), std::string::npos) << ClipboardText();

    // Saved beside the project, without a question.
    EXPECT_EQ(Answering("CtrlForge", IDCANCEL, [&] { Press(palette, "&Save Design"); }), "");
    std::string saved = GetFile(folder_ + "Demo.cfd");
    EXPECT_NE(saved.find("Control=Button,IDC_GO,2000,5,10,65,19,Button1\r\n"), std::string::npos) << saved;

    // Another control, then close: Cancel keeps the tool, No drops the change.
    Press(palette, "Static");
    SendMessageA(surface, WM_LBUTTONDOWN, MK_LBUTTON, at(10, 60));
    SendMessageA(surface, WM_LBUTTONUP, 0, at(10, 60));
    said = Answering("CtrlForge", IDCANCEL, [&] { Command(IDM_TOOLS_CLOSE_CTRL_BUILDER); });
    EXPECT_EQ(said, "Save the changes to the dialog design?");
    EXPECT_TRUE(IsToolOpen('C'));
    EXPECT_TRUE(IsWindow(surface));
    Answering("CtrlForge", IDNO, [&] { Command(IDM_TOOLS_CLOSE_CTRL_BUILDER); });
    EXPECT_FALSE(IsToolOpen('C'));
    EXPECT_EQ(GetFile(folder_ + "Demo.cfd"), saved);

    // Opening the builder again brings the saved design back; Yes on close saves the change.
    Command(IDM_TOOLS_OPEN_CTRL_BUILDER);
    surface = ToolMainWindow('C');
    palette = ToolCompanionWindow('C');
    std::string back = rc();
    EXPECT_NE(back.find("    PUSHBUTTON \"Button1\", IDC_GO, 5, 10, 65, 19\r\n"), std::string::npos) << back;
    EXPECT_EQ(back.find("IDC_STATIC1"), std::string::npos);
    Press(palette, "Static");
    SendMessageA(surface, WM_LBUTTONDOWN, MK_LBUTTON, at(10, 60));
    SendMessageA(surface, WM_LBUTTONUP, 0, at(10, 60));
    EXPECT_NE(Answering("CtrlForge", IDYES, [&] { Command(IDM_TOOLS_CLOSE_CTRL_BUILDER); }), "");
    EXPECT_FALSE(IsToolOpen('C'));
    EXPECT_NE(GetFile(folder_ + "Demo.cfd").find("Control=Static,IDC_STATIC1,"), std::string::npos);
}

// Each tick looks for the wizard and plays the script of button presses on it.
struct WizardScript {
    std::vector<int> presses; // IDC_NEXT, IDC_BACK, IDCANCEL or a kind radio id
    std::string caption;      // typed on step 2
    std::string summary;      // read on the last step
    bool seen = false;
    int ticks = 0;
};
WizardScript* gScript = nullptr;

void CALLBACK DriveWizard(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowA("#32770", "Step By Step - Demo");
    if (!dialog) {
        if (++gScript->ticks > 100)
            KillTimer(nullptr, timer); // never came: let the test fail instead of hanging
        return;
    }
    KillTimer(nullptr, timer);
    gScript->seen = true;
    for (int id : gScript->presses) {
        if (id >= IDC_KIND_WINDOW && id <= IDC_KIND_MESSAGE) {
            CheckRadioButton(dialog, IDC_KIND_WINDOW, IDC_KIND_MESSAGE, id);
            continue;
        }
        if (IsWindowVisible(GetDlgItem(dialog, IDC_CAPTION)) && !gScript->caption.empty())
            SetDlgItemTextA(dialog, IDC_CAPTION, gScript->caption.c_str());
        if (IsWindowVisible(GetDlgItem(dialog, IDC_SUMMARY))) {
            char text[1024] = {};
            GetDlgItemTextA(dialog, IDC_SUMMARY, text, sizeof text);
            gScript->summary = text;
        }
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
}

class StepwiseWizard : public ToolDlls {
protected:
    void RunWizard(WizardScript& script) {
        gScript = &script;
        SetTimer(nullptr, 0, 50, DriveWizard);
        Command(IDM_STEPWISE);
        gScript = nullptr;
        ASSERT_TRUE(script.seen);
    }
    void OpenDemo() {
        CreateDirectoryA((folder_ + "Demo").c_str(), nullptr);
        Editor().docPath = folder_ + "Demo\\Demo.asm";
        Editor().docTitle = "Demo.asm";
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kRegistryKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        const char masm[] = "D:\\masm32\\";
        RegSetValueExA(key, "[Default Bin Dir.]", 0, REG_SZ, reinterpret_cast<const BYTE*>(masm), sizeof masm - 1);
        RegCloseKey(key);
    }
};

TEST_F(StepwiseWizard, WritesTheChosenProgramIntoTheDocumentAndItsScriptBeside) {
    OpenDemo();
    WizardScript script;
    script.presses = {IDC_KIND_DIALOG, IDC_NEXT, IDC_NEXT, IDC_NEXT};
    script.caption = "Hello";
    RunWizard(script);
    EXPECT_NE(script.summary.find(folder_ + "Demo\\Demo.rc"), std::string::npos) << script.summary;
    std::string source = Text(CurrentEdit());
    EXPECT_NE(source.find("invoke DialogBoxParam, hInstance, IDD_MAIN"), std::string::npos) << source;
    EXPECT_NE(source.find("include D:\\masm32\\include\\windows.inc"), std::string::npos);
    EXPECT_NE(source.find("AppName   db \"Hello\", 0"), std::string::npos);
    EXPECT_TRUE(SendMessageA(CurrentEdit(), EM_GETMODIFY, 0, 0)) << "the user saves it";
    std::string rc = GetFile(folder_ + "Demo\\Demo.rc");
    EXPECT_NE(rc.find("IDD_MAIN DIALOGEX"), std::string::npos) << rc;
    EXPECT_NE(rc.find("CAPTION \"Hello\""), std::string::npos);

    // Again, as a window program: the script that exists is kept; Back and Cancel change nothing.
    WizardScript again;
    again.presses = {IDC_NEXT, IDC_NEXT, IDC_BACK, IDC_NEXT, IDC_NEXT};
    RunWizard(again);
    EXPECT_NE(again.summary.find("exists already"), std::string::npos) << again.summary;
    EXPECT_NE(Text(CurrentEdit()).find("mov wc.lpszMenuName, offset MenuName"), std::string::npos);
    EXPECT_EQ(GetFile(folder_ + "Demo\\Demo.rc"), rc);

    SetWindowTextA(CurrentEdit(), "kept");
    WizardScript cancel;
    cancel.presses = {IDC_NEXT, IDCANCEL};
    RunWizard(cancel);
    EXPECT_EQ(Text(CurrentEdit()), "kept");
}

} // namespace
