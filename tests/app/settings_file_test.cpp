#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/memory_settings_store.h"

namespace vantor {
namespace {

const Rect32 kDesktop{0, 0, 1920, 1080};
const Rect32 kWindow{10, 20, 810, 620};

// What SaveSettings would put in the key: comparing stores compares every value at once.
test::MemorySettingsStore Stored(const Settings& s) {
    Settings copy = s;
    test::MemorySettingsStore store;
    SaveSettings(copy, store, kDesktop, kWindow, nullptr);
    return store;
}

Settings Changed() {
    Settings s;
    std::uint32_t n = 3;
    for (const DwordSetting& d : kSwitchSettings)
        s.*d.member = (n++ % 2) ? 0 : 5;
    const std::uint32_t numbers[6] = {7, 150, 20, 50, 9, 40}; // inside their ranges
    for (int i = 0; i < 6; ++i)
        s.*kNumberSettings[i].member = numbers[i];
    s.syntax = false;
    s.posWindow = {10, 20, 800, 600};
    s.splitH = {0, 200, 150, 202};
    s.splitV = {150, 0, 152, 420};
    s.fontEdit.height = -20;
    s.fontEdit.italic = 1;
    s.fontEdit.charSet = 204;
    s.fontEdit.pitchAndFamily = 49;
    std::strcpy(s.fontEdit.faceName, "Lucida Console");
    s.fontLine.weight = 700;
    std::strcpy(s.fontTree.faceName, "Segoe UI, Semibold"); // a comma inside the face name
    for (int i = 0; i < kMiscColors; ++i)
        s.colorsMisc[i] = 0x01000000u * (i % 4) + 0x10101u * i;
    for (int i = 0; i < kSyntaxColors; ++i)
        s.colorsSyntax[i] = 0x04000000u + i;
    for (int i = 0; i < kCustomColors; ++i)
        s.colorsCust[i] = 0x100u * (i + 1);
    for (int i = 0; i < kChromeColors; ++i)
        s.colorsChrome[i] = 0xFFFFFFFFu - i;
    s.schemeName = "Night";
    s.projectName = "MyProject";
    s.projectFolder = "C:\\masm32\\Projects\\MyProject\\";
    return s;
}

TEST(SettingsFile, RoundTripKeepsEveryValue) {
    Settings s = Changed();
    FolderValues folders;
    for (int i = 0; i < kFolderCount; ++i)
        folders[i] = "C:\\Folder " + std::to_string(i) + "\\";
    folders[kUse2Dir] = " "; // a blank: "not set", kept as it is
    std::string text = WriteSettingsFile(s, folders);
    EXPECT_EQ(text.rfind("[Vantor V5]\r\n", 0), 0u);
    EXPECT_NE(text.find("\r\nPref AutoSave On=0\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n[Default Root Dir]=C:\\Folder 0\\\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nFontTree=-11,0,0,0,400,0,0,0,0,0,0,0,0,Segoe UI, Semibold\r\n"), std::string::npos);

    SettingsFileContents back;
    SettingsFileResult r = ReadSettingsFile(text, back);
    EXPECT_TRUE(r.unreadable.empty());
    EXPECT_EQ(r.taken, kFolderCount + 15 + 6 + 3 + 3 + 4 + 2);
    EXPECT_EQ(back.folders, folders);
    EXPECT_FALSE(back.settings.syntax);
    back.settings.projectFolder = s.projectFolder; // that one is a folder value, not a variable
    test::MemorySettingsStore want = Stored(s), got = Stored(back.settings);
    for (const auto& [name, value] : want.values)
        EXPECT_EQ(got.values[name].bytes, value.bytes) << name;
    EXPECT_EQ(back.settings.schemeName, "Night");
}

// A file edited by hand: any case and spacing, comments, other sections ignored, missing
// values left alone, bad ones named.
TEST(SettingsFile, HandEditedFileTakesWhatItCan) {
    const std::string text = "; my settings\r\n"
                             "[Elsewhere]\r\nSet Tab Width=99\r\n"
                             "[vantor v5]\r\n"
                             "  set tab width =  8 \r\n"
                             "Set Wheel Num=0x20\n"
                             "Set Line Width=-1\r\n"
                             "Set Scroll Speed=301\r\n"
                             "Pref Syntax On=0\r\n"
                             "Pos SplitV=1,2,3\r\n"
                             "FontEdit=-14,0,0,0,400,0,0,0,0,0,0,0,0,ThisFaceNameIsFarTooLongForALogFont\r\n"
                             "Colors Chrome=0x123456,0xABCDEF\r\n"
                             "Colors Syntax=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\r\n"
                             "[Default Bin Dir.]=D:\\masm32\\\r\n"
                             "szProject Name=\r\n";
    SettingsFileContents c;
    SettingsFileResult r = ReadSettingsFile(text, c);
    EXPECT_EQ(c.settings.tabWidth, 8u);
    EXPECT_EQ(c.settings.wheelNum, 32u);
    EXPECT_EQ(c.settings.lineWidth, 37u);
    EXPECT_FALSE(c.settings.syntax);
    EXPECT_EQ(c.settings.colorsChrome[0], 0x123456u);
    EXPECT_EQ(c.settings.colorsChrome[1], 0xABCDEFu);
    EXPECT_EQ(c.settings.colorsChrome[2], kDefaultChromeColors[2]); // a shorter block fills its start
    EXPECT_EQ(c.settings.colorsSyntax, kDefaultSyntaxColors);
    EXPECT_STREQ(c.settings.fontEdit.faceName, "Courier New");
    EXPECT_EQ(c.settings.splitV.right, 144);
    EXPECT_EQ(c.settings.projectName, "Pgm02");
    EXPECT_EQ(c.folders[kBinDir], "D:\\masm32\\");
    EXPECT_TRUE(r.folderPresent[kBinDir]);
    EXPECT_FALSE(r.folderPresent[kRootDir]);
    EXPECT_EQ(r.taken, 5);
    EXPECT_EQ(c.settings.scrollSpeed, 100u); // outside its range
    EXPECT_EQ(r.unreadable, (std::vector<std::string>{"Set Scroll Speed", "Set Line Width", "Pos SplitV", "FontEdit", "Colors Syntax",
                                                      "szProject Name"}));
}

TEST(SettingsFile, WithoutItsSectionNothingIsTaken) {
    SettingsFileContents c;
    EXPECT_EQ(ReadSettingsFile("Set Tab Width=8\r\n[Other]\r\nSet Tab Width=9\r\n", c).taken, 0);
    EXPECT_EQ(c.settings.tabWidth, 3u);
    EXPECT_EQ(ReadSettingsFile("", c).taken, 0);
}

// A line end inside a value would otherwise become a value of its own on import.
TEST(SettingsFile, LineEndsInValuesCannotAddEntries) {
    Settings s;
    s.projectName = "Demo\r\nSet Tab Width=77";
    SettingsFileContents back;
    ReadSettingsFile(WriteSettingsFile(s, FolderValues{}), back);
    EXPECT_EQ(back.settings.tabWidth, 3u);
    EXPECT_EQ(back.settings.projectName, "Demo  Set Tab Width=77");
}

} // namespace
} // namespace vantor
