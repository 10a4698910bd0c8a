// The stand-in MASM32 tools run the composed command lines in a project
// folder: output files appear, errors come in the real tools' line forms, and
// the exit code tells failure.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "building/build_commands.h"
#include "building/build_commands_win.h"
#include "building/module_chooser.h"
#include "project/pointer_file.h"

using namespace vantor;

namespace {

// These tests start the tools as real child processes in temporary project folders and judge them
// by exit code, captured output and the files left behind. Fixture() writes a folder, Compose()
// turns its listing into command lines, and RunTool() runs one of them with that folder as current
// folder. The order of steps matters, because the linker reads what the resource and assemble
// steps wrote. Folders are noted in a list that TearDown empties from front to back.
struct ToolRun {
    // Keeps this value when the pipe or the process could not be created, so such a run does not
    // pass as success.
    DWORD exitCode = 0xFFFFFFFF;
    std::string output;
};

// Runs commandLine with folder as current folder, stdout and stderr into a pipe.
ToolRun RunTool(const std::string &commandLine, const std::string &folder) {
    ToolRun run;
    // TRUE makes both pipe ends inheritable, which the child needs for its output handle.
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &sa, 0))
        return run;
    // The child should get the write end only, so inheritance is taken back from the read end.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    si.hStdOutput = si.hStdError = writeEnd;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi = {};
    // CreateProcessA takes a writable, zero-terminated buffer, which the const string cannot
    // provide.
    std::vector<char> cmd(commandLine.begin(), commandLine.end());
    cmd.push_back('\0');
    // With no program name given, Windows takes it from the start of the command line. Inheritance
    // must be on for the pipe to work, and the folder lets the bare file names in the commands
    // resolve there.
    BOOL started = CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &si, &pi);
    // As long as this process holds a write end, the pipe never reports its end and the read loop
    // below would hang after the tool has finished.
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        run.output = "not started";
        return run;
    }
    char chunk[1024];
    DWORD got = 0;
    // Reads until the last writer has closed the pipe. Reading comes before waiting, since a tool
    // with much output would block on a full pipe and not exit.
    while (ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0)
        run.output.append(chunk, got);
    CloseHandle(readEnd);
    // After 10 seconds the wait gives up. A tool still running then yields STILL_ACTIVE as exit
    // code, which is not 0.
    WaitForSingleObject(pi.hProcess, 10000);
    GetExitCodeProcess(pi.hProcess, &run.exitCode);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return run;
}

std::string CurrentFolder() {
    char buf[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof buf, buf);
    std::string folder = buf;
    // Windows ends the path with a backslash only for a drive root such as C:\, so other folders
    // need one added.
    if (folder.back() != '\\')
        folder += '\\';
    return folder;
}

class StandInTools : public ::testing::Test {
protected:
    void SetUp() override {
        masm = CurrentFolder() + "masm32\\";
        // The tools are looked for below the current folder, so the program has to be started
        // where masm32 lies. If ml.exe is absent, the test body does not run.
        ASSERT_NE(GetFileAttributesA((masm + "bin\\ml.exe").c_str()), INVALID_FILE_ATTRIBUTES) << masm;
        char temp[MAX_PATH] = {};
        GetTempPathA(sizeof temp, temp);
        base = std::string(temp) + "vantor_tools_" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(base.c_str(), nullptr);
    }
    void TearDown() override {
        // Deletes files but does not descend, so a subfolder must stand in the list before its
        // parent. The "." and ".." entries just fail to delete.
        for (const std::string &folder : folders) {
            WIN32_FIND_DATAA data;
            HANDLE find = FindFirstFileA((folder + "*").c_str(), &data);
            if (find != INVALID_HANDLE_VALUE) {
                do {
                    DeleteFileA((folder + data.cFileName).c_str());
                } while (FindNextFileA(find, &data));
                FindClose(find);
            }
            RemoveDirectoryA(folder.c_str());
        }
        RemoveDirectoryA(base.c_str());
    }
    // A project folder holding the given files.
    std::string Fixture(const std::string &name, const std::vector<std::pair<std::string, std::string>> &files) {
        std::string folder = base + name + "\\";
        CreateDirectoryA(folder.c_str(), nullptr);
        // Noted before the files are written, so the folder is cleaned up even when a write fails.
        folders.push_back(folder);
        for (const auto &[file, text] : files)
            EXPECT_TRUE(WriteTextFile(folder + file, text));
        return folder;
    }
    static bool Exists(const std::string &path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
    // Passes the folder listing in by hand and returns the set, so no main or build window is
    // needed. The files must exist before the call, since the listing is taken here.
    BuildCommandSet Compose(const std::string &folder, const std::string &document) {
        BuildInputs in;
        in.documentPath = folder + document;
        in.masmFolder = masm;
        WIN32_FIND_DATAA data;
        HANDLE find = FindFirstFileA((folder + "*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                in.folderListing.push_back(data.cFileName);
            } while (FindNextFileA(find, &data));
            FindClose(find);
        }
        return ComposeBuildCommands(in);
    }

    std::string masm, base;
    std::vector<std::string> folders;
};

const char kSource[] = "; module\r\n.code\r\nstart:\r\nend start\r\n";
// The fixtures create neither resource.h nor x.ico, yet the resource step is expected to succeed.
const char kScript[] = "#include \"resource.h\"\r\n1 ICON \"x.ico\"\r\n";

} // namespace

TEST_F(StandInTools, CompleteBuildOfTwoModulesAndScript) {
    std::string folder = Fixture("Demo", {{"Demo.asm", kSource}, {"Util.asm", kSource}, {"rsrc.rc", kScript}});
    BuildCommandSet set = Compose(folder, "Demo.asm");
    // Two modules need a selection before the commands are complete. This call supplies it without
    // opening the chooser.
    ASSERT_TRUE(ApplyModuleSelection(set, "Demo", {"Demo.asm", "Util.asm"}, masm));

    struct Step {
        const std::string *command;
        const char *progress;
        std::vector<const char *> outputs;
    };
    // The steps run in this order because linking needs rsrc.res and both object files. They point
    // into the set, which therefore must not change during the loop.
    const Step steps[] = {
        {&set.resourceCommand, "", {"rsrc.res"}},
        {&set.assembleCommand, " Assembling: Util.asm", {"Demo.obj", "Util.obj"}},
        {&set.linkCommand, "", {"Demo.exe"}},
    };
    for (const Step &step : steps) {
        ToolRun run = RunTool(*step.command, folder);
        EXPECT_EQ(run.exitCode, 0u) << *step.command << "\n" << run.output;
        // Checked besides the exit code, so a tool that reports an error but returns 0 is noticed
        // too.
        EXPECT_EQ(run.output.find("error"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(step.progress), std::string::npos) << run.output;
        for (const char *file : step.outputs)
            EXPECT_TRUE(Exists(folder + file)) << file;
    }
}

TEST_F(StandInTools, ErrorsInTheRealLineForms) {
    struct Case {
        const char *name;
        std::vector<std::pair<std::string, std::string>> files;
        int step; // 0 resource, 1 assemble, 2 link
        const char *line;
        const char *missingOutput;
    };
    std::string twelve;
    for (int i = 1; i < 12; ++i)
        twelve += "; line\r\n";
    const Case cases[] = {
        {"asm",
         {{"Demo.asm", twelve + "  mov eax, !ERROR! x\r\nend\r\n"}},
         1,
         "Demo.asm(12) : error A2008: syntax error : x\r\n",
         "Demo.obj"},
        {"rc",
         {{"Demo.asm", kSource}, {"rsrc.rc", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n!ERROR! BOGUS\r\n"}},
         0,
         "rsrc.rc (7): error RC2104 : undefined keyword or key name: BOGUS\r\n",
         "rsrc.res"},
        {"unresolved",
         {{"Demo.asm", "call !UNRESOLVED! _Foo@0\r\n"}},
         2,
         "Demo.obj : error LNK2001: unresolved external symbol _Foo@0\r\n",
         "Demo.exe"},
        {"missing object",
         {{"Demo.asm", kSource}},
         2,
         "LINK : fatal error LNK1181: cannot open input file \"Demo.obj\"",
         "Demo.exe"},
    };
    for (const Case &c : cases) {
        // A folder of its own keeps the output of one case from satisfying or spoiling the check
        // of another.
        std::string folder = Fixture(std::string("Err_") + c.name, c.files);
        BuildCommandSet set = Compose(folder, "Demo.asm");
        // An unresolved symbol shows only at link time, so that module must first assemble without
        // error. The "missing object" case skips this step, which is why Demo.obj is absent.
        if (c.step == 2 && std::string(c.name) != "missing object") {
            ASSERT_EQ(RunTool(set.assembleCommand, folder).exitCode, 0u) << c.name;
        }
        const std::string &command = c.step == 0   ? set.resourceCommand
                                     : c.step == 1 ? set.assembleCommand
                                                   : set.linkCommand;
        ToolRun run = RunTool(command, folder);
        EXPECT_NE(run.exitCode, 0u) << c.name;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << c.name << "\n" << run.output;
        // A failed step must leave no output file, or a later step could take it for a good one.
        EXPECT_FALSE(Exists(folder + c.missingOutput)) << c.name;
    }
}

TEST_F(StandInTools, DllAnnouncesItsImportLibrary) {
    // The .def file beside the module is what turns the build into a DLL. The same source without
    // it gives an .exe in the other tests.
    std::string folder = Fixture("Dll", {{"Dll.asm", kSource}, {"Dll.def", "LIBRARY Dll\r\nEXPORTS Foo\r\n"}});
    BuildCommandSet set = Compose(folder, "Dll.asm");
    ASSERT_EQ(RunTool(set.assembleCommand, folder).exitCode, 0u);
    ToolRun run = RunTool(set.linkCommand, folder);
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    // The runner recognises this line by its fourth and eighth characters.
    std::size_t at = run.output.find("   Creating library Dll.lib");
    ASSERT_NE(at, std::string::npos) << run.output;
    // Three blanks come first, so "Creating" starts at offset 3, and its fifth letter, the t, is
    // at offset 7.
    EXPECT_EQ(run.output[at + 3], 'C');
    EXPECT_EQ(run.output[at + 7], 't');
    EXPECT_TRUE(Exists(folder + "Dll.dll"));
    EXPECT_TRUE(Exists(folder + "Dll.lib"));
    EXPECT_FALSE(Exists(folder + "Dll.exe"));
}

TEST_F(StandInTools, LibraryProjectAndBlankNames) {
    std::string lib = Fixture("Lb", {{"Lb.asm", kSource}});
    // The library commands need only the MASM folder and the project name, so no folder listing is
    // composed.
    ASSERT_EQ(RunTool(LibraryAssembleCommand(masm, "Lb"), lib).exitCode, 0u);
    ToolRun run = RunTool(LibraryLinkCommand(masm, "Lb"), lib);
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_TRUE(Exists(lib + "Lb.lib"));

    // Names holding a blank reach the tools whole.
    std::string spaced = Fixture("My Prog", {{"My Prog.asm", kSource}, {"my res.rc", kScript}});
    // With a single module the commands are complete at once, and no selection has to be applied.
    BuildCommandSet set = Compose(spaced, "My Prog.asm");
    // The order resource, assemble, link is needed here as well, because the link command uses the
    // files of the first two.
    for (const std::string *command : {&set.resourceCommand, &set.assembleCommand, &set.linkCommand}) {
        ToolRun r = RunTool(*command, spaced);
        EXPECT_EQ(r.exitCode, 0u) << *command << "\n" << r.output;
    }
    // The output takes the script's own name, blank included, not a fixed rsrc.res.
    EXPECT_TRUE(Exists(spaced + "my res.res"));
    EXPECT_TRUE(Exists(spaced + "My Prog.exe"));
}

TEST_F(StandInTools, MasmFolderWithBlankRunsUnquoted) {
    // A MASM32 package under a folder with a blank, as under "Program Files".
    std::string spacedMasm = base + "masm with blank\\";
    // The bin folder is noted before its parent, because TearDown works in list order and a folder
    // that still has a subfolder cannot be removed.
    folders.push_back(spacedMasm + "bin\\");
    folders.push_back(spacedMasm);
    CreateDirectoryA(spacedMasm.c_str(), nullptr);
    CreateDirectoryA((spacedMasm + "bin").c_str(), nullptr);
    // The project has no resource script, so the assembler and the linker are enough.
    for (const char *tool : {"ml.exe", "link.exe"})
        ASSERT_TRUE(CopyFileA((masm + "bin\\" + tool).c_str(), (spacedMasm + "bin\\" + tool).c_str(), FALSE));
    std::string folder = Fixture("Blank", {{"Blank.asm", kSource}});

    // Goes through the overload that works on real folders and leaves its result in
    // CurrentBuildCommands(). Windows gives short names only for paths that exist, so the copied
    // package has to be in place before composing.
    BuildEnvironment env;
    env.documentPath = folder + "Blank.asm";
    env.rootFolder = base;
    env.masmFolder = spacedMasm;
    ComposeBuildCommands(kBuildComplete, env);
    const BuildCommandSet &set = CurrentBuildCommands();
    // Short folder names keep the saved-build form free of quotes.
    EXPECT_EQ(set.assembleCommand.find('"'), std::string::npos) << set.assembleCommand;
    EXPECT_EQ(set.linkCommand.find('"'), std::string::npos) << set.linkCommand;
    // Running the commands shows that the shortened paths really lead to the copied tools, which
    // the missing quotes alone would not prove.
    ToolRun run = RunTool(set.assembleCommand, folder);
    EXPECT_EQ(run.exitCode, 0u) << set.assembleCommand << "\n" << run.output;
    run = RunTool(set.linkCommand, folder);
    EXPECT_EQ(run.exitCode, 0u) << set.linkCommand << "\n" << run.output;
    EXPECT_TRUE(Exists(folder + "Blank.exe"));
    // This fixture's TearDown does not destroy the chooser, so a window present after composing is
    // removed here, before it can reach a later test.
    if (HWND chooser = ModuleChooserWindow())
        DestroyWindow(chooser);
}
