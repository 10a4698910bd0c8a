/*
 * Checks on made-up drives and paths how Setup picks the drives to search, lists the folders that
 * may hold MASM32, and tells its own folder and windows.inc by name.
 */
#include "setup/setup_rules.h"

#include <gtest/gtest.h>

using namespace vantor;

TEST(FixedDriveLetters, OnlyFixedDrivesFromC) {
    // A: B: C: D: E: present; D: is a CD-ROM.
    auto isFixed = [](char letter) { return letter != 'D'; };
    // Bit 0 stands for A:, so 0x1F is A: to E:; A: and B: are left out even though isFixed accepts
    // them.
    EXPECT_EQ(FixedDriveLetters(0x1F, isFixed), "CE");
    EXPECT_EQ(FixedDriveLetters(0x3, isFixed), "");
    EXPECT_EQ(FixedDriveLetters(1u << 25 | 1u << 2, isFixed), "CZ");
    EXPECT_EQ(FixedDriveLetters(0x1F, [](char) { return false; }), "");
}

TEST(IsWindowsIncName, ElevenCharactersWithItsLetters) {
    EXPECT_TRUE(IsWindowsIncName("windows.inc"));
    EXPECT_TRUE(IsWindowsIncName("WINDOWS.INC"));
    EXPECT_FALSE(IsWindowsIncName("windows.in"));
    EXPECT_FALSE(IsWindowsIncName("wow32.inc"));
    // Eleven characters as well, so the length alone does not decide.
    EXPECT_FALSE(IsWindowsIncName("kernel3.inc"));
}

TEST(SetupFolders, RootAndSetupFolder) {
    EXPECT_TRUE(IsSetupFolder("C:\\Vantor\\Setup"));
    EXPECT_TRUE(IsSetupFolder("C:\\Vantor\\setup\\"));
    EXPECT_FALSE(IsSetupFolder("C:\\Vantor"));
    EXPECT_FALSE(IsSetupFolder("tup"));
    EXPECT_EQ(RootFolderOf("C:\\Vantor"), "C:\\Vantor\\");
    EXPECT_EQ(RootFolderOf("C:\\"), "C:\\");
    EXPECT_EQ(RootWithoutDrive("C:\\Tools\\Vantor"), "Tools\\Vantor");
    EXPECT_EQ(RootWithoutDrive("C:\\"), "");
    EXPECT_EQ(FolderOfPath("C:\\masm32\\include\\wow32.inc"), "C:\\masm32\\include\\");
}

TEST(MasmCandidates, LikelyPlacesInOrderEachOnce) {
    std::vector<std::string> folders = MasmCandidates("E:\\tools\\MASM32", {"C:\\", "e:\\"},
                                                      {"C:\\masm32\\bin\\", "D:\\x\\BIN", "D:\\y\\tools\\"});
    std::vector<std::string> expected = {"E:\\tools\\MASM32\\", "C:\\masm32\\", "e:\\masm32\\", "D:\\x\\"};
    EXPECT_EQ(folders, expected);
    EXPECT_EQ(MasmCandidates("", {}, {}), std::vector<std::string>{});
}

TEST(PathFolders, SplitsUnquotesAndDropsEmptyEntries) {
    std::vector<std::string> expected = {"C:\\Windows\\", "C:\\Program Files\\x\\", "D:\\bin\\"};
    EXPECT_EQ(PathFolders("C:\\Windows;;\"C:\\Program Files\\x\";D:\\bin\\ ;"), expected);
    EXPECT_TRUE(PathFolders("").empty());
}

