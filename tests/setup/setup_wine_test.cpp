// Setup runs in-process against a root folder and fake drives made in a temp folder:
// the folder values in the registry, windows.inc, and the rewritten sources, pointer
// files and rebuild batch; then the dialog itself, driven by its buttons.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/settings.h"
#include "resources/setup_ids.h"
#include "setup/setup_dialog_win.h"
#include "setup/setup_run_win.h"
#include "setup/setup_texts.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/test_files.h"
#include "tests/support/settings_key.h"

using namespace vantor;
using namespace vantor::test;

namespace {

// Builds a small editor folder, two fake drives and a fake MASM32 package, runs Setup on them and
// compares files, registry values and prompts with the expected ones. The fixture recreates the
// tree and clears the settings key for each test, so a value read as missing was not written by
// that run. Prompts are answered from prompts_, and progress_ records what Setup reports and can
// cancel the walk. The dialog tests pass their clicks through the global gScript to a timer
// callback, which presses the buttons while the dialog is open.
void DeleteTree(const std::string &folder) {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = data.cFileName;
            // Following these two entries would recurse into the same folder without end, or climb
            // to the parent and delete its files.
            if (name == "." || name == "..")
                continue;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                DeleteTree(folder + name + "\\");
            else
                DeleteFileA((folder + name).c_str());
        } while (FindNextFileA(find, &data));
        // The search handle is closed before the folder is removed, since an open search can keep
        // Windows from removing it.
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}


bool IsFolder(const std::string &path) {
    DWORD a = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all its bits set, so the directory bit alone would report a
    // missing path as a folder.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// A folder value as stored: REG_SZ holding the text (Wine's ANSI registry calls add the
// terminating zero that Setup leaves out).
std::string Stored(int index) {
    DWORD type = 0;
    std::string bytes;
    // The marker text keeps a value that does not exist apart from one that exists and is empty.
    if (!QueryValue(kFolderValueNames[index], &type, &bytes))
        return "<missing>";
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << kFolderValueNames[index];
    // One trailing zero at most is dropped. A value ending in two zeros, or with one in the
    // middle, still fails the check below.
    if (!bytes.empty() && bytes.back() == '\0')
        bytes.pop_back();
    EXPECT_EQ(bytes.find('\0'), std::string::npos) << kFolderValueNames[index];
    return bytes;
}

struct RecordedProgress : SetupProgress {
    void Status(const std::string &text) override { statuses.push_back(text); }
    void Detail(const std::string &text) override { details.push_back(text); }
    bool Walking(const std::string &folder) override {
        walked.push_back(folder);
        // The folder is recorded before the count is compared. With cancelAfter at 2, the third
        // call sees a size of 3 and returns false, so walked ends with three entries. A negative
        // cancelAfter lets the walk run to its end.
        return cancelAfter < 0 || static_cast<int>(walked.size()) <= cancelAfter;
    }
    std::vector<std::string> statuses, details, walked;
    int cancelAfter = -1; // folders the walk may list before Cancel
};

bool StartsWith(const std::string &text, const std::string &head) {
    // A text shorter than head compares as unequal and does not throw, because compare cuts the
    // length to what is there.
    return text.compare(0, head.size(), head) == 0;
}

// Mixes the cases the rewrite must tell apart: windows.inc, other package files, the project's own
// MyInc.inc, and an include after .code, which the tests expect to stay as written.
const char kProgram[] = "; Pgm02\r\n"
                        "include C:\\old\\include\\windows.inc\r\n"
                        "include C:\\old\\include\\user32.inc\r\n"
                        "includelib C:\\old\\lib\\user32.lib\r\n"
                        "include MyInc.inc\r\n"
                        ".code\r\n"
                        "include C:\\old\\include\\late.inc\r\n";
const char kResource[] = "#include \"C:\\old\\include\\resource.h\"\r\n";
// Has bare names and no final line break. Under Remove there is nothing to strip, so the tests use
// it as a file that must come back byte for byte.
const char kPlainSource[] = "include user32.inc\r\ninclude MyInc.inc";

class SetupRun : public ::testing::Test {
protected:
    void SetUp() override {
        DeleteSettingsKey();
        // The blanks in this name and in "Ed Root" reach the paths Setup writes. They are what
        // makes the brackets in sources and the quotes in commands appear in the expected texts.
        base_ = ScratchFolder("setup run");
        DeleteTree(base_);
        CreateDirectoryA(base_.c_str(), nullptr);
        root_ = base_ + "Ed Root\\";
        drive1_ = base_ + "drive c\\";
        drive2_ = base_ + "drive e\\";
        // The Tools level keeps the package out of the masm32 folder directly under a search root.
        // That place is looked at first, so a run with these roots has to walk the drives.
        masm_ = drive1_ + "Tools\\MASM32\\";
        // A Masm32 folder without wow32.inc is only walked through.
        PutFile(drive1_ + "Apps\\masm32\\readme.txt", "not the package");
        PutFile(masm_ + "include\\wow32.inc", "; wow32");
        PutFile(masm_ + "include\\windows.inc", "; the package's windows.inc");
        PutFile(masm_ + "bin\\ml.exe", "");
        // The help file is on the second drive and the package on the first, so a run that finds
        // both has searched both roots.
        PutFile(drive2_ + "docs\\help\\Win32.hlp", "help");

        PutFile(root_ + "Vantor.exe", "");
        PutFile(root_ + "Programs\\Pgm02\\Pgm02.asm", kProgram);
        PutFile(root_ + "Programs\\Pgm02\\rsrc.rc", kResource);
        // Holds a statement that would be rewritten in a source. It must stay as it is because of
        // its .txt extension.
        PutFile(root_ + "Programs\\Pgm02\\notes.txt", "include C:\\old\\include\\user32.inc");
        PutFile(root_ + "Programs\\Vantor\\Vantor.bat", "old batch");
        PutFile(root_ + "Projects\\Demo\\Demo.asm", kPlainSource);
        PutFile(root_ + "Addins\\AddinSkeleton\\AddinSkeleton.asm", "include C:\\x\\include\\kernel32.inc");
        PutFile(root_ + "Pointers\\Demo.ptr", "Demo: C:\\Old\\Projects\\Demo\\\r\n\r\n[SaveBuild]\r\n"
                                          "A1=C:\\old\\bin\\ml /c /coff /Cp x.asm\r\n");
        // No Projects\Gone folder exists under root_, unlike the folders for Demo and Pgm02. This
        // pointer file is therefore expected to keep its old path while the other two move.
        PutFile(root_ + "Pointers\\Gone.ptr", "Gone: C:\\Old\\Projects\\Gone\\");
        PutFile(root_ + "Pointers\\Pgm02.ptr", "Pgm02: Z:\\Old\\Programs\\Pgm02\\");
    }
    void TearDown() override {
        DeleteTree(base_);
        DeleteSettingsKey();
    }

    SetupRequest Request(PathOption option) const {
        SetupRequest r;
        // Cuts the final backslash, the form in which Windows reports a current folder. The stored
        // root value is expected with the backslash again, so Setup has to add it.
        r.currentFolder = root_.substr(0, root_.size() - 1);
        r.option = option;
        r.searchRoots = {drive1_, drive2_};
        return r;
    }

    std::string base_, root_, drive1_, drive2_, masm_;
    ScriptedPrompter prompts_;
    RecordedProgress progress_;
};

TEST_F(SetupRun, WritesFoldersCopiesWindowsIncAndRewritesPaths) {
    prompts_.defaultButton = IDOK;
    EXPECT_EQ(RunSetup(Request(PathOption::Remove), progress_), SetupOutcome::Done);

    // Exactly one prompt: the root has no windows.inc yet, so Setup has nothing to ask about
    // before its closing message.
    ASSERT_EQ(prompts_.asked.size(), 1u);
    const std::string &done = prompts_.asked[0].text;
    EXPECT_TRUE(StartsWith(done, kDoneCopiedText)) << done;
    // The message says plainly what was found.
    EXPECT_NE(done.find("MASM32 folder: " + masm_), std::string::npos) << done;
    EXPECT_NE(done.find("Win32.hlp: " + drive2_ + "docs\\help\\Win32.hlp"), std::string::npos) << done;
    EXPECT_EQ(prompts_.asked[0].caption, "Setup");
    EXPECT_EQ(prompts_.asked[0].flags, static_cast<UINT>(MB_OK));

    EXPECT_EQ(Stored(kRootDir), root_);
    EXPECT_EQ(Stored(kBackDir), root_ + "Backup\\");
    EXPECT_EQ(Stored(kBinDir), masm_);
    EXPECT_EQ(Stored(kProjDir), root_ + "Projects\\");
    EXPECT_EQ(Stored(kIncDir), root_ + "include\\");
    EXPECT_EQ(Stored(kHelpFile), drive2_ + "docs\\help\\Win32.hlp");
    EXPECT_EQ(Stored(kUse1Dir), "<missing>");

    EXPECT_EQ(GetFile(root_ + "include\\windows.inc"), "; the package's windows.inc");
    EXPECT_TRUE(IsFolder(root_ + "Backup"));
    EXPECT_TRUE(IsFolder(root_ + "Registry"));

    // The root holds a blank: the statement that points into it gets brackets.
    EXPECT_EQ(GetFile(root_ + "Programs\\Pgm02\\Pgm02.asm"), "; Pgm02\r\n"
                                                         "include <" +
                                                             root_ +
                                                             "include\\windows.inc>\r\n"
                                                             "include user32.inc\r\n"
                                                             "includelib user32.lib\r\n"
                                                             "include MyInc.inc\r\n"
                                                             ".code\r\n"
                                                             "include C:\\old\\include\\late.inc\r\n");
    EXPECT_EQ(GetFile(root_ + "Programs\\Pgm02\\rsrc.rc"), "#include \"resource.h\"\r\n");
    EXPECT_EQ(GetFile(root_ + "Programs\\Pgm02\\notes.txt"), "include C:\\old\\include\\user32.inc");
    EXPECT_EQ(GetFile(root_ + "Projects\\Demo\\Demo.asm"), kPlainSource);
    EXPECT_EQ(GetFile(root_ + "Addins\\AddinSkeleton\\AddinSkeleton.asm"), "include kernel32.inc");

    // Projects of the editor's folders move with the root; the saved build gets the package.
    EXPECT_EQ(GetFile(root_ + "Pointers\\Demo.ptr"), "Demo: " + root_ + "Projects\\Demo\\\r\n\r\n[SaveBuild]\r\nA1=\"" +
                                                     masm_ + "bin\\ml\" /c /coff /Cp /I \"" + masm_ +
                                                     "Include\" x.asm\r\n");
    EXPECT_EQ(GetFile(root_ + "Pointers\\Gone.ptr"), "Gone: C:\\Old\\Projects\\Gone\\");
    EXPECT_EQ(GetFile(root_ + "Pointers\\Pgm02.ptr"), "Pgm02: " + root_ + "Programs\\Pgm02\\");

    // The root and the package both hold blanks: the batch quotes them.
    std::string rootWithoutDrive = root_.substr(3, root_.size() - 4);
    std::string batch = GetFile(root_ + "Programs\\Vantor\\Vantor.bat");
    EXPECT_EQ(batch.substr(0, batch.find("\r\n")), "CD \"\\" + rootWithoutDrive + "\\Programs\\Vantor\\\"");
    EXPECT_NE(batch.find("\"" + masm_ + "BIN\\rc\" /I \"" + masm_ + "Include\" Vantor.rc"), std::string::npos);

    // The package is not in a likely place, so the drives were walked (once, for both files).
    EXPECT_FALSE(progress_.walked.empty());
    std::vector<std::string> expected = {kStatusChecking, kStatusMasm,     kStatusCopying,
                                         kStatusUpdating, kStatusPrograms, kStatusProjects,
                                         kStatusAddins,   kStatusPointers};
    // Compares the whole list, so a status that is missing, repeated or out of order fails the
    // test.
    EXPECT_EQ(progress_.statuses, expected);
    EXPECT_NE(std::find(progress_.details.begin(), progress_.details.end(), root_ + "Programs\\Pgm02\\\r\nPgm02.asm"),
              progress_.details.end());
}

TEST_F(SetupRun, KeepingWindowsIncStillUpdatesPaths) {
    PutFile(root_ + "include\\windows.inc", "; my own");
    // Takes away a folder Setup would normally go through. The run must still end as Done and must
    // not create the folder again.
    DeleteTree(root_ + "Projects\\");
    // This answer is used for the first prompt, the question about replacing windows.inc. The
    // closing message after it gets the default button.
    prompts_.AnswerMessage(IDNO);
    prompts_.defaultButton = IDOK;
    EXPECT_EQ(RunSetup(Request(PathOption::Add), progress_), SetupOutcome::Done);

    ASSERT_EQ(prompts_.asked.size(), 2u);
    EXPECT_EQ(prompts_.asked[0].text, kReplaceWindowsIncText);
    EXPECT_EQ(prompts_.asked[0].flags, static_cast<UINT>(MB_YESNO));
    EXPECT_TRUE(StartsWith(prompts_.asked[1].text, kDoneKeptText));
    EXPECT_EQ(GetFile(root_ + "include\\windows.inc"), "; my own");
    EXPECT_FALSE(IsFolder(root_ + "Projects"));
    // Add: the package's files get the package folder, in brackets because of its blank.
    EXPECT_EQ(GetFile(root_ + "Programs\\Pgm02\\Pgm02.asm"), "; Pgm02\r\n"
                                                         "include <" +
                                                             root_ +
                                                             "include\\windows.inc>\r\n"
                                                             "include <" +
                                                             masm_ +
                                                             "include\\user32.inc>\r\n"
                                                             "includelib <" +
                                                             masm_ +
                                                             "lib\\user32.lib>\r\n"
                                                             "include MyInc.inc\r\n"
                                                             ".code\r\n"
                                                             "include C:\\old\\include\\late.inc\r\n");
}

TEST_F(SetupRun, ReplacingWindowsIncOverwritesIt) {
    PutFile(root_ + "include\\windows.inc", "; my own");
    prompts_.AnswerMessage(IDYES);
    prompts_.defaultButton = IDOK;
    EXPECT_EQ(RunSetup(Request(PathOption::Remove), progress_), SetupOutcome::Done);
    ASSERT_EQ(prompts_.asked.size(), 2u);
    EXPECT_TRUE(StartsWith(prompts_.asked[1].text, kDoneCopiedText));
    EXPECT_EQ(GetFile(root_ + "include\\windows.inc"), "; the package's windows.inc");
}

TEST_F(SetupRun, ChangedFilesAreCopiedFirstAndLogged) {
    PutFile(root_ + "include\\windows.inc", "; my own");
    // Read before the run, since Setup rewrites this file and the copy in the backup must match
    // the earlier text.
    const std::string source = GetFile(root_ + "Programs\\Pgm02\\Pgm02.asm");
    prompts_.AnswerMessage(IDYES);
    prompts_.defaultButton = IDOK;
    EXPECT_EQ(RunSetup(Request(PathOption::Remove), progress_), SetupOutcome::Done);
    WIN32_FIND_DATAA found;
    // The folder's name changes from run to run, so it is found by pattern. FindFirstFile returns
    // the bare name only, and the path has to be put in front of it again below.
    HANDLE find = FindFirstFileA((root_ + "Backup\\Setup *").c_str(), &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE) << "no dated copy folder";
    FindClose(find);
    const std::string copies = root_ + "Backup\\" + found.cFileName + "\\";
    EXPECT_EQ(GetFile(copies + "include\\windows.inc"), "; my own");
    EXPECT_EQ(GetFile(copies + "Programs\\Pgm02\\Pgm02.asm"), source);
    const std::string log = GetFile(root_ + "Setup.log");
    EXPECT_NE(log.find("copies of the changed files: " + copies), std::string::npos) << log;
    EXPECT_NE(log.find("changed: " + root_ + "include\\windows.inc\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("changed: " + root_ + "Programs\\Pgm02\\Pgm02.asm\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("changed: " + root_ + "Projects\\Demo\\Demo.asm"), std::string::npos) << "it did not change";
}

TEST_F(SetupRun, RunsOnlyFromTheEditorsFolder) {
    SetupRequest r = Request(PathOption::Remove);
    r.currentFolder = base_ + "Scratch";
    CreateDirectoryA(r.currentFolder.c_str(), nullptr);

    // Declined: the Part's message, nothing written.
    prompts_.AnswerMessage(IDNO);
    EXPECT_EQ(RunSetup(r, progress_), SetupOutcome::WrongFolder);
    // Two prompts: the question that names the folder, then the refusal. The chosen-folder run
    // below has three, with the folder picker between them.
    ASSERT_EQ(prompts_.asked.size(), 2u);
    EXPECT_NE(prompts_.asked[0].text.find(base_ + "Scratch\\"), std::string::npos) << prompts_.asked[0].text;
    EXPECT_EQ(prompts_.asked[1].text, kWrongFolderText);
    EXPECT_EQ(Stored(kRootDir), "<missing>");
    EXPECT_FALSE(IsFolder(base_ + "Scratch\\Backup"));

    // A chosen folder without the editor is refused too.
    prompts_.asked.clear();
    prompts_.AnswerMessage(IDYES);
    prompts_.AnswerFolder(base_);
    EXPECT_EQ(RunSetup(r, progress_), SetupOutcome::WrongFolder);
    ASSERT_EQ(prompts_.asked.size(), 3u);
    EXPECT_EQ(prompts_.asked[1].kind, "folder");
    EXPECT_EQ(prompts_.asked[2].text, NotEditorFolderText(base_));
    EXPECT_EQ(Stored(kRootDir), "<missing>");

    // The editor's folder, chosen: the run goes on there.
    prompts_.asked.clear();
    prompts_.AnswerMessage(IDYES);
    prompts_.AnswerFolder(root_);
    prompts_.defaultButton = IDOK;
    EXPECT_EQ(RunSetup(r, progress_), SetupOutcome::Done);
    EXPECT_EQ(Stored(kRootDir), root_);
    EXPECT_EQ(GetFile(root_ + "Addins\\AddinSkeleton\\AddinSkeleton.asm"), "include kernel32.inc");
}

TEST_F(SetupRun, WithoutThePackageChangesNoPathsAndLeavesNoMissingFolder) {
    SetupRequest r = Request(PathOption::Remove);
    // Leaves out the first drive, the only one with the package, so the search comes to its end
    // without a match.
    r.searchRoots = {drive2_};
    prompts_.defaultButton = IDOK;
    SetupReport report;
    EXPECT_EQ(RunSetup(r, progress_, &report), SetupOutcome::MasmMissing);
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, MasmMissingText(report));
    EXPECT_NE(prompts_.asked[0].text.find("MASM32 was not found"), std::string::npos);
    EXPECT_NE(prompts_.asked[0].text.find(drive2_ + "masm32\\"), std::string::npos); // the likely place looked at
    EXPECT_EQ(Stored(kRootDir), root_);
    EXPECT_EQ(Stored(kBinDir), "<missing>"); // root\Bin\ does not exist, so it is not named
    EXPECT_EQ(Stored(kBackDir), root_ + "Backup\\");
    EXPECT_TRUE(IsFolder(root_ + "Backup"));
    EXPECT_EQ(Stored(kIncDir), "<missing>");
    EXPECT_EQ(GetFile(root_ + "Programs\\Pgm02\\Pgm02.asm"), kProgram);
}

TEST_F(SetupRun, CancelDuringTheWalkStopsBeforeAnyChange) {
    // The walk may go on for two folders and is refused at the third, which comes before the
    // package or any source has been touched.
    progress_.cancelAfter = 2;
    prompts_.defaultButton = IDOK;
    SetupReport report;
    EXPECT_EQ(RunSetup(Request(PathOption::Remove), progress_, &report), SetupOutcome::MasmMissing);
    EXPECT_TRUE(report.searchCancelled);
    EXPECT_EQ(progress_.walked.size(), 3u); // the third folder saw the Cancel
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_TRUE(StartsWith(prompts_.asked[0].text, "The search for MASM32 was cancelled."));
    EXPECT_EQ(Stored(kBinDir), "<missing>");
    EXPECT_EQ(GetFile(root_ + "Projects\\Demo\\Demo.asm"), kPlainSource);
}

TEST_F(SetupRun, ChosenPackageIsTakenWithoutSearching) {
    SetupRequest r = Request(PathOption::Add);
    r.masmFolder = masm_;
    prompts_.defaultButton = IDOK;
    EXPECT_EQ(RunSetup(r, progress_), SetupOutcome::Done);
    EXPECT_TRUE(progress_.walked.empty());
    EXPECT_EQ(Stored(kBinDir), masm_);
    EXPECT_NE(prompts_.asked.back().text.find("MASM32 folder: " + masm_ + " (chosen)"), std::string::npos);

    // A chosen folder that is no package is said so, and nothing is searched or changed.
    prompts_.asked.clear();
    // This folder exists but has no include\wow32.inc, so it is not accepted as a package. The
    // request still carries both search roots, and the empty walked list shows that Setup does not
    // fall back on them.
    r.masmFolder = drive2_;
    EXPECT_EQ(RunSetup(r, progress_), SetupOutcome::MasmMissing);
    EXPECT_TRUE(progress_.walked.empty());
    EXPECT_NE(prompts_.asked[0].text.find(drive2_), std::string::npos);
}

// A package in \masm32 of a drive is found at once, with no walk of Z: (all of the Linux
// file system under Wine).
TEST_F(SetupRun, QuickSearchFindsMasm32OnTheDriveRoot) {
    std::vector<std::string> roots = FixedDriveRoots();
    ASSERT_FALSE(roots.empty());
    std::string listed;
    for (const std::string &root : roots)
        listed += root + " ";
    RecordProperty("fixed_drives", listed);
    const std::string quick = roots[0] + "masm32\\";
    DeleteTree(quick);
    PutFile(quick + "include\\wow32.inc", "; wow32");
    PutFile(quick + "include\\windows.inc", "; drive-root package");
    SetupRequest r = Request(PathOption::Remove);
    r.searchRoots = roots;
    prompts_.defaultButton = IDOK;
    // The outcome is kept so that the folder on the drive root is gone before the first check. The
    // checks below don't need it: windows.inc has been copied to root_ by then.
    SetupOutcome outcome = RunSetup(r, progress_);
    DeleteTree(quick);
    EXPECT_EQ(outcome, SetupOutcome::Done);
    EXPECT_TRUE(progress_.walked.empty()) << "walked " << progress_.walked.size() << " folders";
    EXPECT_EQ(Stored(kBinDir), quick);
    EXPECT_EQ(GetFile(root_ + "include\\windows.inc"), "; drive-root package");
}

TEST_F(SetupRun, ProjectsOwnIncludeKeepsItsName) {
    PutFile(root_ + "Projects\\Demo\\resource.inc", "; the project's own");
    // Two bare names that differ in one point: resource.inc lies beside the source and keeps its
    // name, user32.inc does not and gets the package folder. The fake package has no user32.inc
    // file, so the folder is added without one being there.
    PutFile(root_ + "Projects\\Demo\\Demo.asm", "include resource.inc\r\ninclude user32.inc");
    SetupRequest r = Request(PathOption::Add);
    r.masmFolder = masm_;
    prompts_.defaultButton = IDOK;
    EXPECT_EQ(RunSetup(r, progress_), SetupOutcome::Done);
    EXPECT_EQ(GetFile(root_ + "Projects\\Demo\\Demo.asm"),
              "include resource.inc\r\ninclude <" + masm_ + "include\\user32.inc>");
}

TEST_F(SetupRun, PackageWithoutWindowsIncIsNoSuccessfulCopy) {
    // wow32.inc stays, so the package is still recognised and its folder stored. Only the copy
    // step can fail, which gives CopyFailed and not MasmMissing.
    DeleteFileA((masm_ + "include\\windows.inc").c_str());
    prompts_.defaultButton = IDOK;
    EXPECT_EQ(RunSetup(Request(PathOption::Remove), progress_), SetupOutcome::CopyFailed);
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, kCopyFailedText);
    EXPECT_EQ(Stored(kBinDir), masm_);
    EXPECT_EQ(Stored(kIncDir), root_ + "include\\"); // created for the copy
}

TEST_F(SetupRun, FileThatCannotBeReadIsNamedAndTheRestGoesOn) {
    const std::string locked = root_ + "Projects\\Demo\\Demo.asm";
    PutFile(locked, "include C:\\old\\include\\gdi32.inc");
    // Share mode 0 makes other attempts to open the file fail until the handle is closed, so Setup
    // can't read it.
    HANDLE h = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    prompts_.defaultButton = IDOK;
    SetupReport report;
    SetupOutcome outcome = RunSetup(Request(PathOption::Remove), progress_, &report);
    // Closed before the checks, because GetFile has to open the same file below.
    CloseHandle(h);
    EXPECT_EQ(outcome, SetupOutcome::DoneWithFailures);
    ASSERT_EQ(report.failures.size(), 1u);
    ASSERT_EQ(prompts_.asked.size(), 1u);
    const std::string &text = prompts_.asked[0].text;
    EXPECT_NE(text.find("These files could not be updated:\r\n" + locked + ": "), std::string::npos) << text;
    EXPECT_EQ(prompts_.asked[0].flags, static_cast<UINT>(MB_OK | MB_ICONWARNING));
    // Everything else was still done.
    EXPECT_EQ(GetFile(locked), "include C:\\old\\include\\gdi32.inc");
    EXPECT_EQ(GetFile(root_ + "Addins\\AddinSkeleton\\AddinSkeleton.asm"), "include kernel32.inc");
    EXPECT_EQ(GetFile(root_ + "Pointers\\Pgm02.ptr"), "Pgm02: " + root_ + "Programs\\Pgm02\\");
    EXPECT_NE(GetFile(root_ + "Programs\\Vantor\\Vantor.bat"), "old batch");
}

TEST_F(SetupRun, SourceLargerThanFourMegabytesKeepsItsTail) {
    // The tail is 9 + 4100000 + 3 = 4100012 bytes. The rewrite takes only the 15 characters of
    // "C:\old\include\" from the first line, so the file shrinks from 4100044 to 4100029 bytes.
    std::string tail = "\r\n.code\r\n" + std::string(4100000, 'x') + "end";
    PutFile(root_ + "Projects\\Demo\\Demo.asm", "include C:\\old\\include\\gdi32.inc" + tail);
    prompts_.defaultButton = IDOK;
    EXPECT_EQ(RunSetup(Request(PathOption::Remove), progress_), SetupOutcome::Done);
    std::string text = GetFile(root_ + "Projects\\Demo\\Demo.asm");
    EXPECT_EQ(text.size(), std::string("include gdi32.inc").size() + tail.size());
    // A plain comparison inside EXPECT_TRUE keeps a failure from printing two texts of four
    // million characters.
    EXPECT_TRUE(text == "include gdi32.inc" + tail);
}

// The dialog, driven from a timer inside its own modal loop.
struct DialogScript {
    std::vector<int> clicks;
    int postedClick = 0; // posted before the clicks: handled at the run's first look at its queue
    std::vector<int> afterClicks; // sent once the clicks have returned
    std::string status;
    bool removeCheckedAtStart = false;
    std::string intro;
    std::string caption;
};
// A timer callback gets no pointer of the caller's, so the script and its results pass through
// this global. RunDialog resets it, and a test reads it after the dialog has closed.
DialogScript gScript;

void CALLBACK DriveDialog(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = FindWindowA("#32770", "Vantor Setup");
    // The timer keeps running when the dialog isn't up yet, so the next tick tries again.
    if (!dialog)
        return;
    // Stopped before any click. A click on Yes runs Setup, which handles messages while it works,
    // and another tick would start the script a second time inside the first.
    KillTimer(nullptr, id);
    gScript.removeCheckedAtStart = IsDlgButtonChecked(dialog, IDC_SETUP_REMOVE) == BST_CHECKED;
    char text[256] = {};
    GetDlgItemTextA(dialog, IDC_SETUP_INTRO, text, sizeof text);
    gScript.intro = text;
    GetWindowTextA(dialog, text, sizeof text);
    gScript.caption = text;
    if (gScript.postedClick)
        PostMessageA(GetDlgItem(dialog, gScript.postedClick), BM_CLICK, 0, 0);
    // SendDlgItemMessage returns once the click has been handled, so a run started by Yes is over
    // before the next button is pressed.
    for (int button : gScript.clicks)
        SendDlgItemMessageA(dialog, button, BM_CLICK, 0, 0);
    // The clicks may have ended the dialog, and then there is no status to read and no button left
    // to press.
    if (!IsWindow(dialog))
        return;
    GetDlgItemTextA(dialog, IDC_SETUP_STATUS, text, sizeof text);
    gScript.status = text;
    for (int button : gScript.afterClicks)
        SendDlgItemMessageA(dialog, button, BM_CLICK, 0, 0);
}

INT_PTR RunDialog(const std::vector<std::string> &roots, std::vector<int> clicks, int postedClick = 0,
                  std::vector<int> afterClicks = {}) {
    // Clears what an earlier dialog left, including the recorded texts, so a test that opens two
    // dialogs doesn't read the first one's results.
    gScript = DialogScript{};
    gScript.clicks = std::move(clicks);
    gScript.postedClick = postedClick;
    gScript.afterClicks = std::move(afterClicks);
    // Set before the dialog opens, because ShowSetupDialog returns only when the dialog closes.
    // With no window given, Windows picks the timer's id and passes it to the callback, which uses
    // it to stop the timer.
    SetTimer(nullptr, 0, 10, DriveDialog);
    return ShowSetupDialog(GetModuleHandleA(nullptr), &roots);
}

TEST_F(SetupRun, DialogRunsWithTheOptionSetAtYes) {
    // The dialog gets no root folder as an argument, only the search roots. The run takes the
    // editor's folder from the current directory.
    ASSERT_TRUE(SetCurrentDirectoryA(root_.c_str()));
    prompts_.defaultButton = IDOK;
    // Remove is already checked at the start, so Add is clicked first. That way the option in
    // force at Yes comes from a click and not from the initial state.
    INT_PTR result = RunDialog({drive1_, drive2_}, {IDC_SETUP_ADD, IDC_SETUP_REMOVE, IDC_SETUP_YES});
    // Leaves root_ before TearDown, since Windows does not remove a folder that is a process's
    // current directory.
    SetCurrentDirectoryA(base_.c_str());
    EXPECT_EQ(result, static_cast<INT_PTR>(SetupOutcome::Done));
    EXPECT_TRUE(gScript.removeCheckedAtStart);
    EXPECT_EQ(gScript.caption, "Vantor Setup");
    EXPECT_EQ(gScript.intro,
              "This Setup program for Vantor is dependent upon having Pell's latest MASM32 package installed.");
    // 202 then 201 before Yes: the Remove option.
    EXPECT_EQ(GetFile(root_ + "Addins\\AddinSkeleton\\AddinSkeleton.asm"), "include kernel32.inc");
    EXPECT_EQ(Stored(kRootDir), root_);
}

TEST_F(SetupRun, DialogAddOptionAndNo) {
    ASSERT_TRUE(SetCurrentDirectoryA(root_.c_str()));
    prompts_.defaultButton = IDOK;
    // No closes the dialog with -1, which differs from the outcomes of a run, and the missing root
    // value shows that nothing was started.
    EXPECT_EQ(RunDialog({drive1_}, {IDC_SETUP_NO}), -1);
    EXPECT_EQ(Stored(kRootDir), "<missing>");
    EXPECT_EQ(RunDialog({drive1_}, {IDC_SETUP_ADD, IDC_SETUP_YES}), static_cast<INT_PTR>(SetupOutcome::Done));
    SetCurrentDirectoryA(base_.c_str());
    EXPECT_EQ(GetFile(root_ + "Projects\\Demo\\Demo.asm"),
              "include <" + masm_ + "include\\user32.inc>\r\ninclude MyInc.inc");
}

// No, pressed while the drives are walked, is Cancel: the dialog stays open to Browse.
TEST_F(SetupRun, DialogCancelDuringTheWalkThenBrowse) {
    ASSERT_TRUE(SetCurrentDirectoryA(root_.c_str()));
    prompts_.defaultButton = IDOK;
    prompts_.AnswerFolder(masm_);
    // Yes starts the walk, and the posted No is handled during it and cancels. The status is read
    // at that point. Browse then takes masm_ from the prepared folder answer, and the second Yes
    // runs with that package to the end.
    INT_PTR result = RunDialog({drive1_, drive2_}, {IDC_SETUP_YES}, IDC_SETUP_NO, {IDC_SETUP_BROWSE, IDC_SETUP_YES});
    SetCurrentDirectoryA(base_.c_str());
    // Stops the test here if prompts are missing, so the indexes below stay in range. The expected
    // order is the cancel message, the folder picker, then the closing message.
    ASSERT_GE(prompts_.asked.size(), 3u);
    EXPECT_TRUE(StartsWith(prompts_.asked[0].text, "The search for MASM32 was cancelled.")) << prompts_.asked[0].text;
    EXPECT_EQ(gScript.status, "MASM32 was not found");
    EXPECT_EQ(prompts_.asked[1].kind, "folder");
    EXPECT_EQ(result, static_cast<INT_PTR>(SetupOutcome::Done));
    EXPECT_EQ(Stored(kBinDir), masm_);
}

} // namespace
