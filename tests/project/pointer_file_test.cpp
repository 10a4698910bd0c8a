// Pointer files: header line, both readings of the project folder, section
// entries that never disturb the header, and the build's rewrite of the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "building/build_commands.h"
#include "project/pointer_file.h"

using namespace vantor;

TEST(PointerFile, PathAndHeader) {
    // The root is expected to end in a backslash already, and the header line carries no line end
    // of its own.
    EXPECT_EQ(PointerFilePath("C:\\Ed\\", "Demo"), "C:\\Ed\\Pointers\\Demo.ptr");
    EXPECT_EQ(PointerHeaderLine("Demo", "C:\\Ed\\Projects\\Demo\\"), "Demo: C:\\Ed\\Projects\\Demo\\");
}

// This reading takes what follows the first colon and space, up to the end of that line.
TEST(PointerFile, ProjectFolderFromHeader) {
    struct Case {
        const char *text;
        bool found;
        // Not compared when found is false; the empty string just fills the field.
        const char *folder;
    };
    // The colon of a drive is followed by a backslash, so it never matches ": ". In "Demo
    // C:\P\Demo\" the first match is therefore on the next line, in "x: y", and the result is "y".
    const Case cases[] = {
        {"Demo: C:\\Ed\\Projects\\Demo\\", true, "C:\\Ed\\Projects\\Demo\\"}, // wizard: no line end
        {"Demo: C:\\P\\Demo\\\r\n\r\n[SaveBuild]\r\nL1=x\r\n", true, "C:\\P\\Demo\\"},
        {"Demo: C:\\P\\Demo\\\n[BookMarks]\n", true, "C:\\P\\Demo\\"},
        {"Demo C:\\P\\Demo\\\r\nx: y\r\n", true, "y"}, // first ": " anywhere
        {"Demo:C:\\P\\Demo\\", false, ""},
        {"", false, ""},
    };
    for (const Case &c : cases) {
        auto folder = ProjectFolderFromHeader(c.text);
        // Fatal, so that an empty optional is not dereferenced below.
        ASSERT_EQ(folder.has_value(), c.found) << c.text;
        if (c.found) {
            EXPECT_EQ(*folder, c.folder) << c.text;
        }
    }
}

// Stricter than the reading above, as the result names a folder to delete: in doubt there is no
// result.
TEST(PointerFile, ProjectFolderForDelete) {
    struct Case {
        const char *text;
        bool found;
        const char *folder;
    };
    // "C:\P\Demo" without a closing backslash is cut back to "C:\P\", and the backslashes in the
    // later line "A=\b\" play no part. "C:\P\..\" is refused since it leads back to the drive
    // root.
    const Case cases[] = {
        {"Demo: C:\\P\\Demo\\\r\n", true, "C:\\P\\Demo\\"},
        {"Demo: C:\\P\\Demo\\Demo.asm", true, "C:\\P\\Demo\\"},   // up to the last backslash
        {"Demo: \\P\\Demo\\", true, "D:\\P\\Demo\\"},             // root folder's drive put in front
        {"Demo: Demo", false, ""},                                // no backslash after the colon
        {"Demo: C:\\P\\Demo\r\n[x]\r\nA=\\b\\", true, "C:\\P\\"}, // only the header line counts
        {"Demo: C:\\", false, ""},                                // a drive root is never a project
        {"Demo: \\", false, ""},
        {"Demo: C:\\P\\..\\", false, ""},
        {"no colon at all", false, ""},
    };
    for (const Case &c : cases) {
        auto folder = ProjectFolderForDelete(c.text, "D:\\Ed\\");
        ASSERT_EQ(folder.has_value(), c.found) << c.text;
        if (c.found) {
            EXPECT_EQ(*folder, c.folder) << c.text;
        }
    }
}

// The first line is never taken for an entry or a section, however it looks, unless it is a
// section line in a file without a header.
TEST(PointerFile, EntriesKeepTheHeaderLine) {
    struct Case {
        const char *name;
        const char *before;
        const char *after;
    };
    // Each writes BookMarks/Demo.asm = V.
    const Case cases[] = {
        {"wizard header without line end", "Demo: C:\\P\\Demo\\",
         "Demo: C:\\P\\Demo\\\r\n\r\n[BookMarks]\r\nDemo.asm=V\r\n"},
        {"header looking like an entry", "Demo=x: C:\\P\\", "Demo=x: C:\\P\\\r\n\r\n[BookMarks]\r\nDemo.asm=V\r\n"},
        {"build header and saved build", "Demo: C:\\P\\\r\n\r\n[SaveBuild]\r\nL1=ab\r\n",
         "Demo: C:\\P\\\r\n\r\n[SaveBuild]\r\nL1=ab\r\n\r\n[BookMarks]\r\nDemo.asm=V\r\n"},
        {"replace existing entry", "Demo: C:\\P\\\r\n[BookMarks]\r\ndemo.ASM=old\r\nUtil.asm=u\r\n",
         "Demo: C:\\P\\\r\n[BookMarks]\r\nDemo.asm=V\r\nUtil.asm=u\r\n"},
        {"no header at all", "[BookMarks]\r\nx=1\r\n", "[BookMarks]\r\nx=1\r\nDemo.asm=V\r\n"},
    };
    for (const Case &c : cases) {
        std::string text = c.before;
        // Edits the text in place: an entry of that name is replaced where it stands, otherwise it
        // is added, along with its section if that is missing.
        WritePointerEntry(text, kBookMarksSection, "Demo.asm", "V");
        EXPECT_EQ(text, c.after) << c.name;
        // Section and key are asked for in other letter case than they were written, since neither
        // is case sensitive.
        EXPECT_EQ(ReadPointerEntry(text, "bookmarks", "DEMO.asm"), "V") << c.name;
    }
    // A header that reads like a section opener is still the header.
    std::string tricky = "Demo: C:\\[SaveBuild]\\\r\nL1=zz\r\n";
    // Line one is skipped as header, so "L1=zz" belongs to no section and the link entry reads as
    // empty.
    EXPECT_EQ(ReadPointerEntry(tricky, kSaveBuildSection, kKeyLink), "");
}

TEST(PointerFile, SavedBuildUsableOnlyWithTwoCharacterLink) {
    struct Case {
        const char *text;
        bool usable;
    };
    // The length counts after trimming: "L1= x " leaves one character and is not usable, "L1=xy"
    // has two and is.
    const Case cases[] = {
        {"Demo: C:\\P\\", false},
        {"Demo: C:\\P\\\r\n[SaveBuild]\r\nL1=\r\n", false},
        {"Demo: C:\\P\\\r\n[SaveBuild]\r\nL1= x \r\n", false},
        {"Demo: C:\\P\\\r\n[SaveBuild]\r\nL1=xy\r\n", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadSavedBuild(c.text).Usable(), c.usable) << c.text;
    SavedBuild saved =
        ReadSavedBuild("D: C:\\\r\n[savebuild]\r\nr1=R\r\nA1=A\r\nL1=LL\r\nL2= Linking: a.obj \r\n\r\n\r\n");
    EXPECT_EQ(saved.resource, "R");
    EXPECT_EQ(saved.assemble, "A");
    EXPECT_EQ(saved.link, "LL");
    // Blanks around the value are dropped, and the empty lines after it do not become part of it.
    EXPECT_EQ(saved.linkCaption, "Linking: a.obj");
}

TEST(PointerFile, BuildTextKeepsBookmarksAndRoundTripsSavedBuild) {
    // The assemble command ends in a blank and the caption has a leading blank and two line ends,
    // so the round trip below shows what writing keeps and reading trims.
    BuildCommandSet set;
    set.resourceCommand = "M\\bin\\rc /I M\\Include rsrc.rc";
    set.assembleCommand = "M\\bin\\ml /c a.asm b.asm ";
    set.linkCommand = "M\\bin\\link a.obj b.obj rsrc.res";
    set.linkCaption = " Linking: a.obj b.obj rsrc.res\r\n\r\n";
    set.moduleCount = 2;

    // A null command set gives the header and an empty line, with no [SaveBuild] section.
    std::string single = ComposeBuildPointerText("Demo", "C:\\P\\Demo\\", nullptr, "");
    EXPECT_EQ(single, "Demo: C:\\P\\Demo\\\r\n\r\n");

    // The old text has another folder, an old link entry and no final line end. Only its bookmarks
    // may survive.
    std::string previous = "Demo: C:\\Old\\\r\n[SaveBuild]\r\nL1=x\r\n[BookMarks]\r\nDemo.asm=keep";
    std::string text = ComposeBuildPointerText("Demo", "C:\\P\\Demo\\", &set, previous);
    // Three line ends follow the L2 value: two belong to the caption itself and one closes the
    // entry. The bookmark line gains the line end it lacked.
    EXPECT_EQ(text, "Demo: C:\\P\\Demo\\\r\n\r\n[SaveBuild]\r\n"
                    "R1=M\\bin\\rc /I M\\Include rsrc.rc\r\n"
                    "A1=M\\bin\\ml /c a.asm b.asm \r\n"
                    "L1=M\\bin\\link a.obj b.obj rsrc.res\r\n"
                    "L2= Linking: a.obj b.obj rsrc.res\r\n\r\n\r\n"
                    "[BookMarks]\r\nDemo.asm=keep\r\n");
    SavedBuild back = ReadSavedBuild(text);
    EXPECT_EQ(back.link, set.linkCommand);
    EXPECT_EQ(back.assemble, "M\\bin\\ml /c a.asm b.asm");
    // Reading trims the caption, so the blank and line ends must be put back before it equals the
    // original.
    EXPECT_EQ(" " + back.linkCaption + "\r\n\r\n", set.linkCaption);
    EXPECT_EQ(ReadPointerEntry(text, kBookMarksSection, "demo.asm"), "keep");
    EXPECT_EQ(*ProjectFolderFromHeader(text), "C:\\P\\Demo\\");
}

TEST(PointerFile, WizardTexts) {
    EXPECT_EQ(ComposeWizardPointerText("Demo", "C:\\P\\Demo\\"), "Demo: C:\\P\\Demo\\");
    // An empty resource command leaves out the R1 line altogether rather than writing it without a
    // value.
    EXPECT_EQ(ComposeLibraryPointerText("Lb", "C:\\P\\Lb\\", "", "ml Lb.asm", "lib Lb.obj"),
              "Lb: C:\\P\\Lb\\\r\n\r\n[SaveBuild]\r\nA1=ml Lb.asm\r\nL1=lib Lb.obj\r\n");
    EXPECT_EQ(ComposeLibraryPointerText("Lb", "C:\\P\\Lb\\", "rc Lb.rc", "a", "l"),
              "Lb: C:\\P\\Lb\\\r\n\r\n[SaveBuild]\r\nR1=rc Lb.rc\r\nA1=a\r\nL1=l\r\n");
}

// Runs the file functions in a new temporary folder for each test, so nothing depends on files
// left by another.
class PointerFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so it needs a writable array, and dir is set
        // only afterwards.
        char tmpl[] = "/tmp/vantor_ptr_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = dir + "/Demo.ptr";
    }
    void TearDown() override {
        // The file goes first, because a folder can be removed only when it is empty.
        std::remove(path.c_str());
        std::remove(dir.c_str());
    }
    std::string Read() {
        std::string text;
        // EXPECT and not ASSERT, since a fatal check cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(ReadTextFile(path, text));
        return text;
    }
    std::string dir, path;
};

TEST_F(PointerFileOnDisk, EntryWritesKeepHeaderAndMissingFileReadsEmpty) {
    EXPECT_FALSE(PathExists(path));
    EXPECT_EQ(ReadPointerFileEntry(path, kBookMarksSection, "Demo.asm"), "");
    ASSERT_TRUE(WriteTextFile(path, "Demo: C:\\P\\Demo\\"));
    EXPECT_TRUE(PathExists(path));
    ASSERT_TRUE(WritePointerFileEntry(path, kBookMarksSection, "Demo.asm", "one"));
    ASSERT_TRUE(WritePointerFileEntry(path, kBookMarksSection, "Util.asm", "two"));
    // Matches the first entry despite the letter case, so it takes that line's place ahead of
    // Util.asm and brings its own spelling of the key.
    ASSERT_TRUE(WritePointerFileEntry(path, kBookMarksSection, "DEMO.ASM", "three"));
    EXPECT_EQ(Read(), "Demo: C:\\P\\Demo\\\r\n\r\n[BookMarks]\r\nDEMO.ASM=three\r\nUtil.asm=two\r\n");
    std::string limited;
    // The last argument caps what is read: four bytes of "Demo: C:\P\Demo\" are "Demo".
    ASSERT_TRUE(ReadTextFile(path, limited, 4));
    EXPECT_EQ(limited, "Demo");
}

TEST_F(PointerFileOnDisk, BuildRecordingRules) {
    // Only the module count is set. One module leaves no commands to save, which the first two
    // steps below rely on.
    BuildCommandSet single;
    single.moduleCount = 1;
    BuildCommandSet multi;
    multi.moduleCount = 2;
    multi.linkCommand = "link a.obj b.obj";
    multi.linkCaption = " Linking: a.obj b.obj \r\n\r\n";

    // No file yet: a single-module build records the header only.
    ASSERT_TRUE(RecordBuildInPointerFile(path, "Demo", "C:\\P\\Demo\\", single));
    EXPECT_EQ(Read(), "Demo: C:\\P\\Demo\\\r\n\r\n");
    // An existing file stays as it is after a single-module build.
    ASSERT_TRUE(WriteTextFile(path, "Demo: C:\\Kept\\\r\n[BookMarks]\r\nDemo.asm=b\r\n"));
    // False here means that nothing was written, not that writing failed; the old folder stays as
    // well.
    EXPECT_FALSE(RecordBuildInPointerFile(path, "Demo", "C:\\P\\Demo\\", single));
    EXPECT_EQ(Read(), "Demo: C:\\Kept\\\r\n[BookMarks]\r\nDemo.asm=b\r\n");
    // A multi-module build replaces it, keeping the bookmarks.
    ASSERT_TRUE(RecordBuildInPointerFile(path, "Demo", "C:\\P\\Demo\\", multi));
    std::string text = Read();
    // The header now has the folder passed in, so the old "C:\Kept\" is gone while the bookmark is
    // carried over.
    EXPECT_EQ(*ProjectFolderFromHeader(text), "C:\\P\\Demo\\");
    EXPECT_EQ(ReadSavedBuild(text).link, "link a.obj b.obj");
    EXPECT_EQ(ReadPointerEntry(text, kBookMarksSection, "Demo.asm"), "b");
    // A file that cannot be created is reported by the result only.
    EXPECT_FALSE(RecordBuildInPointerFile(dir + "/missing/Demo.ptr", "Demo", "C:\\P\\", multi));
}
