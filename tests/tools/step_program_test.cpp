#include <gtest/gtest.h>

#include "tools/stepwise/step_program.h"

namespace vantor::stepwise {
namespace {

TEST(StepProgram, NamesAndFolders) {
    EXPECT_EQ(ProjectNameOf("Demo.asm"), "Demo");
    EXPECT_EQ(ProjectNameOf("Demo"), "Demo");
    EXPECT_EQ(ProjectNameOf("a.b.asm"), "a");
    EXPECT_EQ(MasmFolderOr("C:\\masm32\\"), "C:\\masm32\\");
    EXPECT_EQ(MasmFolderOr("D:\\m32"), "D:\\m32\\");
    EXPECT_EQ(MasmFolderOr(""), "\\masm32\\");
    EXPECT_EQ(MasmFolderOr(" C:\\masm32\\"), "\\masm32\\"); // a leading blank means not set
}

TEST(StepProgram, EachKindGetsItsSourceAndScript) {
    const struct {
        ProgramKind kind;
        bool menu;
        const char* mustHave;
        bool script;
    } cases[] = {
        {ProgramKind::Window, true, "mov wc.lpszMenuName, offset MenuName", true},
        {ProgramKind::Window, false, "mov wc.lpszMenuName, NULL", false},
        {ProgramKind::Dialog, false, "invoke DialogBoxParam, hInstance, IDD_MAIN", true},
        {ProgramKind::MessageBox, true, "invoke MessageBox, NULL, addr Message", false},
    };
    for (const auto& c : cases) {
        StepChoices choices;
        choices.kind = c.kind;
        choices.menu = c.menu;
        StepFiles files = ComposeProgram(choices, "Demo", "C:\\masm32\\");
        EXPECT_NE(files.asmText.find(c.mustHave), std::string::npos) << files.asmText;
        EXPECT_NE(files.asmText.find("include C:\\masm32\\include\\windows.inc\r\n"), std::string::npos);
        EXPECT_NE(files.asmText.find("includelib C:\\masm32\\lib\\user32.lib\r\n"), std::string::npos);
        EXPECT_EQ(files.asmText.substr(files.asmText.size() - 11), "end start\r\n");
        EXPECT_EQ(!files.rcText.empty(), c.script);
        // No caption given: the project name stands in.
        EXPECT_NE(files.asmText.find("db \"Demo\", 0"), std::string::npos);
    }
}

TEST(StepProgram, ChoicesReachTheText) {
    StepChoices choices;
    choices.caption = "My \"Big\" App";
    choices.width = 640;
    choices.height = 480;
    choices.about = false;
    StepFiles files = ComposeProgram(choices, "Demo", "\\masm32\\");
    EXPECT_NE(files.asmText.find("AppName   db \"My \"\"Big\"\" App\", 0"), std::string::npos) << files.asmText;
    EXPECT_NE(files.asmText.find("CW_USEDEFAULT, CW_USEDEFAULT, 640, 480"), std::string::npos);
    EXPECT_EQ(files.asmText.find("IDM_ABOUT"), std::string::npos);
    EXPECT_EQ(files.rcText.find("&Help"), std::string::npos);
    EXPECT_NE(files.rcText.find("MainMenu MENU"), std::string::npos);
    choices.kind = ProgramKind::Dialog;
    choices.about = true;
    EXPECT_NE(ComposeProgram(choices, "Demo", "").rcText.find("CAPTION \"My \"\"Big\"\" App\""), std::string::npos);
    EXPECT_NE(StepSummary(choices, "Demo", "C:\\P\\Demo\\").find("C:\\P\\Demo\\Demo.rc"), std::string::npos);
    choices.kind = ProgramKind::MessageBox;
    EXPECT_EQ(StepSummary(choices, "Demo", "C:\\P\\Demo\\").find(".rc"), std::string::npos);
}

} // namespace
} // namespace vantor::stepwise
