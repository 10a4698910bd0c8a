// Options "Export Settings..." and "Import Settings..." through the real main window: the
// exported file names every value, and an import takes effect in the open windows at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "host/edit_fonts.h"
#include "core/settings.h"
#include "app/settings_file.h"
#include "app/settings_win.h"
#include "codeedit/codeedit_messages.h"
#include "documents/whole_file.h"
#include "project/project_tree.h"
#include "resources/command_ids.h"
#include "tests/app/editor_fixture.h"
#include "tests/support/scripted_prompter.h"

using namespace vantor;
using namespace vantor::test;

namespace {

std::string TempFile(const char* name) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + name;
}

class SettingsFileTest : public EditorWindowTest {
protected:
    void SetUp() override {
        AppSettings() = Settings();
        EditorWindowTest::SetUp();
        Command(IDM_FILE_NEW);
        Pump();
        path_ = TempFile("vantor_settings_test.ini");
        DeleteFileA(path_.c_str());
    }
    void TearDown() override {
        DeleteFileA(path_.c_str());
        EditorWindowTest::TearDown();
    }
    std::string path_;
};

TEST_F(SettingsFileTest, ExportNamesEveryValueAndImportAppliesAtOnce) {
    ScriptedPrompter prompts;
    const char binDir[] = "C:\\masm32\\";
    ASSERT_EQ(WriteStringSetting("[Default Bin Dir.]", binDir, sizeof binDir - 1), ERROR_SUCCESS);
    AppSettings().tabWidth = 5;
    prompts.AnswerFile(path_);
    Command(IDM_OPT_EXPORT_SETTINGS_FILE);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].kind, "save");
    std::string text;
    ASSERT_TRUE(ReadWholeFile(path_, text));
    for (const char* line : {"\r\nSet Tab Width=5\r\n", "\r\n[Default Bin Dir.]=C:\\masm32\\\r\n",
                             "\r\nFontEdit=-12,0,0,0,400,0,0,0,0,0,0,0,0,Courier New\r\n", "\r\nColors Misc=0xFFFFF4,"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    SettingsFileContents all;
    EXPECT_TRUE(ReadSettingsFile(text, all).unreadable.empty());

    // The user edits the file and imports it.
    const std::string edited = "[Vantor V5]\r\nSet Tab Width=8\r\nColors Misc=0x203040\r\n"
                               "FontEdit=-20,0,0,0,700,0,0,0,0,0,0,0,0,Courier New\r\n"
                               "[Default Bin Dir.]=D:\\tools\\masm32\\\r\nSet Wheel Num=oops\r\n";
    ASSERT_TRUE(WriteWholeFile(path_, edited));
    prompts.AnswerFile(path_);
    prompts.AnswerMessage(IDOK);
    Command(IDM_OPT_IMPORT_SETTINGS_FILE);
    Pump();
    EXPECT_EQ(AppSettings().tabWidth, 8u);
    EXPECT_EQ(AppSettings().wheelNum, 10u);
    ASSERT_EQ(prompts.asked.size(), 3u);
    EXPECT_EQ(prompts.asked[1].kind, "open");
    EXPECT_NE(prompts.asked[2].text.find("Set Wheel Num"), std::string::npos);

    // In effect now: the edit colours, the edit font, the folder value in the key.
    EXPECT_EQ(AppSettings().colorsMisc[0], 0x203040u);
    RECT r = {};
    GetClientRect(CurrentEdit(), &r);
    ShowWindow(main_, SW_SHOW);
    RedrawWindow(CurrentEdit(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    HDC dc = GetDC(CurrentEdit());
    EXPECT_EQ(GetPixel(dc, r.right / 2, r.bottom / 2), 0x203040u);
    ReleaseDC(CurrentEdit(), dc);
    LOGFONTA lf = {};
    ASSERT_NE(GetObjectA(EditFonts()->normal, sizeof lf, &lf), 0);
    EXPECT_EQ(lf.lfHeight, -20);
    EXPECT_EQ(lf.lfWeight, 700);
    char stored[256] = {};
    ASSERT_EQ(ReadSetting("[Default Bin Dir.]", stored, sizeof stored - 1), ERROR_SUCCESS);
    EXPECT_STREQ(stored, "D:\\tools\\masm32\\");
}

TEST_F(SettingsFileTest, AFileWithoutSettingsChangesNothing) {
    ScriptedPrompter prompts;
    ASSERT_TRUE(WriteWholeFile(path_, "[Something Else]\r\nSet Tab Width=9\r\n"));
    prompts.AnswerFile(path_);
    prompts.AnswerMessage(IDOK);
    Command(IDM_OPT_IMPORT_SETTINGS_FILE);
    EXPECT_EQ(AppSettings().tabWidth, 3u);
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_NE(prompts.asked[1].text.find("holds no Vantor settings"), std::string::npos);
}

} // namespace
