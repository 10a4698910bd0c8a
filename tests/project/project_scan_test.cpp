#include "project/project_scan.h"

#include <gtest/gtest.h>

using namespace vantor;

namespace {

std::vector<FolderEntry> Files(std::initializer_list<const char*> names) {
    std::vector<FolderEntry> entries;
    for (const char* n : names)
        entries.push_back({n, false});
    return entries;
}

std::vector<std::string> Names(const ScanResult& r) {
    std::vector<std::string> names;
    for (const ListedFile& f : r.files)
        names.push_back(f.name);
    return names;
}

} // namespace

TEST(ProjectScan, ExtensionsAndImages) {
    struct Case {
        const char* name;
        const char* ext;
        int image;
        bool kept;
    };
    const Case cases[] = {
        {"Demo.asm", "asm", kImageAsm, true},  {"DEMO.ASM", "asm", kImageAsm, true},
        {"Demo.def", "def", kImageDef, true},  {"rsrc.rc", "rc", kImageRc, true},
        {"Demo.inc", "inc", kImageInc, true},  {"make.bat", "bat", kImageOther, true},
        {"Demo.obj", "obj", kImageOther, false}, {"a.b.Asmx", "asm", kImageAsm, true},
        {"Makefile", "", kImageOther, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScanExtension(c.name), c.ext) << c.name;
        EXPECT_EQ(FileImage(ScanExtension(c.name)), c.image) << c.name;
        EXPECT_EQ(FilterKeeps(ScanExtension(c.name)), c.kept) << c.name;
    }
}

TEST(ProjectScan, ListModeWithAndWithoutFilter) {
    std::vector<FolderEntry> entries = Files({".", "..", "Demo.asm", "Demo.obj", "Demo.exe", "rsrc.rc", "Demo.inc",
                                              "make.bat", "Demo.def", "README", ".hidden.asm"});
    entries.push_back({"BackUp.old", true}); // folders never listed
    ScanResult on = ScanEntries(entries, ScanMode::List, true, "Demo", "");
    EXPECT_EQ(Names(on), (std::vector<std::string>{"Demo.asm", "rsrc.rc", "Demo.inc", "make.bat", "Demo.def"}));
    ScanResult off = ScanEntries(entries, ScanMode::List, false, "Demo", "");
    EXPECT_EQ(Names(off), (std::vector<std::string>{"Demo.asm", "Demo.obj", "Demo.exe", "rsrc.rc", "Demo.inc",
                                                    "make.bat", "Demo.def"}));
    for (std::size_t i = 0; i < off.files.size(); ++i)
        EXPECT_EQ(off.files[i].index, static_cast<int>(i));
    EXPECT_EQ(off.files[2].image, kImageOther);
    EXPECT_FALSE(off.warnNothingFound);
}

TEST(ProjectScan, FindProgram) {
    struct Case {
        std::vector<FolderEntry> entries;
        const char* project;
        const char* title;
        const char* program; // empty: the warning
    };
    const Case cases[] = {
        {Files({"Demo.exe", "Test.exe"}), "Demo", "", "Demo.exe"},
        {Files({"Test.exe", "DEMO.EXE"}), "demo", "", "DEMO.EXE"},
        {Files({"Other.exe", "Test.exe"}), "Demo", "Test.asm", "Test.exe"},
        {Files({"Other.exe", "Second.exe"}), "Demo", "Demo.asm", ""},
        {Files({"Only.exe", "Demo.asm"}), "Demo", "", "Only.exe"}, // a single program always counts
        {Files({"Other.exe", "Test.exe"}), "Demo", "Test.asmx", ""}, // four-character extension: no second name
        {Files({"Demo.asm", "rsrc.rc"}), "Demo", "Demo.asm", ""},
    };
    for (const Case& c : cases) {
        ScanResult r = ScanEntries(c.entries, ScanMode::FindProgram, true, c.project, c.title);
        EXPECT_EQ(r.program, c.program) << c.project << " " << c.title;
        EXPECT_EQ(r.warnNothingFound, std::string(c.program).empty());
        EXPECT_TRUE(r.files.empty());
    }
}

TEST(ProjectScan, CountOutputs) {
    ScanResult r = ScanEntries(Files({"Demo.dll", "demo.LIB", "Demo.inc", "Other.inc", "Demo.exe", "Demo.obj"}),
                               ScanMode::CountOutputs, true, "Demo", "Demo.asm");
    EXPECT_EQ(r.counts.dll, 1);
    EXPECT_EQ(r.counts.lib, 1);
    EXPECT_EQ(r.counts.inc, 1);
    EXPECT_EQ(r.counts.exe, 1);
    EXPECT_FALSE(r.warnNothingFound);
    EXPECT_TRUE(r.program.empty());

    ScanResult none = ScanEntries(Files({"Other.dll", "x.obj"}), ScanMode::CountOutputs, true, "Demo", "");
    EXPECT_FALSE(none.counts.Any());
    EXPECT_TRUE(none.warnNothingFound);
}
