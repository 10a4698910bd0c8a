/*
 * Runs one build at a time on a worker thread. StartBuildWorker creates gWorker, and the thread
 * goes through the steps, reading each tool's pipe into the log and stopping at the first failure.
 * Meanwhile the caller polls TakeBuildProgress, which shares the log through the worker's lock.
 * When the steps end a message is posted, and JoinBuildWorker must follow: it alone clears
 * gWorker, and until then another build is refused. The gWorker pointer itself has no lock, so the
 * public functions must be called from one thread.
 */
#include "building/build_runner_win.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "building/build_output.h"

namespace vantor {
namespace {

// This value lies in the range StepFailure reads as an exception, so that function has to look at
// the stopped flag first.
constexpr UINT kStoppedExitCode = 0xFFFFFFFEu;

// Owns one handle and closes it once; null and INVALID_HANDLE_VALUE both count as empty. Copying
// is disabled because two owners would close the same handle twice.
struct Handle {
    HANDLE h = nullptr;
    Handle() = default;
    explicit Handle(HANDLE value) : h(value) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Reset(); }
    void Reset(HANDLE value = nullptr) {
        if (h && h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
        h = value;
    }
};

// The result is written by the thread without the lock and may be read only after the join. The
// thread must also be joined before a Worker is destroyed, since destroying a joinable std::thread
// ends the program. The job handle is closed by hand, not by this struct.
struct Worker {
    BuildRequest request;
    std::mutex lock; // guards log, process and jobAssigned
    BuildLog log{kBuildShownLimit};
    HANDLE job = nullptr;
    HANDLE process = nullptr; // the running tool, while it runs
    bool jobAssigned = false;
    std::atomic<bool> stopRequested{false};
    BuildResult result;
    std::thread thread;
};

std::unique_ptr<Worker> gWorker;

std::string WithExeExtension(const std::string& name) {
    std::size_t slash = name.find_last_of("\\/");
    std::size_t dot = name.rfind('.');
    // A dot in front of the last slash belongs to a folder: "C:\v1.2\ml" gets ".exe", while
    // "ml.com" stays as it is.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return name + ".exe";
    return name;
}

// The program a command line starts, looked for as CreateProcess would.
bool FindTool(const std::string& name, std::string& path) {
    char found[MAX_PATH * 2] = {};
    DWORD got = SearchPathA(nullptr, name.c_str(), ".exe", sizeof found, found, nullptr);
    // Zero means not found; a value of the buffer size or more means the path did not fit.
    if (got == 0 || got >= sizeof found)
        return false;
    DWORD attributes = GetFileAttributesA(found);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    path = found;
    return true;
}

void Terminate(Worker& w) {
    std::lock_guard<std::mutex> hold(w.lock);
    // The job reaches the tool's children as well; the single process is the fallback when it
    // could not be put in the job.
    if (w.jobAssigned)
        TerminateJobObject(w.job, kStoppedExitCode);
    else if (w.process)
        TerminateProcess(w.process, kStoppedExitCode);
}

void Note(Worker& w, const std::string& text) {
    std::lock_guard<std::mutex> hold(w.lock);
    w.log.AddNote(text);
}

void ReadOutput(Worker& w, HANDLE readEnd) {
    char buffer[kToolChunkSize];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(readEnd, buffer, kToolChunkSize, &got, nullptr))
            break; // every writer has closed the pipe: the tool and its children have ended
        // A successful read of zero bytes comes from an empty write, not from the end of the pipe.
        if (got == 0)
            continue;
        std::string_view chunk(buffer, got);
        // The lock is taken after the read, so a tool that stays silent doesn't block Stop or the
        // progress calls.
        std::lock_guard<std::mutex> hold(w.lock);
        w.log.AddToolOutput(chunk);
        if (IsImportLibraryChunk(chunk))
            w.log.AddToolOutput("\r");
    }
}

ToolRun RunOneTool(Worker& w, const std::string& commandLine) {
    ToolRun run;
    std::vector<std::string> words = SplitCommandLine(commandLine);
    run.tool = words.empty() ? std::string() : WithExeExtension(words[0]);
    std::string program;
    if (run.tool.empty() || !FindTool(words[0], program)) {
        run.start = ToolStart::kMissing;
        return run;
    }
    run.tool = program;
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE readRaw = nullptr, writeRaw = nullptr;
    if (!CreatePipe(&readRaw, &writeRaw, &sa, 0)) {
        run.start = ToolStart::kFailed;
        run.startError = GetLastError();
        return run;
    }
    Handle readEnd(readRaw), writeEnd(writeRaw);
    SetHandleInformation(readEnd.h, HANDLE_FLAG_INHERIT, 0); // only the tool gets the write end
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = writeEnd.h;
    si.hStdError = writeEnd.h;
    PROCESS_INFORMATION pi{};
    // CreateProcessA takes the command line through a non-const pointer, so it gets a writable,
    // terminated copy.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    const char* folder = w.request.folder.empty() ? nullptr : w.request.folder.c_str();
    // Out of a job the editor may sit in, where that is allowed, so the tool can join ours.
    BOOL started = CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                                  CREATE_SUSPENDED | CREATE_BREAKAWAY_FROM_JOB, nullptr, folder, &si, &pi);
    // Access is denied when the surrounding job forbids breaking away; the second try starts the
    // tool inside that job.
    if (!started && GetLastError() == ERROR_ACCESS_DENIED)
        started = CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                                 folder, &si, &pi);
    if (!started) {
        run.start = ToolStart::kFailed;
        run.startError = GetLastError();
        return run;
    }
    Handle process(pi.hProcess), thread(pi.hThread);
    {
        // The tool is still suspended here, so it can't start a child before it belongs to the
        // job.
        std::lock_guard<std::mutex> hold(w.lock);
        w.process = process.h;
        w.jobAssigned = w.job && AssignProcessToJobObject(w.job, process.h);
    }
    ResumeThread(thread.h);
    // StopBuildWorker sets the flag before it takes the lock, and this thread publishes the
    // process before it reads the flag. Whichever comes second sees the other, so a Stop is not
    // lost between them.
    if (w.stopRequested)
        Terminate(w); // a Stop that came while the tool was being started
    // Our copy of the write end must be closed before reading; otherwise the pipe would keep a
    // writer and ReadOutput would wait forever after the tool has ended.
    writeEnd.Reset();
    ReadOutput(w, readEnd.h);
    // A tool can close its output before it exits, and the exit code is final only after this
    // wait.
    WaitForSingleObject(process.h, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.h, &code);
    run.exitCode = code;
    std::lock_guard<std::mutex> hold(w.lock);
    // Cleared under the lock while the handle is still open, so Terminate can't use a closed one.
    // The lock is released before the Handle destructors run.
    w.process = nullptr;
    w.log.EndTool();
    run.errorLines = w.log.ToolErrors();
    run.stopped = w.stopRequested;
    return run;
}

// Notes and tool output go into the same log in the order they are shown. If every step succeeds,
// or there are none, the result keeps its defaults: neither failed nor stopped.
void RunSteps(Worker& w) {
    Note(w, w.request.header);
    for (const BuildStep& step : w.request.steps) {
        if (w.stopRequested) {
            Note(w, FailureNote("Build stopped before " + step.name + "."));
            w.result = {true, true};
            return;
        }
        Note(w, step.before);
        {
            std::lock_guard<std::mutex> hold(w.lock);
            w.log.BeginTool();
        }
        ToolRun run = RunOneTool(w, step.command);
        std::string failure = StepFailure(step.name, run);
        if (!failure.empty()) {
            Note(w, FailureNote(failure));
            w.result = {true, run.stopped};
            return;
        }
        Note(w, step.afterSuccess);
    }
}

void WorkerMain(Worker* w) {
    // An exception that left a thread function would end the whole program. Caught here, it
    // becomes a failed build, and the message below is still posted.
    try {
        RunSteps(*w);
    } catch (...) {
        w->result.failed = true; // out of memory: the build cannot be trusted
    }
    PostMessageA(w->request.notify, kBuildDoneMessage, 0, 0);
}

} // namespace

bool StartBuildWorker(BuildRequest request) {
    if (gWorker)
        return false;
    auto w = std::make_unique<Worker>();
    w->request = std::move(request);
    w->job = CreateJobObjectA(nullptr, nullptr);
    if (w->job) {
        // Closing the editor ends whatever is still running of the build.
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(w->job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    }
    try {
        w->thread = std::thread(WorkerMain, w.get());
    } catch (...) {
        if (w->job)
            CloseHandle(w->job);
        return false;
    }
    // Moving the unique_ptr doesn't move the Worker, so the pointer already given to the thread
    // stays valid.
    gWorker = std::move(w);
    return true;
}

bool BuildWorkerRunning() { return gWorker != nullptr; }

// Only requests the end and returns without waiting; the build is over when its message arrives.
void StopBuildWorker() {
    Worker* w = gWorker.get();
    if (!w)
        return;
    w->stopRequested = true;
    Terminate(*w);
}

void TakeBuildProgress(std::string& shown, std::vector<LoggedMessage>& messages) {
    shown.clear();
    messages.clear();
    Worker* w = gWorker.get();
    if (!w)
        return;
    // Text and messages are taken under one lock, so both come from the same state of the log.
    std::lock_guard<std::mutex> hold(w->lock);
    shown = w->log.TakeShown();
    messages = w->log.TakeMessages();
}

BuildResult JoinBuildWorker(std::string& shown, std::vector<LoggedMessage>& messages) {
    shown.clear();
    messages.clear();
    if (!gWorker)
        return {};
    // The join comes before the last take, so nothing can be added to the log afterwards. Called
    // early, it blocks until the running steps have ended.
    if (gWorker->thread.joinable())
        gWorker->thread.join();
    TakeBuildProgress(shown, messages);
    std::unique_ptr<Worker> w = std::move(gWorker);
    if (w->job)
        CloseHandle(w->job);
    return w->result;
}

} // namespace vantor
