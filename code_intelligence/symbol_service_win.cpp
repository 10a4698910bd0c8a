/*
 * Builds symbol indexes on one background thread and gives the UI thread the newest finished
 * snapshot of each edit control. ScheduleSymbolIndex starts a rest timer or submits at once;
 * Submit copies the text and paths into a Job, and Worker builds from it, stores the snapshot in
 * done and posts kIndexed, on which ServiceProc refreshes the shown list. The queue, the results
 * and the version numbers are shared under Service::lock. The waiting map is used without that
 * lock, so the functions that touch it must run on the UI thread.
 */
#include "code_intelligence/symbol_service_win.h"

#include <condition_variable>
#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "core/settings.h"
#include "core/settings_key_win.h"
#include "host/tabs.h"
#include "core/exception_barrier.h"
#include "code_intelligence/outline_win.h"
#include "code_intelligence/procedure_map_win.h"

namespace vantor {
namespace {

constexpr UINT kIndexed = WM_APP + 41;
constexpr UINT_PTR kRestTimer = 1;
constexpr UINT kRestMs = 300;
constexpr std::size_t kMaxModules = 200;
constexpr char kWindowClass[] = "VantorSymbolIndex";

class DiskSource final : public FileSource {
public:
    bool Stat(const std::string &path, std::uint64_t *size, std::uint64_t *time) override {
        WIN32_FILE_ATTRIBUTE_DATA data;
        // A folder counts as not there, so an include line that names one is not taken for a file.
        if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
            (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            return false;
        *size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        *time = (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                data.ftLastWriteTime.dwLowDateTime;
        return true;
    }
    bool Read(const std::string &path, std::string *text) override { return ReadFileQuietly(path, text); }
};

// Carries its own copy of the text, so the worker does not have to read from the control.
struct Job {
    HWND edit = nullptr;
    std::uint64_t version = 0;
    IndexRequest request;
};

// Shared between the UI thread and the worker; everything else belongs to one of them.
struct Service {
    std::mutex lock;
    std::condition_variable wake;
    std::deque<Job> jobs; // at most one per control: a newer request replaces the older
    std::map<HWND, std::shared_ptr<const IndexSnapshot>> done;
    // Versions count up across all controls; once answered has caught up with requested, no
    // request is left open.
    std::uint64_t requested = 0, answered = 0;
    HWND window = nullptr; // message-only: the rest timer and the worker's "done"
    std::map<HWND, bool> waiting; // controls with a rest timer running (UI thread)
    std::map<HWND, std::uint64_t> submitted; // the newest request of each control
};

Service &S() {
    static Service *service = new Service; // never destroyed: the worker may outlive statics
    return *service;
}

void Worker() {
    Service &s = S();
    DiskSource source;
    DeclarationCache cache;
    std::map<HWND, SymbolIndex> previous;
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> hold(s.lock);
            s.wake.wait(hold, [&] { return !s.jobs.empty(); });
            job = std::move(s.jobs.front());
            s.jobs.pop_front();
        }
        auto snapshot = std::make_shared<IndexSnapshot>();
        snapshot->edit = job.edit;
        snapshot->path = job.request.documentPath;
        snapshot->version = job.version;
        for (auto it = previous.begin(); it != previous.end();)
            it = IsWindow(it->first) ? std::next(it) : previous.erase(it);
        try {
            auto it = previous.find(job.edit);
            snapshot->index = BuildSymbolIndex(job.request, source, cache, it == previous.end() ? nullptr : &it->second);
            previous[job.edit] = snapshot->index;
        } catch (...) {
            // Out of memory on a huge text: keep the last good index.
        }
        HWND window;
        {
            std::lock_guard<std::mutex> hold(s.lock);
            if (snapshot->index.document)
                s.done[job.edit] = snapshot;
            // Moves on after a failed build too, or WaitForSymbolIndex would wait until its
            // timeout. Answering version 4 also answers a version 3 that it replaced in the queue.
            s.answered = std::max(s.answered, job.version);
            window = s.window;
        }
        if (window)
            PostMessageA(window, kIndexed, 0, 0);
    }
}

void Submit(HWND edit) {
    Service &s = S();
    const int tab = FindTabByEdit(edit);
    if (!tab || !IsWindow(edit))
        return;
    Job job;
    job.edit = edit;
    job.request.documentPath = TabPath(tab);
    // Read where the control keeps it, one copy; its line breaks are single CRs.
    auto text = std::make_shared<std::string>();
    text->reserve(static_cast<std::size_t>(std::max(0, editctl::GetTextLength(edit))));
    editctl::ReadText(edit, 0, -1, [&](std::string_view piece) {
        text->append(piece.data(), piece.size());
        return true;
    });
    job.request.documentText = std::move(text);
    // Settings and the project folder are read here, before the job is handed over, so the worker
    // gets finished paths.
    job.request.folders = IncludeFoldersFor(job.request.documentPath);
    job.request.projectModules = ProjectModulesFor(job.request.documentPath);
    {
        std::lock_guard<std::mutex> hold(s.lock);
        // Numbered under the same lock that guards the queue, so jobs leave it in version order.
        job.version = ++s.requested;
        s.submitted[edit] = job.version;
        for (auto it = s.done.begin(); it != s.done.end();)
            it = IsWindow(it->first) ? std::next(it) : s.done.erase(it); // closed tabs
        // Drops requests of this control that have not started. One already being built runs to
        // its end, but its version is older than the submitted one, so SymbolIndexIsCurrent does
        // not accept it.
        for (auto it = s.jobs.begin(); it != s.jobs.end();)
            it = it->edit == edit ? s.jobs.erase(it) : it + 1;
        s.jobs.push_back(std::move(job));
    }
    s.wake.notify_one();
}

LRESULT CALLBACK ServiceProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        if (msg == WM_TIMER) {
            // A Windows timer repeats until it is killed; this makes each rest fire once.
            KillTimer(hwnd, wParam);
            HWND edit = reinterpret_cast<HWND>(wParam);
            S().waiting.erase(edit);
            Submit(edit);
            return 0;
        }
        if (msg == kIndexed) {
            // A finished index of the current document refreshes what is shown from it.
            HWND edit = CurrentEdit();
            // The message does not say which control was indexed, so the current one is checked
            // here. If it was edited since, the refill is left to the message of its next build.
            if (edit && Editor().propertiesShown && AppSettings().outlineIndexOn && SymbolIndexIsCurrent(edit) &&
                !PropertiesRefreshPaused())
                RefillPropertiesList();
            return 0;
        }
    } catch (...) {
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// The first call must come from the UI thread, because a window's timers and messages go to the
// thread that created it.
HWND ServiceWindow() {
    Service &s = S();
    if (s.window)
        return s.window;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = vantor::GuardedWindowProc<ServiceProc>;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kWindowClass;
    RegisterClassA(&wc);
    HWND window = CreateWindowA(kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    {
        std::lock_guard<std::mutex> hold(s.lock);
        s.window = window;
    }
    std::thread(Worker).detach();
    return window;
}

bool EndsWithAsm(const std::string &name) {
    return name.size() > 4 && LowerName(name.substr(name.size() - 4)) == ".asm";
}

} // namespace

void ScheduleSymbolIndex(HWND edit, bool soon) {
    if (!edit)
        return;
    HWND window = ServiceWindow();
    if (!window)
        return;
    if (!soon) {
        KillTimer(window, reinterpret_cast<UINT_PTR>(edit));
        S().waiting.erase(edit);
        Submit(edit);
        return;
    }
    // The control's handle names its timer: one rest per document.
    SetTimer(window, reinterpret_cast<UINT_PTR>(edit), kRestMs, nullptr);
    // Marks the index as outdated until the timer fires. SetTimer with the same id starts the wait
    // over, so steady typing submits nothing until 300 ms pass without another call.
    S().waiting[edit] = true;
}

// True when no rest timer runs and the finished version is the newest one submitted: with 7
// submitted and 6 done the answer is false. A control that was not indexed yet also gives false.
bool SymbolIndexIsCurrent(HWND edit) {
    Service &s = S();
    if (s.waiting.count(edit))
        return false; // edited since: a rest timer is running
    std::lock_guard<std::mutex> hold(s.lock);
    auto done = s.done.find(edit);
    auto asked = s.submitted.find(edit);
    if (done == s.done.end() || asked == s.submitted.end() || done->second->version != asked->second)
        return false;
    for (const Job &job : s.jobs)
        if (job.edit == edit)
            return false;
    return true;
}

// May return a snapshot older than the text, or null before the first build. The shared pointer
// keeps it alive after the worker has stored a newer one.
std::shared_ptr<const IndexSnapshot> SymbolIndexFor(HWND edit) {
    Service &s = S();
    std::lock_guard<std::mutex> hold(s.lock);
    auto it = s.done.find(edit);
    return it == s.done.end() ? nullptr : it->second;
}

bool WaitForSymbolIndex(DWORD timeoutMs) {
    Service &s = S();
    // Requests still resting go out now.
    std::vector<HWND> resting;
    // The handles are copied first, because ScheduleSymbolIndex erases from waiting and would
    // break a loop over it.
    for (auto &w : s.waiting)
        resting.push_back(w.first);
    for (HWND edit : resting)
        ScheduleSymbolIndex(edit, false);
    const DWORD start = GetTickCount();
    for (;;) {
        {
            std::lock_guard<std::mutex> hold(s.lock);
            if (s.answered >= s.requested)
                return true;
        }
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
        // gives 0x20, or 32 ms.
        if (GetTickCount() - start > timeoutMs)
            return false;
        MSG msg;
        // Dispatching keeps timers and windows working during the wait. A handler may submit
        // another request meanwhile, which raises requested and lengthens the wait.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    }
}

IncludeFolders IncludeFoldersFor(const std::string &path) {
    IncludeFolders f;
    f.document = IncludeFolderOf(path);
    const Settings &s = AppSettings();
    if (FolderIsSet(s.projectFolder))
        f.project = s.projectFolder;
    std::string inc = ReadFolderSetting(kIncDir);
    if (FolderIsSet(inc))
        f.defaultInc = inc;
    std::string masm = ReadFolderSetting(kBinDir);
    if (FolderIsSet(masm))
        f.masmInclude = MasmIncludeFolder(masm);
    return f;
}

std::vector<std::string> ProjectModulesFor(const std::string &path) {
    std::vector<std::string> modules;
    std::string folder = AppSettings().projectFolder;
    if (!FolderIsSet(folder))
        return modules;
    if (folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    // Modules are gathered only for a document that lies directly in the project folder; elsewhere
    // the list stays empty.
    if (PathKey(IncludeFolderOf(path)) != PathKey(folder))
        return modules;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "*.asm").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return modules;
    do {
        std::string name = data.cFileName;
        // The *.asm pattern can also match a longer extension through a file's short name, so the
        // ending is tested again. The document is left out because it has its own layer.
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && EndsWithAsm(name) &&
            PathKey(folder + name) != PathKey(path))
            modules.push_back(folder + name);
    } while (modules.size() < kMaxModules && FindNextFileA(find, &data));
    FindClose(find);
    return modules;
}

std::string IndexedProcedureAt(HWND edit, int line) {
    if (!edit)
        return {};
    auto snapshot = SymbolIndexFor(edit);
    std::shared_ptr<const FileDeclarations> decls;
    // Only an index of the text as it stands: otherwise the procedure map, which follows every
    // edit without reading the whole text.
    if (!snapshot || !snapshot->index.document || snapshot->index.document->Files().empty() ||
        !SymbolIndexIsCurrent(edit)) {
        if (!snapshot)
            ScheduleSymbolIndex(edit);
        return CaretProcedureOf(edit, line);
    }
    decls = snapshot->index.document->Files()[0].decls;
    const Symbol *p = ProcedureAtLine(*decls, line);
    return p ? p->name + " " : std::string();
}

bool ReadFileQuietly(const std::string &path, std::string *text) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD high = 0;
    DWORD size = GetFileSize(file, &high);
    // Accepts up to 64 MiB, which is 67108864 bytes. A nonzero high half means 4 GiB or more, so
    // the low half alone would mislead.
    bool ok = size != INVALID_FILE_SIZE && high == 0 && size <= 64u * 1024 * 1024;
    if (ok) {
        text->assign(size, '\0');
        DWORD got = 0;
        // An empty file succeeds without a read, and a short read counts as failure. The text has
        // been resized by then, so callers may use it only after true.
        ok = size == 0 || (ReadFile(file, &(*text)[0], size, &got, nullptr) && got == size);
    }
    CloseHandle(file);
    return ok;
}

} // namespace vantor
