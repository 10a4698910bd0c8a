// What a build command runs, step by step, and how a step's result is judged:
// a tool that cannot start, exits with a non-zero code, is stopped or prints an
// error line fails its step, and the build stops there.
#pragma once
#include <string>
#include <vector>

#include "building/build_commands.h"

namespace vantor {

struct BuildStep {
    std::string name;         // "Compile RC", "Assemble", "Link"
    std::string before;       // shown before the tool runs
    std::string command;
    std::string afterSuccess; // shown when the step succeeded
};

// The steps of build command 6151-6154 for the composed set, in order. Steps
// without a tool to run (no script, no module, an empty saved command) are left out.
std::vector<BuildStep> PlanBuild(int command, const BuildCommandSet& set);

enum class ToolStart : int { kStarted = 0, kMissing, kFailed };

struct ToolRun {
    ToolStart start = ToolStart::kStarted;
    std::string tool;           // the program looked for, or run
    unsigned long startError = 0; // system error when it could not start
    bool stopped = false;
    unsigned long exitCode = 0;
    int errorLines = 0;
};

// Empty when the step succeeded; otherwise the sentence the build window shows.
std::string StepFailure(const std::string& stepName, const ToolRun& run);
// The text shown for a failed step: a blank line, the sentence, a line end.
std::string FailureNote(const std::string& sentence);

} // namespace vantor
