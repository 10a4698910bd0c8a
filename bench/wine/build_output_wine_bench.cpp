// How long the editor takes to answer while a tool prints 10 MB into the build
// window: another thread sends the main window WM_NULL every few milliseconds
// and times each answer, while the build runs on and this thread runs the
// message loop. Target: every answer within 100 ms.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/tabs.h"
#include "editing/documents.h"
#include "project/build/build_window.h"
#include "resources/command_ids.h"
#include "tests/support/project_fixture.h"
#include "tests/support/settings_key.h"

using namespace vantor;
using namespace vantor::test;

namespace {

constexpr int kRuns = 5;
constexpr double kTargetMs = 100.0;

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Run {
    double worstMs = 0;
    double medianMs = 0;
    double buildSeconds = 0;
    std::size_t probes = 0;
};

Run OneBuild(HWND main) {
    std::atomic<bool> done{false}, proberEnded{false};
    std::vector<double> answers;
    std::thread prober([&] {
        while (!done) {
            LARGE_INTEGER t0, t1;
            QueryPerformanceCounter(&t0);
            DWORD_PTR result = 0;
            SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
            QueryPerformanceCounter(&t1);
            if (!done) // a probe still out when the build ended waits for the loop below
                answers.push_back(Milliseconds(t0, t1));
            Sleep(5);
        }
        proberEnded = true;
    });
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(IDM_BUILD_ASSEMBLE, 0), 0);
    // The editor's own loop: wait for input or messages, dispatch them.
    bool started = false;
    for (;;) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        PumpMessages();
        started |= BuildRunning();
        if (started && !BuildRunning())
            break;
    }
    QueryPerformanceCounter(&end);
    done = true;
    while (!proberEnded) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        PumpMessages();
    }
    prober.join();
    Run run;
    run.buildSeconds = Milliseconds(start, end) / 1000.0;
    run.probes = answers.size();
    if (!answers.empty()) {
        std::sort(answers.begin(), answers.end());
        run.worstMs = answers.back();
        run.medianMs = answers[answers.size() / 2];
    }
    return run;
}

double MedianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main() {
    ProjectFixture fx;
    const std::string masm = fx.Path("masm32\\");
    fx.WriteFile("masm32\\Include\\placeholder.inc", "");
    fx.WriteFile("masm32\\Lib\\placeholder.txt", "");
    fx.WriteFile("masm32\\bin\\placeholder.txt", "");
    if (!CopyFileA((ModuleFolder() + "misbehave.exe").c_str(), (masm + "bin\\ml.exe").c_str(), FALSE)) {
        std::printf("misbehave.exe is missing beside the benchmark\n");
        return 1;
    }
    SetEnvironmentVariableA("VANTOR_MISBEHAVE", "flood:10485760");
    fx.WriteFile("Projects\\Demo\\Demo.asm", "    nop\r\n");
    fx.WriteSettings("", masm, 1, 0);
    if (!fx.CreateMain() || !OpenNamedDocument(fx.Path("Projects\\Demo\\Demo.asm")))
        return 1;
    ShowWindow(fx.main, SW_SHOW);
    std::vector<double> worst, median, seconds;
    for (int i = 0; i < kRuns; ++i) {
        Run run = OneBuild(fx.main);
        if (LastBuildResult() != 0) {
            std::printf("the build failed:\n%s\n", BuildOutputText().substr(0, 2000).c_str());
            return 1;
        }
        std::printf("run %d: %zu answers, median %.2f ms, worst %.2f ms, build %.2f s\n", i + 1, run.probes,
                    run.medianMs, run.worstMs, run.buildSeconds);
        worst.push_back(run.worstMs);
        median.push_back(run.medianMs);
        seconds.push_back(run.buildSeconds);
    }
    auto [low, high] = std::minmax_element(worst.begin(), worst.end());
    std::printf("%-36s %10s %12s %18s %10s\n", "Benchmark", "median", "worst", "worst spread", "target");
    std::printf("%-36s %8.2f ms %9.2f ms %7.2f-%.2f ms %7s%.0f ms\n", "WineBuildAnswerDuringTenMegabytes",
                MedianOf(median), MedianOf(worst), *low, *high, "<= ", kTargetMs);
    std::printf("%-36s %9.2f s\n", "WineBuildTenMegabytes (tool and pipe)", MedianOf(seconds));
    DestroyWindow(fx.main);
    PumpMessages();
    return *high <= kTargetMs ? 0 : 2;
}
