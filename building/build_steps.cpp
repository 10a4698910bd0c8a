/*
 * Decides what a build command runs and how each run is judged. PlanBuild turns the composed set
 * into ordered steps, each with the text to show before and after it. StepFailure turns the record
 * of a finished run into one sentence, or an empty string for success, and the runner goes on to
 * the next step only when it is empty.
 */
#include "building/build_steps.h"

#include <cstdio>

namespace vantor {
namespace {

constexpr char kOutputHead[] = " Output: ";
constexpr char kSetupAdvice[] = "run Setup or set the MASM32 folder in Preferences";
// Exit codes from here up are exceptions that ended the process (access violation and the like).
constexpr unsigned long kFirstExceptionCode = 0xC0000000UL;

bool HasCommand(const std::string& command) { return command.find_first_not_of(" \t") != std::string::npos; }

void Add(std::vector<BuildStep>& steps, const char* name, std::string before, const std::string& command,
         std::string afterSuccess) {
    // A command of only blanks and tabs adds no step, so its captions are not shown either.
    if (HasCommand(command))
        steps.push_back({name, std::move(before), command, std::move(afterSuccess)});
}

std::string FileNameOf(const std::string& path) {
    std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Adds the plural ending for any number but one: "1 error", "2 errors".
std::string Count(int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

std::string Hex(unsigned long value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%08lX", value);
    return text;
}

} // namespace

std::vector<BuildStep> PlanBuild(int command, const BuildCommandSet& set) {
    std::vector<BuildStep> steps;
    // Assembling and linking need at least one module, while the resource step depends only on the
    // script.
    const bool modules = set.moduleCount > 0;
    switch (command) {
    case kBuildCompile:
        if (set.scriptFound)
            Add(steps, "Compile RC", set.compileCaption, set.resourceCommand,
                kOutputHead + set.projectName + ".res" + kLineEnd + kLineEnd);
        break;
    case kBuildAssemble:
        if (modules)
            Add(steps, "Assemble", "", set.assembleCommand,
                kLineEnd + std::string(kOutputHead) + set.projectName + ".obj" + kLineEnd + kLineEnd);
        break;
    case kBuildLink:
        if (modules)
            Add(steps, "Link", set.linkCaption, set.linkCommand, set.outputCaption);
        break;
    case kBuildComplete:
        // In a complete build the texts after compiling and assembling stay empty; only the link
        // step ends with a caption.
        if (set.scriptFound)
            Add(steps, "Compile RC", set.compileCaption, set.resourceCommand, "");
        if (modules) {
            Add(steps, "Assemble", "", set.assembleCommand, "");
            Add(steps, "Link", kLineEnd + set.linkCaption, set.linkCommand, set.outputCaption);
        }
        break;
    default:
        break;
    }
    return steps;
}

std::string StepFailure(const std::string& stepName, const ToolRun& run) {
    const std::string name = FileNameOf(run.tool);
    // The start state is tested first, because a tool that never ran still has exit code 0 and no
    // error lines, which would pass for success.
    switch (run.start) {
    case ToolStart::kMissing:
        return stepName + " failed: " + run.tool + " was not found; " + kSetupAdvice + ".";
    case ToolStart::kFailed:
        return stepName + " failed: " + run.tool + " could not be started (system error " +
               std::to_string(run.startError) + ").";
    case ToolStart::kStarted:
        break;
    }
    // This must precede the exit code tests: a stopped tool ends with 0xFFFFFFFE, which would
    // otherwise be reported as an exception.
    if (run.stopped)
        return "Build stopped during " + stepName + ": " + name + " was ended.";
    if (run.exitCode >= kFirstExceptionCode)
        return stepName + " failed: " + name + " ended abnormally (exception " + Hex(run.exitCode) + ").";
    // Two error lines and exit code 1 from ml.exe in "Assemble" give "Assemble failed: 2 errors;
    // ml.exe exited with code 1."
    if (run.errorLines > 0 && run.exitCode != 0)
        return stepName + " failed: " + Count(run.errorLines, "error") + "; " + name + " exited with code " +
               std::to_string(run.exitCode) + ".";
    // Error lines fail the step even when the tool exits with 0.
    if (run.errorLines > 0)
        return stepName + " failed: " + name + " reported " + Count(run.errorLines, "error") + ".";
    if (run.exitCode != 0)
        return stepName + " failed: " + name + " exited with code " + std::to_string(run.exitCode) + ".";
    return {};
}

std::string FailureNote(const std::string& sentence) { return kLineEnd + (" " + sentence) + kLineEnd; }

} // namespace vantor
