// Everything the editor generates must build with real tools: one row per generator and
// choice. Each row is assembled, compiled and linked here; the Wine test
// generated_programs_wine_test.cpp then starts every program that was built.
#include <gtest/gtest.h>

#include <set>

#include "custom/code_insertion.h"
#include "building/build_commands.h"
#include "project/ini_text.h"
#include "project/pointer_file.h"
#include "project/new_project.h"
#include "tests/tools/generated_build.h"
#include "tools/ctrlforge/dialog_design.h"
#include "tools/programs/builders.h"
#include "tools/rescraft/rc_script.h"
#include "tools/stepwise/step_program.h"

namespace vantor::test {
namespace {

const char kName[] = "Demo";

// Builds every row and lists the ones that built for the Wine test.
void BuildAll(const std::string& group, std::vector<GeneratedProgram> rows) {
    Toolchain tools = FindToolchain();
    if (!tools.missing.empty()) {
        WriteManifest(tools, group, {});
        GTEST_SKIP() << "real tools missing: " << tools.missing;
    }
    std::vector<GeneratedProgram> built;
    for (const GeneratedProgram& row : rows) {
        std::string report = BuildProgram(tools, row);
        EXPECT_EQ(report, "") << row.row;
        if (report.empty())
            built.push_back(row);
    }
    WriteManifest(tools, group, built);
}

// A template folder copied the way the wizard copies it, into a project called Demo.
std::map<std::string, std::string> CopyTemplate(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& file : DataFolderEntries(folder))
        files[TemplateCopyName(file, kName)] =
            ExpandPlaceholders(DataFile(folder + "/" + file), kName, kUserRootFolder, kUserMasmFolder);
    return files;
}

bool HoldsDefinition(const std::map<std::string, std::string>& files) {
    std::vector<std::string> names;
    for (const auto& [name, text] : files)
        names.push_back(name);
    return InspectTemplate(names).definition;
}

// A DLL project also gets the caller template, which its batch file moves to CallDLL\CallDLL.asm.
void AddDllCaller(std::map<std::string, std::string>& files) {
    files["CallDLL/CallDLL.asm"] =
        ExpandPlaceholders(DataFile("Templates/BrenkCallDLL/CallDLL.tpl"), kName, kUserRootFolder, kUserMasmFolder);
}

// text with insertion put on the line after the first line that holds marker.
std::string InsertAfterLine(const std::string& text, const std::string& marker, const std::string& insertion) {
    std::size_t at = text.find(marker);
    EXPECT_NE(at, std::string::npos) << marker;
    if (at == std::string::npos)
        return text;
    at = text.find('\n', at);
    return text.substr(0, at + 1) + insertion + text.substr(at + 1);
}

std::string InsertBeforeLine(const std::string& text, const std::string& marker, const std::string& insertion) {
    std::size_t at = text.find(marker);
    EXPECT_NE(at, std::string::npos) << marker;
    if (at == std::string::npos)
        return text;
    at = text.rfind('\n', at);
    at = at == std::string::npos ? 0 : at + 1;
    return text.substr(0, at) + insertion + text.substr(at);
}

// The window template a user pastes generated code into, with the extra libraries named the
// way the Includes & Libraries dialog adds them.
std::map<std::string, std::string> WindowHost(const std::vector<std::string>& libraries) {
    std::map<std::string, std::string> files = CopyTemplate("Templates/Pgm01");
    std::string includes;
    for (const std::string& lib : libraries)
        includes += "include " + std::string(kUserMasmFolder) + "include\\" + lib + ".inc\r\nincludelib " +
                    kUserMasmFolder + "lib\\" + lib + ".lib\r\n";
    files["Demo.inc"] = InsertAfterLine(files["Demo.inc"], "includelib", includes);
    return files;
}

const char kWindowClass[] = "DemoClass";

struct TemplateRow {
    const char* folder;
    const char* windowClass; // of the program, or of the DLL's caller
    const char* caption;
    const char* child; // a child window class, or nullptr
};

// What each shipped program template shows when it runs (a DLL: what its caller shows).
const TemplateRow kTemplates[] = {
    {"Pgm01", kWindowClass, kName, "Edit"},      {"Pgm02", kWindowClass, kName, "Edit"},
    {"Pgm03", "#32770", kName, "Button"},        {"Pgm04", "#32770", kName, "Edit"},
    {"Pgm05", "#32770", kName, nullptr},         {"Pgm06", "#32770", kName, "Button"},
    {"Pgm07", kWindowClass, kName, nullptr},     {"Pgm08", "#32770", kName, "Button"},
    {"Pgm10", kWindowClass, kName, "MDIClient"}, {"Pgm11", kWindowClass, kName, "MDIClient"},
};

GeneratedProgram FromTemplate(const std::string& row, const std::string& folder, const TemplateRow& shows) {
    GeneratedProgram p;
    p.row = row;
    p.files = CopyTemplate(folder);
    p.dll = HoldsDefinition(p.files);
    if (p.dll)
        AddDllCaller(p.files);
    p.windowClass = shows.windowClass;
    p.caption = shows.caption;
    if (shows.child)
        p.children.push_back({shows.child, ""});
    return p;
}

TEST(GeneratedPrograms, ProgramTemplatesAndTheDllCaller) {
    std::set<std::string> listed;
    std::vector<GeneratedProgram> rows;
    for (const TemplateRow& t : kTemplates) {
        listed.insert(t.folder);
        rows.push_back(FromTemplate(std::string("template-") + t.folder, std::string("Templates/") + t.folder, t));
    }
    for (const std::string& folder : DataFolderEntries("Templates")) {
        if (folder.rfind("Pgm", 0) == 0) {
            EXPECT_TRUE(listed.count(folder)) << "no row for the template " << folder;
        }
    }
    BuildAll("templates", rows);
}

// The value of a saved-build key ("A1=") in a pointer file's text.
std::string SavedCommand(const std::string& pointerText, const std::string& key) {
    std::size_t at = pointerText.find("\n" + key);
    EXPECT_NE(at, std::string::npos) << key << " in " << pointerText;
    if (at == std::string::npos)
        return {};
    at += 1 + key.size();
    std::size_t end = pointerText.find_first_of("\r\n", at);
    return pointerText.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// A library project: the wizard's blank .asm (here with the code a user writes into it) built by
// the saved build the wizard writes, then a program that links the library and calls it.
TEST(GeneratedPrograms, LibraryProjectSavedBuildMakesALibraryACallerLinks) {
    CreateRequest request;
    request.way = WizardWay::BlankFiles;
    request.typedName = kName;
    request.typedLocation = std::string(kUserRootFolder) + "Projects";
    request.blanks.asmFile = true;
    request.blanks.library = true;
    request.pointerFileExists = [](const std::string&) { return false; };
    CreatePlan plan = PlanCreate(request);
    ASSERT_TRUE(plan.library);
    ASSERT_EQ(plan.emptyFiles, std::vector<std::string>{"Demo.asm"});
    std::string pointer = ComposeLibraryPointerText(plan.name, plan.projectFolder, "",
                                                    LibraryAssembleCommand(kUserMasmFolder, plan.name),
                                                    LibraryLinkCommand(kUserMasmFolder, plan.name));
    GeneratedProgram p;
    p.row = "library-project";
    p.libraryAssemble = SavedCommand(pointer, "A1=");
    p.libraryLink = SavedCommand(pointer, "L1=");
    EXPECT_NE(p.libraryLink.find("/out:Demo.lib"), std::string::npos) << p.libraryLink;
    p.files["Demo.asm"] = ".386\r\n.model flat, stdcall\r\noption casemap:none\r\n.code\r\n"
                          "DemoAdd proc a:DWORD, b:DWORD\r\n    mov eax, a\r\n    add eax, b\r\n    ret\r\n"
                          "DemoAdd endp\r\nend\r\n";
    p.files["CallLib/CallLib.asm"] = std::string(".386\r\n.model flat, stdcall\r\noption casemap:none\r\n") +
                                     "include " + kUserMasmFolder + "include\\windows.inc\r\ninclude " +
                                     kUserMasmFolder + "include\\kernel32.inc\r\ninclude " + kUserMasmFolder +
                                     "include\\user32.inc\r\nincludelib " + kUserMasmFolder +
                                     "lib\\kernel32.lib\r\nincludelib " + kUserMasmFolder +
                                     "lib\\user32.lib\r\nincludelib ..\\Demo.lib\r\n"
                                     "DemoAdd PROTO :DWORD, :DWORD\r\n.data\r\nszCaption db \"Demo\", 0\r\n"
                                     "szSum db \"2 + 3 = 5\", 0\r\nszWrong db \"wrong sum\", 0\r\n.code\r\nstart:\r\n"
                                     "    invoke DemoAdd, 2, 3\r\n    .if eax == 5\r\n"
                                     "        invoke MessageBox, 0, addr szSum, addr szCaption, MB_OK\r\n"
                                     "    .else\r\n        invoke MessageBox, 0, addr szWrong, addr szWrong, MB_OK\r\n"
                                     "    .endif\r\n    invoke ExitProcess, 0\r\nend start\r\n";
    p.windowClass = "#32770";
    p.caption = kName;
    p.children.push_back({"Static", "2 + 3 = 5"});
    BuildAll("library", {p});
}

TEST(GeneratedPrograms, UserTemplatesOfEachKind) {
    std::vector<GeneratedProgram> rows;
    // The shipped one is a console program.
    GeneratedProgram console;
    console.row = "user-Console";
    console.files = CopyTemplate("Templates/User/Console");
    console.console = true;
    console.consoleText = "Hello from Demo";
    rows.push_back(console);
    for (const std::string& folder : DataFolderEntries("Templates/User"))
        EXPECT_EQ(folder, "Console") << "no row for the user template " << folder;
    // The user's own templates are project folders copied under Templates\User\: one of each
    // kind the dialog tells apart (main module, resource script, DLL definition, both).
    for (const TemplateRow& t : kTemplates) {
        std::string folder = t.folder;
        if (folder == "Pgm01" || folder == "Pgm02" || folder == "Pgm05" || folder == "Pgm06")
            rows.push_back(FromTemplate("user-" + folder, "Templates/" + folder, t));
    }
    BuildAll("user-templates", rows);
}

TEST(GeneratedPrograms, EveryStepByStepChoice) {
    using stepwise::ProgramKind;
    const struct {
        const char* row;
        ProgramKind kind;
        bool menu, about;
        const char* caption;
    } choices[] = {
        {"window-menu-about", ProgramKind::Window, true, true, "Step \"One\" C:\\new"},
        {"window-menu", ProgramKind::Window, true, false, "Plain Menu"},
        {"window-bare", ProgramKind::Window, false, false, ""},
        {"dialog-about", ProgramKind::Dialog, true, true, "Dialog C:\\temp\\new"},
        {"dialog", ProgramKind::Dialog, true, false, "Just OK"},
        {"message", ProgramKind::MessageBox, true, true, "Say \"Hi\""},
    };
    std::vector<GeneratedProgram> rows;
    for (const auto& c : choices) {
        stepwise::StepChoices choice;
        choice.kind = c.kind;
        choice.menu = c.menu;
        choice.about = c.about;
        choice.caption = c.caption;
        stepwise::StepFiles made = stepwise::ComposeProgram(choice, kName, kUserMasmFolder);
        GeneratedProgram p;
        p.row = std::string("step-") + c.row;
        p.files["Demo.asm"] = made.asmText;
        if (!made.rcText.empty())
            p.files["Demo.rc"] = made.rcText;
        p.caption = *c.caption ? c.caption : kName;
        p.windowClass = c.kind == ProgramKind::Window ? kWindowClass : "#32770";
        if (c.kind == ProgramKind::Dialog && c.about)
            p.children.push_back({"Button", "&About"});
        if (c.kind == ProgramKind::MessageBox)
            p.children.push_back({"Static", "Hello from Demo"});
        rows.push_back(p);
    }
    BuildAll("stepwise", rows);
}

// Builder output goes where its comment says: the parent's WM_CREATE.
GeneratedProgram WithBuilderOutput(const std::string& row, const std::vector<programs::BuildResult>& outputs) {
    GeneratedProgram p;
    p.row = "builder-" + row;
    p.files = WindowHost({"comctl32"});
    std::string pasted;
    for (const programs::BuildResult& r : outputs) {
        EXPECT_TRUE(r.ok) << r.error;
        pasted += r.text;
    }
    p.files["Demo.asm"] = InsertAfterLine(p.files["Demo.asm"], ".if uMsg == WM_CREATE", pasted);
    p.files["Demo.asm"] = InsertAfterLine(p.files["Demo.asm"], "start:", "    invoke InitCommonControls\r\n");
    p.windowClass = kWindowClass;
    p.caption = kName;
    return p;
}

TEST(GeneratedPrograms, BuilderOutputPastedIntoATemplate) {
    programs::ButtonForm buttons;
    programs::ButtonForm more;
    more.name = "Act";
    more.captions = "Apply, \"Quoted\"";
    more.firstId = "1101";
    more.top = "50";
    more.vertical = true;
    programs::TabForm tabs;
    tabs.top = "100";
    programs::TabForm moreTabs;
    moreTabs.name = "Pages";
    moreTabs.id = "2002";
    moreTabs.top = "320";
    programs::ToolbarForm toolbar;
    programs::ToolbarForm second;
    second.name = "Edit";
    second.buttons = "Undo, Redo, Delete, Find, Replace, Print";
    second.id = "3100";
    second.firstId = "3101";

    std::vector<GeneratedProgram> rows = {
        WithBuilderOutput("buttons", {MakeButtonCode(buttons)}),
        WithBuilderOutput("tabs", {MakeTabCode(tabs)}),
        WithBuilderOutput("toolbar", {MakeToolbarCode(toolbar)}),
        // Each builder used twice in one program, and all three together.
        WithBuilderOutput("buttons-twice", {MakeButtonCode(buttons), MakeButtonCode(more)}),
        WithBuilderOutput("tabs-twice", {MakeTabCode(tabs), MakeTabCode(moreTabs)}),
        WithBuilderOutput("toolbars-twice", {MakeToolbarCode(toolbar), MakeToolbarCode(second)}),
    };
    // Pictures are asked by command (TB_GETBITMAP): the standard bitmap is the bar's first,
    // so its indexes are the pictures' numbers (STD_FILENEW 6, STD_FILEOPEN 7, STD_FILESAVE 8).
    const unsigned kTabCount = 0x1304, kToolbarPicture = 0x400 + 44; // TCM_GETITEMCOUNT, TB_GETBITMAP
    rows[0].children = {{"Button", "OK"}, {"Button", "Cancel"}};
    rows[1].children = {{"SysTabControl32", "", kTabCount, 0, 2}};
    rows[2].children = {{"ToolbarWindow32", "", kToolbarPicture, 3001, 6},
                        {"ToolbarWindow32", "", kToolbarPicture, 3002, 7},
                        {"ToolbarWindow32", "", kToolbarPicture, 3003, 8},
                        {"ToolbarWindow32", "", kToolbarPicture, 3006, 2}};
    rows[3].children = {{"Button", "OK"}, {"Button", "\"Quoted\""}, {"Button", "Apply"}};
    rows[4].children = {{"SysTabControl32", "", kTabCount, 0, 2}};
    rows[5].children = {{"ToolbarWindow32", "", kToolbarPicture, 3101, 3},
                        {"ToolbarWindow32", "", kToolbarPicture, 3106, 14}};
    BuildAll("builders", rows);
}

// The control builder's two outputs: the template into the project's script, the ids and the
// dialog procedure into a source that opens the dialog.
GeneratedProgram FromDesign(const std::string& row, const ctrlforge::DialogDesign& design) {
    GeneratedProgram p;
    p.row = "forge-" + row;
    std::string masm = kUserMasmFolder;
    std::string source = ".386\r\n.model flat, stdcall\r\noption casemap:none\r\n\r\n";
    for (const char* lib : {"windows", "kernel32", "user32"})
        source += "include " + masm + "include\\" + lib + ".inc\r\n";
    for (const char* lib : {"kernel32", "user32"})
        source += "includelib " + masm + "lib\\" + lib + ".lib\r\n";
    source += "\r\n.data?\r\nhInstance dd ?\r\n\r\n.code\r\n";
    source += ctrlforge::EmitAsmCode(design);
    source += "\r\nstart:\r\n    invoke GetModuleHandle, NULL\r\n    mov hInstance, eax\r\n";
    source += "    invoke DialogBoxParam, hInstance, " + design.name + ", NULL, addr DlgProc, 0\r\n";
    source += "    invoke ExitProcess, 0\r\n\r\nend start\r\n";
    p.files["Demo.asm"] = source;
    p.files["Demo.rc"] = "#include \"" + masm + "include\\resource.h\"\r\n\r\n" + ctrlforge::EmitRcTemplate(design);
    p.windowClass = "#32770";
    p.caption = design.caption;
    return p;
}

TEST(GeneratedPrograms, ControlBuilderTemplateAndCode) {
    using ctrlforge::ControlKind;
    ctrlforge::DialogDesign every;
    every.caption = "Forge C:\\temp\\new \"1\"";
    every.width = 260;
    every.height = 200;
    const struct {
        ControlKind kind;
        int x, y;
        const char* text;
    } placed[] = {
        {ControlKind::Button, 10, 10, "Say \"Hi\""},         {ControlKind::Edit, 10, 30, "C:\\temp\\new"},
        {ControlKind::Static, 10, 50, "Path C:\\temp\\new"}, {ControlKind::CheckBox, 10, 70, "Check"},
        {ControlKind::RadioButton, 10, 90, "Radio"},         {ControlKind::GroupBox, 120, 10, "Group"},
        {ControlKind::ListBox, 120, 80, "One|Two|Three"},    {ControlKind::ComboBox, 120, 150, "Red|Green"},
    };
    for (const auto& c : placed) {
        int index = AddControl(every, c.kind, c.x, c.y);
        every.controls[index].text = c.text;
    }
    // Renamed, with an id of its own: the names reach both outputs.
    EXPECT_EQ(RenameControl(every, 0, "IDC_SAY_HI"), "");
    EXPECT_EQ(SetControlId(every, 0, "2000"), "");
    ctrlforge::DialogDesign empty;
    std::vector<GeneratedProgram> rows = {FromDesign("every-kind", every), FromDesign("empty", empty)};
    const unsigned kListCount = 0x18B, kComboCount = 0x146; // LB_GETCOUNT, CB_GETCOUNT
    rows[0].children = {{"Button", "Say \"Hi\""},
                        {"Edit", "C:\\temp\\new"},
                        {"Static", "Path C:\\temp\\new"},
                        {"Button", "Check"},
                        {"Button", "Group"},
                        {"ListBox", "", kListCount, 0, 3},
                        {"ComboBox", "Red", kComboCount, 0, 2}};
    BuildAll("ctrlforge", rows);
}

TEST(GeneratedPrograms, ResourceEditorNewBlocksInAProjectScript) {
    using rescraft::NewResource;
    GeneratedProgram p;
    p.row = "rescraft-new-blocks";
    p.files = CopyTemplate("Templates/Pgm02");
    std::string& script = p.files["Demo.rc"];
    // As the editor appends them, each after a rescan; the string table twice.
    for (NewResource kind : {NewResource::Dialog, NewResource::Menu, NewResource::Strings, NewResource::Accelerators,
                             NewResource::Strings, NewResource::Dialog}) {
        script += "\r\n" + rescraft::NewResourceText(kind, rescraft::ScanResourceScript(script), script);
    }
    p.windowClass = kWindowClass;
    p.caption = kName;
    BuildAll("rescraft", {p});
}

// Host data for what the Quick Code templates say they need (their "; needs:" line).
const char kQuickCodeNeeds[] = ".data\r\n"
                               "szClassName     db \"MainWndClass\",0\r\n"
                               "szFileName      db 260 dup(0)\r\n"
                               ".data?\r\n"
                               "hHeap           dd ?\r\n"
                               "pBuffer         dd ?\r\n"
                               "dwSize          dd ?\r\n"
                               "dwRead          dd ?\r\n"
                               "dwWritten       dd ?\r\n"
                               "hFont           dd ?\r\n"
                               "rgbChosen       dd ?\r\n"
                               "hFindDlg        dd ?\r\n"
                               "uFindMsg        dd ?\r\n"
                               ".code\r\n";

// A procedure of the window template holding body, as a user inserts code into one.
std::string AsProcedure(const std::string& name, const std::string& body) {
    return name + " proc hWnd:DWORD, uMsg:DWORD, wParam:DWORD, lParam:DWORD\r\n" + body + "\r\n        ret\r\n" + name +
           " endp\r\n\r\n";
}

GeneratedProgram WithProcedures(const std::string& row, const std::string& data, const std::string& procedures) {
    GeneratedProgram p;
    p.row = "insert-" + row;
    p.files = WindowHost({"comdlg32"});
    p.files["Demo.asm"] = InsertBeforeLine(p.files["Demo.asm"], "end start", data + procedures);
    p.windowClass = kWindowClass;
    p.caption = kName;
    return p;
}

TEST(GeneratedPrograms, QuickCodeUserCodeAndSnippetInsertions) {
    std::vector<GeneratedProgram> rows;
    // Each Quick Code template on its own, then all of them in one program.
    std::string all;
    int n = 0;
    for (int id = 7502; id <= 7511; ++id) {
        CodeAction action = CodeActionFor(id);
        ASSERT_EQ(action.kind, CodeActionKind::InsertTemplate) << id;
        std::string text = TemplateText(DataFile(action.relativePath));
        std::string proc = AsProcedure("QuickCode" + std::to_string(++n), text);
        rows.push_back(WithProcedures("quick-" + std::to_string(id), kQuickCodeNeeds, proc));
        all += proc;
    }
    rows.push_back(WithProcedures("quick-all", kQuickCodeNeeds, all));

    // "Source For All The Above" is a whole program, inserted into an empty document.
    GeneratedProgram example;
    example.row = "insert-quick-7512";
    example.files["Demo.asm"] = TemplateText(DataFile(CodeActionFor(7512).relativePath));
    example.windowClass = "DialogSamples";
    example.caption = "Common Dialogs";
    rows.push_back(example);

    // The MDI templates, with their path tokens filled in.
    const struct {
        int id;
        const char* windowClass;
        const char* caption;
    } mdi[] = {{6188, "MdiEditFrame", "MDI with edit controls"}, {6190, "MdiPlainFrame", "MDI without edit controls"}};
    for (const auto& m : mdi) {
        CodeAction action = CodeActionFor(m.id);
        ASSERT_TRUE(action.fillPathTokens) << m.id;
        std::string text = TemplateText(DataFile(action.relativePath));
        for (const PathToken& token : MdiPathTokens(kUserRootFolder, kUserMasmFolder))
            text = ReplaceTokenInText(text, token.token, token.replacement);
        GeneratedProgram p;
        p.row = "insert-mdi-" + std::to_string(m.id);
        p.files["Demo.asm"] = text;
        p.windowClass = m.windowClass;
        p.caption = m.caption;
        p.children = {{"MDIClient", ""}};
        rows.push_back(p);
    }

    // Every User Code line in one procedure: the LOCAL line first, the .if lines last so that
    // they make one block.
    std::string wrd = DataFile("Res/UserCode.wrd");
    auto line = [&](int number) {
        // GetPrivateProfileString drops the quotes that keep the leading blanks.
        std::string value = IniRead(wrd, kUserCodeSection, UserCodeKey(number));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        std::string inserted = UserCodeInsertion(value);
        EXPECT_NE(inserted, "\r") << "no user code " << number;
        return inserted.substr(0, inserted.size() - 1) + "\r\n"; // a CR is a line end in the editor
    };
    std::string body = line(40);
    for (int number = 1; number <= 39; ++number)
        body += line(number);
    const char kUserCodeNeeds[] = ".data\r\n"
                                  "szText          db \"Text\",0\r\n"
                                  "szCaption       db \"Caption\",0\r\n"
                                  "szFormat        db \"%d\",0\r\n"
                                  ".data?\r\n"
                                  "szBuffer        db 256 dup(?)\r\n"
                                  "hMem            dd ?\r\n"
                                  "hFile           dd ?\r\n"
                                  "ps              PAINTSTRUCT <>\r\n"
                                  ".code\r\n"
                                  "IDC_EDIT        equ 101\r\n";
    rows.push_back(WithProcedures("user-code", kUserCodeNeeds, AsProcedure("UserCode", body)));

    // Every snippet in a procedure of its own.
    std::string snippets;
    n = 0;
    for (const std::string& category : DataFolderEntries("Templates/Snippets"))
        for (const std::string& file : DataFolderEntries("Templates/Snippets/" + category))
            snippets += AsProcedure("Snippet" + std::to_string(++n),
                                    TemplateText(DataFile("Templates/Snippets/" + category + "/" + file)));
    EXPECT_GT(n, 0);
    rows.push_back(WithProcedures("snippets", "", snippets));
    BuildAll("insertions", rows);
}

} // namespace
} // namespace vantor::test
