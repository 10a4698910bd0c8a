// Builds what the editor generates with real tools, natively: JWasm for the sources,
// MinGW's windres for the scripts, lld-link with MinGW's import libraries. Each program
// is written as a user gets it (include lines naming C:\masm32\), then its include lines
// are pointed at the fixture includes under tests/ for the Linux tools.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace vantor::test {

// The folder names the generators are given, as on a user's machine.
inline constexpr char kUserMasmFolder[] = "C:\\masm32\\";
inline constexpr char kUserRootFolder[] = "C:\\Vantor\\";

// A child window the running program must have: its class, its text when not empty, and
// when message is not 0, the answer it gives to that message (one without pointers, so it
// can be asked from another process).
struct ChildCheck {
    std::string windowClass;
    std::string text;
    unsigned message = 0;
    unsigned long wParam = 0;
    long answer = 0;
};

// One row of the table: the files of a program and what it shows when it runs.
struct GeneratedProgram {
    std::string row;                          // folder name under the output folder
    std::map<std::string, std::string> files; // relative path ("CallDLL/CallDLL.asm") to text
    std::string windowClass, caption;         // its first window ("#32770" for a message box)
    std::vector<ChildCheck> children;
    std::string consoleText; // a console program: what it writes instead
    bool console = false;
    // A DLL project: built from its .def; the caller in CallDLL/ is the program that runs.
    bool dll = false;
    // A library project: the project folder is built by its saved build, the assemble and
    // librarian commands as the wizard writes them (tools named under C:\masm32\); the caller
    // in CallLib/ links the library and is the program that runs.
    std::string libraryAssemble, libraryLink;
    bool Library() const { return !libraryLink.empty(); }
    // The sub-folder of the program that runs, or "" for the project folder.
    std::string CallerFolder() const { return dll ? "CallDLL" : Library() ? "CallLib" : ""; }
};

// Where the tools are; empty reason when all were found.
struct Toolchain {
    std::string jwasm, windres, lldLink, mingwLib, fixture, out;
    std::string missing; // why the table cannot run here
};
Toolchain FindToolchain();

// Writes, assembles, compiles and links one program; returns the tools' complaints, empty on
// success. The built executables are listed in the group's manifest for the Wine test.
std::string BuildProgram(const Toolchain& tools, const GeneratedProgram& program);
// The manifest of one test group: every row that built.
void WriteManifest(const Toolchain& tools, const std::string& group, const std::vector<GeneratedProgram>& built);

// Reads a file of the shipped data tree (data/...).
std::string DataFile(std::string relative); // "\\" or "/" between folders
std::vector<std::string> DataFolderEntries(const std::string& relative);

} // namespace vantor::test
