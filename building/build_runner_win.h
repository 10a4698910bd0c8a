// Runs the steps of a build on a worker thread: each tool a hidden process in a
// job object (so Stop ends it and everything it started), its output read from
// a pipe into the build log, its result judged when it ends.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "building/build_steps.h"
#include "building/tool_messages.h"

namespace vantor {

// Posted to the request's window when the last step is done.
inline constexpr UINT kBuildDoneMessage = WM_APP + 0x310;
// Tool output shown in the build window before only message lines are shown.
inline constexpr std::size_t kBuildShownLimit = 256 * 1024;

struct BuildRequest {
    std::string header; // the first text of the build window
    std::vector<BuildStep> steps;
    std::string folder; // the tools' current folder
    HWND notify = nullptr;
};

struct BuildResult {
    bool failed = false;
    bool stopped = false;
};

// False when a build is running already or the thread cannot start.
bool StartBuildWorker(BuildRequest request);
bool BuildWorkerRunning();
// Ends the running tool and its children; the build is then reported as stopped.
void StopBuildWorker();
// What the worker read since the last call.
void TakeBuildProgress(std::string& shown, std::vector<LoggedMessage>& messages);
// Waits for the worker to end (at once after kBuildDoneMessage), takes what it
// read last and forgets it.
BuildResult JoinBuildWorker(std::string& shown, std::vector<LoggedMessage>& messages);

} // namespace vantor
