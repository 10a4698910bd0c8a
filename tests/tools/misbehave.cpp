// Test double for a tool that goes wrong, copied where a MASM32 tool stands.
// What it does comes from VANTOR_MISBEHAVE (the editor's environment reaches it):
//   hang         prints a line, starts a child that keeps the output open, waits forever
//   crash        prints a line, then ends as an access violation ends a process
//   silent-exit  prints nothing and exits with code 3
//   flood:N      prints N bytes of lines, then a warning line, and exits with 0
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main() {
    char mode[64] = {};
    GetEnvironmentVariableA("VANTOR_MISBEHAVE", mode, sizeof mode);
    if (std::strcmp(mode, "hang") == 0 || std::strcmp(mode, "hang-child") == 0) {
        if (std::strcmp(mode, "hang") == 0) {
            std::printf("stand-in tool hangs\n");
            std::fflush(stdout);
            // The child inherits the output pipe: only ending both lets the reader finish.
            SetEnvironmentVariableA("VANTOR_MISBEHAVE", "hang-child");
            char self[MAX_PATH] = {};
            GetModuleFileNameA(nullptr, self, MAX_PATH);
            STARTUPINFOA si{};
            si.cb = sizeof si;
            si.dwFlags = STARTF_USESTDHANDLES;
            si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
            si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
            PROCESS_INFORMATION pi{};
            if (CreateProcessA(self, self, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
                CloseHandle(pi.hThread);
                CloseHandle(pi.hProcess);
            }
        }
        for (;;)
            Sleep(1000);
    }
    if (std::strcmp(mode, "crash") == 0) {
        std::printf("stand-in tool crashes\n");
        std::fflush(stdout);
        TerminateProcess(GetCurrentProcess(), 0xC0000005u);
    }
    if (std::strcmp(mode, "silent-exit") == 0)
        return 3;
    if (std::strncmp(mode, "flood:", 6) == 0) {
        long total = std::atol(mode + 6);
        std::string line = " flood ....................................................................\n";
        for (long written = 0; written < total; written += static_cast<long>(line.size()))
            std::fwrite(line.data(), 1, line.size(), stdout);
        std::printf("Demo.asm(1) : warning A4011: after the flood\n");
        std::fflush(stdout);
        return 0;
    }
    std::printf("VANTOR_MISBEHAVE not set\n");
    return 1;
}
