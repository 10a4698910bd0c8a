// Starts every program that generated_programs_test.cpp built from the editor's generated
// code, checks its first window (class, caption, children) or its console output, closes
// it and expects it to end by itself.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Child {
    std::string windowClass, text;
    UINT message = 0; // asked when not 0; answer expected
    WPARAM wParam = 0;
    LRESULT answer = 0;
};

struct Program {
    std::string row, exe, folder, windowClass, caption, consoleText;
    std::vector<Child> children;
};

std::string WinePath(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    if (!line.empty() && line.back() == '\t')
        fields.push_back("");
    return fields;
}

// The manifest of one group, or a reason to skip; false when it is missing.
bool ReadManifest(const std::string& group, std::vector<Program>& programs, std::string& skip) {
    std::ifstream in(WinePath(std::string(VANTOR_GENERATED_DIR) + "/manifest-" + group + ".txt"));
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f = Fields(line);
        if (f.size() >= 2 && f[0] == "skipped")
            skip = f[1];
        else if (f.size() >= 7 && f[0] == "program")
            programs.push_back({f[1], WinePath(f[2]), WinePath(f[3]), f[4], f[5], f[6], {}});
        else if (f.size() >= 6 && f[0] == "child" && !programs.empty())
            programs.back().children.push_back({f[1], f[2], static_cast<UINT>(std::stoul(f[3])),
                                                static_cast<WPARAM>(std::stoul(f[4])), std::stol(f[5])});
    }
    return true;
}

std::string ClassOf(HWND hwnd) {
    char name[256] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

// WM_GETTEXT crosses into the other process; a combo box answers with its selection.
std::string TextOf(HWND hwnd) {
    char text[512] = {};
    DWORD_PTR got = 0;
    SendMessageTimeoutA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &got);
    return text;
}

struct Search {
    DWORD pid;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM lParam) {
    auto* s = reinterpret_cast<Search*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == s->pid && IsWindowVisible(hwnd))
        s->found.push_back(hwnd);
    return TRUE;
}

BOOL CALLBACK CollectChildren(HWND hwnd, LPARAM lParam) {
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
    return TRUE;
}

std::string Describe(const std::vector<HWND>& windows) {
    std::string s;
    for (HWND w : windows) {
        char caption[256] = {};
        GetWindowTextA(w, caption, sizeof caption);
        s += " [" + ClassOf(w) + " \"" + caption + "\"]";
    }
    return s.empty() ? " none" : s;
}

bool SameClass(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

HWND WaitForWindow(const Program& p, DWORD pid, std::string& seen) {
    for (int tick = 0; tick < 300; ++tick) {
        Search s{pid, {}};
        EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&s));
        for (HWND w : s.found) {
            char caption[256] = {};
            GetWindowTextA(w, caption, sizeof caption);
            if (SameClass(ClassOf(w), p.windowClass) && p.caption == caption)
                return w;
        }
        seen = Describe(s.found);
        Sleep(50);
    }
    return nullptr;
}

void CheckChildren(const Program& p, HWND window) {
    std::vector<HWND> children;
    EnumChildWindows(window, CollectChildren, reinterpret_cast<LPARAM>(&children));
    for (const Child& c : p.children) {
        bool found = false;
        std::string texts;
        for (HWND child : children) {
            if (!SameClass(ClassOf(child), c.windowClass))
                continue;
            std::string text = TextOf(child);
            texts += " \"" + text + "\"";
            if (!c.text.empty() && text != c.text)
                continue;
            if (c.message) {
                DWORD_PTR answer = 0;
                SendMessageTimeoutA(child, c.message, c.wParam, 0, SMTO_ABORTIFHUNG, 2000, &answer);
                texts += " (message " + std::to_string(c.message) + ": " + std::to_string(static_cast<long>(answer)) + ")";
                if (static_cast<LRESULT>(answer) != c.answer)
                    continue;
            }
            found = true;
        }
        EXPECT_TRUE(found) << p.row << ": no " << c.windowClass << " \"" << c.text << "\""
                           << (c.message ? " answering " + std::to_string(c.message) + " with " + std::to_string(c.answer)
                                         : std::string())
                           << "; those there:" << texts;
    }
}

struct Running {
    const Program* program;
    PROCESS_INFORMATION pi;
    HWND window;
};

// All of a group start at once (Wine takes a while to start each), are checked, then closed
// the way a user would; a message box or dialog that ignores the close box gets its OK or
// Cancel button. Each must then end by itself.
void RunWindowPrograms(const std::vector<const Program*>& programs) {
    std::vector<Running> running;
    for (const Program* p : programs) {
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        std::string command = "\"" + p->exe + "\"";
        if (CreateProcessA(p->exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, p->folder.c_str(), &si,
                           &pi))
            running.push_back({p, pi, nullptr});
        else
            ADD_FAILURE() << p->row << ": cannot start " << p->exe;
    }
    for (Running& r : running) {
        std::string seen;
        r.window = WaitForWindow(*r.program, r.pi.dwProcessId, seen);
        EXPECT_NE(r.window, nullptr) << r.program->row << ": no " << r.program->windowClass << " \""
                                     << r.program->caption << "\"; its windows:" << seen;
        if (r.window)
            CheckChildren(*r.program, r.window);
    }
    for (const Running& r : running)
        if (r.window)
            PostMessageA(r.window, WM_CLOSE, 0, 0);
    for (const Running& r : running) {
        if (r.window && WaitForSingleObject(r.pi.hProcess, 3000) == WAIT_TIMEOUT && IsWindow(r.window)) {
            PostMessageA(r.window, WM_COMMAND, IDOK, 0);
            if (WaitForSingleObject(r.pi.hProcess, 2000) == WAIT_TIMEOUT && IsWindow(r.window))
                PostMessageA(r.window, WM_COMMAND, IDCANCEL, 0);
        }
        bool ended = r.window && WaitForSingleObject(r.pi.hProcess, 8000) == WAIT_OBJECT_0;
        if (r.window) {
            EXPECT_TRUE(ended) << r.program->row << ": still running after its window was closed";
        }
        if (ended) {
            DWORD code = 1;
            GetExitCodeProcess(r.pi.hProcess, &code);
            EXPECT_EQ(code, 0u) << r.program->row;
        } else {
            TerminateProcess(r.pi.hProcess, 1);
        }
        CloseHandle(r.pi.hThread);
        CloseHandle(r.pi.hProcess);
    }
}

void RunConsoleProgram(const Program& p) {
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &sa, 0));
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = si.hStdError = writeEnd;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi = {};
    std::string command = "\"" + p.exe + "\"";
    BOOL started = CreateProcessA(p.exe.c_str(), &command[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                  p.folder.c_str(), &si, &pi);
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        FAIL() << p.row << ": cannot start " << p.exe;
    }
    std::string output;
    char chunk[256];
    DWORD got = 0;
    while (ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got)
        output.append(chunk, got);
    CloseHandle(readEnd);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 8000), WAIT_OBJECT_0) << p.row;
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 0u) << p.row;
    EXPECT_NE(output.find(p.consoleText), std::string::npos) << p.row << ": wrote \"" << output << "\"";
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

class GeneratedPrograms : public testing::TestWithParam<const char*> {};

TEST_P(GeneratedPrograms, EachStartsAndShowsItsFirstWindow) {
    std::string jwasm = WinePath(std::string(VANTOR_SHARED_DIR) + "/tools/jwasm/jwasm");
    if (GetFileAttributesA(jwasm.c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "../shared is absent: nothing was built from the generated code";
    std::vector<Program> programs;
    std::string skip;
    ASSERT_TRUE(ReadManifest(GetParam(), programs, skip))
        << "no manifest for " << GetParam() << ": the native tests (GeneratedPrograms.*) build these programs first";
    if (!skip.empty())
        GTEST_SKIP() << skip;
    EXPECT_FALSE(programs.empty());
    std::vector<const Program*> windowed;
    for (const Program& p : programs) {
        if (!p.consoleText.empty())
            RunConsoleProgram(p);
        else
            windowed.push_back(&p);
    }
    RunWindowPrograms(windowed);
}

INSTANTIATE_TEST_SUITE_P(Groups, GeneratedPrograms,
                         testing::Values("templates", "user-templates", "library", "stepwise", "builders", "ctrlforge",
                                         "rescraft", "insertions"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char* c = info.param; *c; ++c)
                                 if (*c != '-')
                                     name += *c;
                             return name;
                         });

} // namespace
