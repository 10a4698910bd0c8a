/*
 * Table tests for the two decisions around running a tool. PlanBuild turns a command and a
 * BuildCommandSet into an ordered list of steps, and StepFailure turns a finished ToolRun into one
 * sentence, or an empty string on success. No process is started here: command lines are plain
 * data and the runs are filled in by hand.
 */
#include "building/build_steps.h"

#include <gtest/gtest.h>

using namespace vantor;

namespace {

// The two parameters are the inputs that decide which steps are planned; the rest stays fixed so
// that captions can be compared character by character.
BuildCommandSet DemoSet(bool script, unsigned modules) {
    BuildCommandSet set;
    set.projectName = "Demo";
    set.scriptFound = script;
    set.moduleCount = modules;
    set.resourceCommand = "C:\\masm32\\bin\\rc /I C:\\masm32\\Include rsrc.rc";
    set.assembleCommand = "C:\\masm32\\bin\\ml /c /coff /Cp /I C:\\masm32\\Include Demo.asm ";
    set.linkCommand = "C:\\masm32\\bin\\link /SUBSYSTEM:WINDOWS Demo.obj ";
    set.compileCaption = " Compiling: rsrc.rc\r\n\r\n";
    set.linkCaption = " Linking: Demo.obj \r\n\r\n";
    set.outputCaption = "\r\n Output: Demo.exe\r\n\r\n";
    return set;
}

// Reduces a plan to its step names, so one vector comparison checks both which steps exist and
// their order.
std::vector<std::string> Names(const std::vector<BuildStep>& steps) {
    std::vector<std::string> names;
    for (const BuildStep& s : steps)
        names.push_back(s.name);
    return names;
}

} // namespace

TEST(BuildSteps, PlanFollowsTheCommandAndWhatTheFolderHolds) {
    using Names_ = std::vector<std::string>;
    struct Case {
        int command;
        bool script;
        unsigned modules;
        Names_ steps;
    };
    // Compile RC depends on the script alone, while Assemble and Link need at least one module: a
    // script with zero modules still plans Compile RC. A command whose input is absent gives an
    // empty plan, not an error.
    const Case cases[] = {
        {kBuildComplete, true, 1, {"Compile RC", "Assemble", "Link"}},
        {kBuildComplete, false, 1, {"Assemble", "Link"}},
        {kBuildComplete, true, 0, {"Compile RC"}},
        {kBuildComplete, false, 0, {}},
        {kBuildCompile, true, 1, {"Compile RC"}},
        {kBuildCompile, false, 1, {}},
        {kBuildAssemble, true, 1, {"Assemble"}},
        {kBuildAssemble, true, 0, {}},
        {kBuildLink, false, 2, {"Link"}},
        {kBuildLink, false, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(PlanBuild(c.command, DemoSet(c.script, c.modules))), c.steps) << c.command;

    std::vector<BuildStep> complete = PlanBuild(kBuildComplete, DemoSet(true, 1));
    ASSERT_EQ(complete.size(), 3u);
    EXPECT_EQ(complete[0].before, " Compiling: rsrc.rc\r\n\r\n");
    // The set's link caption has no leading line break; the plan adds one when Link follows
    // another step.
    EXPECT_EQ(complete[2].before, "\r\n Linking: Demo.obj \r\n\r\n");
    EXPECT_EQ(complete[2].afterSuccess, "\r\n Output: Demo.exe\r\n\r\n");
    EXPECT_EQ(complete[1].afterSuccess, ""); // only the last step names the output
    // Run alone, a step names its own product from the project name: Demo.res, although the script
    // is rsrc.rc.
    EXPECT_EQ(PlanBuild(kBuildCompile, DemoSet(true, 1))[0].afterSuccess, " Output: Demo.res\r\n\r\n");
    EXPECT_EQ(PlanBuild(kBuildAssemble, DemoSet(true, 1))[0].afterSuccess, "\r\n Output: Demo.obj\r\n\r\n");

    // A saved build whose assemble line is empty has nothing to assemble with.
    BuildCommandSet saved = DemoSet(false, 1);
    // Two spaces, not an empty string, so the check has to treat a blank command as missing. Link
    // stays in the plan.
    saved.assembleCommand = "  ";
    EXPECT_EQ(Names(PlanBuild(kBuildComplete, saved)), Names_{"Link"});
}

TEST(BuildSteps, VerdictOfAStep) {
    // The full path appears in the verdicts for a tool that did not start; once it has run, the
    // bare name ml.exe is used.
    const std::string ml = "C:\\masm32\\bin\\ml.exe";
    struct Case {
        const char* what;
        ToolRun run;
        std::string failure; // empty: the step succeeded
    };
    auto run = [&](ToolStart start, bool stopped, unsigned long exitCode, int errors, unsigned long startError = 0) {
        ToolRun r;
        r.start = start;
        r.tool = ml;
        r.startError = startError;
        r.stopped = stopped;
        r.exitCode = exitCode;
        r.errorLines = errors;
        return r;
    };
    // The order of precedence shows in the mixed cases: a stop hides three error lines, and error
    // lines fail a step even with exit code 0. Code 2 is printed as decimal, 0xC0000005 as an
    // exception in hex.
    const Case cases[] = {
        {"clean", run(ToolStart::kStarted, false, 0, 0), ""},
        {"missing tool", run(ToolStart::kMissing, false, 0, 0),
         "Assemble failed: C:\\masm32\\bin\\ml.exe was not found; run Setup or set the MASM32 folder in Preferences."},
        {"cannot start", run(ToolStart::kFailed, false, 0, 0, 193),
         "Assemble failed: C:\\masm32\\bin\\ml.exe could not be started (system error 193)."},
        {"stopped", run(ToolStart::kStarted, true, 1, 0), "Build stopped during Assemble: ml.exe was ended."},
        {"stopped beats its errors", run(ToolStart::kStarted, true, 1, 3),
         "Build stopped during Assemble: ml.exe was ended."},
        {"non-zero exit, no text", run(ToolStart::kStarted, false, 2, 0),
         "Assemble failed: ml.exe exited with code 2."},
        {"crash", run(ToolStart::kStarted, false, 0xC0000005UL, 0),
         "Assemble failed: ml.exe ended abnormally (exception 0xC0000005)."},
        {"error lines and exit code", run(ToolStart::kStarted, false, 1, 1),
         "Assemble failed: 1 error; ml.exe exited with code 1."},
        {"error lines, exit code 0", run(ToolStart::kStarted, false, 0, 4), "Assemble failed: ml.exe reported 4 errors."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepFailure("Assemble", c.run), c.failure) << c.what;
    EXPECT_EQ(FailureNote("Link failed: x."), "\r\n Link failed: x.\r\n");
}
