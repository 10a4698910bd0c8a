#include "documents/recent_files.h"

#include <gtest/gtest.h>

using namespace vantor;

TEST(RecentFiles, ItemTextShortening) {
    struct Case {
        std::string path, expected;
    };
    const std::string p37 = "C:\\" + std::string(28, 'a') + "\\x.asm";     // 37 characters
    const std::string p39 = "C:\\Projects\\Samples\\Window\\Window01.asm"; // 39 characters, 40 with one more
    const Case cases[] = {
        {"C:\\a.asm", "C:\\a.asm"},
        {std::string(35, 'x'), std::string(35, 'x')},
        {std::string(36, 'x'), "xxx..." + std::string(28, 'x')},
        {p37, "C:\\..." + p37.substr(p37.size() - 28)},
        {p39 + "m", "C:\\...Samples\\Window\\Window01.asmm"},
        {"C:\\" + std::string(200, 'b') + ".inc", "C:\\..." + std::string(24, 'b') + ".inc"},
    };
    for (const Case &c : cases) {
        std::string text = RecentItemText(c.path);
        EXPECT_EQ(text, c.expected) << c.path;
        EXPECT_LE(text.size(), 35u);
    }
    // Ampersands are doubled after shortening, so the menu shows the path as it is.
    EXPECT_EQ(RecentItemText("C:\\R&D\\a.asm"), "C:\\R&&D\\a.asm");
    EXPECT_EQ(RecentItemText("C:\\" + std::string(30, 'x') + "\\A&B.asm"), "C:\\..." + std::string(20, 'x') + "\\A&&B.asm");
}

TEST(RecentFiles, ValueNames) {
    EXPECT_EQ(RecentValueName(1), "File 01");
    EXPECT_EQ(RecentValueName(15), "File 15");
    EXPECT_EQ(RecentValueForCommand(1401), "File 01");
    EXPECT_EQ(RecentValueForCommand(1415), "File 15");
    EXPECT_EQ(RecentValueForCommand(1400), "");
    EXPECT_EQ(RecentValueForCommand(1416), "");
}

TEST(RecentFiles, ListUpdates) {
    using List = std::vector<std::string>;
    List full;
    for (int i = 1; i <= 15; ++i)
        full.push_back("C:\\f" + std::to_string(i) + ".asm");
    List fullPlusNew = {"C:\\new.asm"};
    fullPlusNew.insert(fullPlusNew.end(), full.begin(), full.end() - 1);
    const std::string longPath = "C:\\" + std::string(180, 'L') + ".asm";
    struct Case {
        const char *name;
        List stored;
        std::string path;
        bool remove;
        List expected;
    };
    const Case cases[] = {
        {"add to empty", {}, "C:\\a.asm", false, {"C:\\a.asm"}},
        {"add on top", {"C:\\a.asm", "C:\\b.asm"}, "C:\\c.asm", false, {"C:\\c.asm", "C:\\a.asm", "C:\\b.asm"}},
        {"reopened moves to top, others keep order",
         {"C:\\a.asm", "C:\\b.asm", "C:\\c.asm"},
         "c:\\B.ASM",
         false,
         {"c:\\B.ASM", "C:\\a.asm", "C:\\c.asm"}},
        {"sixteenth drops the oldest", full, "C:\\new.asm", false, fullPlusNew},
        {"remove", {"C:\\a.asm", "C:\\b.asm", "C:\\c.asm"}, "C:\\B.asm", true, {"C:\\a.asm", "C:\\c.asm"}},
        {"remove absent", {"C:\\a.asm"}, "C:\\z.asm", true, {"C:\\a.asm"}},
        {"rebuild only", {"C:\\a.asm", "C:\\b.asm"}, "", true, {"C:\\a.asm", "C:\\b.asm"}},
        {"long path kept", {"C:\\a.asm"}, longPath, false, {longPath, "C:\\a.asm"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UpdatedRecentList(c.stored, c.path, c.remove), c.expected) << c.name;
}
