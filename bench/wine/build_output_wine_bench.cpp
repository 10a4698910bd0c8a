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

#include "host/tabs.h"
#include "documents/documents.h"
#include "building/build_window.h"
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

} // namespace

int main() {
    ProjectFixture fx;
    const std::string masm = fx.Path("masm32\\");
    fx.WriteFile("masm32\\Include\\placeholder.inc", "");
    fx.WriteFile("masm32\\Lib\\placeholder.txt", "");
    fx.WriteFile("masm32\\bin\\placeholder.txt", "");
    if (!CopyFileA((ModuleFolder() + "misbehave.exe").c_str(), (masm + "bin\\ml.exe").c_str(), FALSE)) {
        std::printf("# misbehave.exe is missing beside the benchmark\n");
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
            std::printf("# the build failed: %s\n", BuildOutputText().substr(0, 400).c_str());
            return 1;
        }
        std::printf("# build %d: %zu answers, median %.2f ms, slowest %.2f ms, build %.2f s\n", i + 1, run.probes,
                    run.medianMs, run.worstMs, run.buildSeconds);
        worst.push_back(run.worstMs);
        median.push_back(run.medianMs);
        seconds.push_back(run.buildSeconds);
    }
    // "name median p10 p90" in milliseconds, over the builds (with five, p10 and p90 are the extremes).
    auto figure = [](const char* name, std::vector<double> values, double scale) {
        std::sort(values.begin(), values.end());
        auto at = [&](double q) { return scale * values[static_cast<std::size_t>(q * (values.size() - 1) + 0.5)]; };
        std::printf("%s %.4f %.4f %.4f\n", name, at(0.5), at(0.1), at(0.9));
    };
    figure("wine_build_slowest_answer_10mb", worst, 1.0);
    figure("wine_build_median_answer_10mb", median, 1.0);
    figure("wine_build_10mb", seconds, 1000.0);
    const double slowest = *std::max_element(worst.begin(), worst.end());
    DestroyWindow(fx.main);
    PumpMessages();
    return slowest <= kTargetMs ? 0 : 2;
}
