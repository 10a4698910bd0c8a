#include "tests/tools/generated_build.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vantor::test {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a command line in folder; returns its exit code and puts what it printed in output.
int Run(const fs::path& folder, const std::string& command, std::string& output) {
    std::string line = "cd " + Quote(folder.string()) + " && " + command + " 2>&1";
    output.clear();
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe)
        return -1;
    std::array<char, 4096> chunk{};
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
        output.append(chunk.data(), got);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The include lines name Windows folders: point them at the fixture folder and turn the
// separators round, so the Linux tools open the same files. Other lines stay as written.
std::string ForLinuxTools(const std::string& text, const std::string& fixture) {
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line)) {
        std::size_t first = line.find_first_not_of(" \t");
        std::string word = first == std::string::npos ? "" : Lower(line.substr(first, 11));
        if (word.rfind("include", 0) == 0 || word.rfind("#include", 0) == 0) {
            for (const char* folder : {kUserMasmFolder, kUserRootFolder}) {
                std::string lower = Lower(line), key = Lower(folder);
                for (std::size_t at = lower.find(key); at != std::string::npos; at = lower.find(key)) {
                    line.replace(at, key.size(), fixture + "/");
                    lower = Lower(line);
                }
            }
            std::replace(line.begin(), line.end(), '\\', '/');
        }
        out += line + "\n";
    }
    return out;
}

// The label after the source's closing "end": the program's entry point.
std::string EntryOf(const std::string& source) {
    std::istringstream in(source);
    std::string line, entry;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first, second;
        words >> first >> second;
        if (Lower(first) == "end" && !second.empty() && second[0] != ';')
            entry = second;
    }
    return entry;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && Lower(s.substr(s.size() - tail.size())) == tail;
}

// The words of a command line; quoted words lose their quotes.
std::vector<std::string> CommandWords(const std::string& command) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < command.size()) {
        while (i < command.size() && command[i] == ' ')
            ++i;
        if (i >= command.size())
            break;
        std::string word;
        if (command[i] == '"') {
            std::size_t close = command.find('"', i + 1);
            word = command.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? command.size() : close + 1;
        } else {
            std::size_t end = command.find(' ', i);
            word = command.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? command.size() : end;
        }
        words.push_back(word);
    }
    return words;
}

// A saved-build command as the editor would run it on Windows, run here with the real tools:
// MASM32's ml becomes JWasm (its options written with '-', as the Linux build reads them) and
// MASM32's lib becomes lld-link's librarian; folders under C:\masm32\ become the fixture.
std::string RunSavedCommand(const Toolchain& tools, const fs::path& folder, const std::string& command) {
    std::vector<std::string> words = CommandWords(command);
    if (words.empty())
        return "empty command";
    const std::string tool = Lower(words[0]);
    const std::string masm = Lower(kUserMasmFolder);
    std::string line, objectName;
    if (tool == masm + "bin\\ml") {
        line = Quote(tools.jwasm);
    } else if (tool == masm + "bin\\lib") {
        line = Quote(tools.lldLink) + " /lib /nologo";
    } else {
        return "saved command names no MASM32 tool: " + command;
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
        std::string word = words[i];
        if (tool == masm + "bin\\ml" && word.size() > 1 && word[0] == '/')
            word[0] = '-';
        if (Lower(word).rfind(masm, 0) == 0)
            word = tools.fixture + "/" + word.substr(masm.size());
        std::replace(word.begin(), word.end(), '\\', '/');
        if (tool == masm + "bin\\ml" && EndsWith(word, ".asm"))
            line += " -Fo" + Quote(fs::path(word).replace_extension(".obj").string());
        line += " " + Quote(word);
    }
    std::string printed;
    if (Run(folder, line, printed) != 0)
        return words[0] + ":\n" + printed;
    return {};
}

// One executable or DLL from the sources of one folder.
std::string BuildModule(const Toolchain& tools, const fs::path& folder, const std::vector<std::string>& names,
                        const std::map<std::string, std::string>& files, bool dll, bool console,
                        const std::string& output) {
    std::string report, printed, objects, entry, def;
    for (const std::string& name : names) {
        const std::string& text = files.at(name);
        std::string file = fs::path(name).filename().string();
        if (EndsWith(file, ".asm")) {
            std::string obj = fs::path(file).replace_extension(".obj").string();
            if (Run(folder,
                    Quote(tools.jwasm) + " -coff -nologo -I " + Quote(tools.fixture + "/include") + " -Fo" +
                        Quote(obj) + " " + Quote(file),
                    printed) != 0)
                report += "jwasm " + file + ":\n" + printed;
            objects += " " + Quote(obj);
            if (entry.empty())
                entry = EntryOf(text);
        } else if (EndsWith(file, ".rc")) {
            std::string res = fs::path(file).replace_extension(".res").string();
            if (Run(folder, Quote(tools.windres) + " -O coff -o " + Quote(res) + " " + Quote(file), printed) != 0)
                report += "windres " + file + ":\n" + printed;
            objects += " " + Quote(res);
        } else if (EndsWith(file, ".def")) {
            def = file;
        }
    }
    if (!report.empty())
        return report;
    std::string command = Quote(tools.lldLink) +
                          " /nologo /safeseh:no /subsystem:" + std::string(console ? "console" : "windows") +
                          " /libpath:" + Quote(tools.fixture + "/lib") + " /out:" + Quote(output) + objects;
    if (!entry.empty())
        command += " /entry:" + entry;
    if (dll)
        command += " /dll" + (def.empty() ? std::string() : " /def:" + Quote(def));
    if (Run(folder, command, printed) != 0 || !fs::exists(folder / output))
        return "lld-link " + output + ":\n" + printed;
    return {};
}

std::string ManifestField(std::string s) {
    std::replace(s.begin(), s.end(), '\t', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

} // namespace

Toolchain FindToolchain() {
    Toolchain t;
    const char* shared = std::getenv("VANTOR_SHARED_DIR");
    fs::path sharedDir = shared && *shared ? fs::path(shared) : fs::path(VANTOR_SHARED_DIR);
    t.jwasm = (sharedDir / "tools" / "jwasm" / "jwasm").string();
    t.windres = "i686-w64-mingw32-windres";
    t.lldLink = "lld-link";
    t.mingwLib = "/usr/i686-w64-mingw32/lib";
    t.out = VANTOR_GENERATED_DIR;
    std::string printed;
    if (!fs::exists(t.jwasm))
        t.missing = "no assembler at " + t.jwasm + " (../shared is absent)";
    else if (Run(fs::current_path(), "command -v " + t.windres + " " + t.lldLink, printed) != 0)
        t.missing = "windres or lld-link is not installed";
    else if (!fs::exists(fs::path(t.mingwLib) / "libkernel32.a"))
        t.missing = "no MinGW import libraries in " + t.mingwLib;
    if (!t.missing.empty())
        return t;
    // A MASM32-like folder: the fixture includes and the import libraries under MASM32's names.
    t.fixture = (fs::path(t.out) / "masm32").string();
    fs::create_directories(fs::path(t.fixture) / "lib");
    fs::remove_all(fs::path(t.fixture) / "include");
    fs::copy(fs::path(VANTOR_MASM32_FIXTURE) / "include", fs::path(t.fixture) / "include", fs::copy_options::recursive);
    for (const char* lib : {"kernel32", "user32", "gdi32", "comctl32", "comdlg32"}) {
        fs::path link = fs::path(t.fixture) / "lib" / (std::string(lib) + ".lib");
        std::error_code ignored;
        fs::remove(link, ignored);
        fs::create_symlink(fs::path(t.mingwLib) / ("lib" + std::string(lib) + ".a"), link);
    }
    return t;
}

std::string BuildProgram(const Toolchain& tools, const GeneratedProgram& program) {
    fs::path folder = fs::path(tools.out) / program.row;
    fs::remove_all(folder);
    std::map<std::string, std::vector<std::string>> byFolder; // "" is the project folder
    std::map<std::string, std::string> files;
    for (const auto& [name, text] : program.files) {
        std::string linuxText = ForLinuxTools(text, tools.fixture);
        WriteText(folder / name, linuxText);
        files[name] = linuxText;
        byFolder[fs::path(name).parent_path().string()].push_back(name);
    }
    std::string report;
    if (program.Library()) {
        // The library first: its saved build, then its file must be there for the caller.
        report += RunSavedCommand(tools, folder, program.libraryAssemble);
        report += RunSavedCommand(tools, folder, program.libraryLink);
        if (report.empty() && !fs::exists(folder / "Demo.lib"))
            report += "the saved build made no Demo.lib";
        byFolder.erase("");
        if (!report.empty())
            return report;
    }
    for (const auto& [sub, names] : byFolder) {
        bool caller = !sub.empty();
        bool dll = program.dll && !caller;
        std::string stem = caller ? fs::path(sub).filename().string() : "Demo";
        report += BuildModule(tools, folder / sub, names, files, dll, program.console && !dll,
                              stem + (dll ? ".dll" : ".exe"));
    }
    return report;
}

void WriteManifest(const Toolchain& tools, const std::string& group, const std::vector<GeneratedProgram>& built) {
    if (!tools.missing.empty()) {
        WriteText(fs::path(tools.out) / ("manifest-" + group + ".txt"),
                  "skipped\t" + ManifestField(tools.missing) + "\n");
        return;
    }
    // One line per program (row, executable, its folder, the first window), then its children.
    std::string text;
    for (const GeneratedProgram& p : built) {
        std::string sub = p.CallerFolder();
        fs::path folder = fs::path(tools.out) / p.row / sub;
        fs::path exe = folder / (sub.empty() ? "Demo.exe" : sub + ".exe");
        text += "program\t" + ManifestField(p.row) + "\t" + exe.string() + "\t" + folder.string() + "\t" +
                ManifestField(p.windowClass) + "\t" + ManifestField(p.caption) + "\t" + ManifestField(p.consoleText) +
                "\n";
        for (const ChildCheck& c : p.children)
            text += "child\t" + ManifestField(c.windowClass) + "\t" + ManifestField(c.text) + "\t" +
                    std::to_string(c.message) + "\t" + std::to_string(c.wParam) + "\t" + std::to_string(c.answer) + "\n";
    }
    WriteText(fs::path(tools.out) / ("manifest-" + group + ".txt"), text);
}

std::string DataFile(std::string relative) {
    std::replace(relative.begin(), relative.end(), '\\', '/');
    std::ifstream in(fs::path(VANTOR_DATA_DIR) / relative, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::vector<std::string> DataFolderEntries(const std::string& relative) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(VANTOR_DATA_DIR) / relative))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace vantor::test
