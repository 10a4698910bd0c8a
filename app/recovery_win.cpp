#include "app/recovery_win.h"

#include <exception>
#include <map>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

#include "host/editor_state.h"
#include "host/feature_hooks.h"
#include "core/prompt.h"
#include "app/recovery.h"
#include "core/edit_stream_win.h"
#include "core/safe_write_win.h"
#include "core/settings.h"
#include "core/strings.h"
#include "host/tabs.h"

namespace vantor {

namespace {

constexpr UINT_PTR kRecoveryTimer = 0x5311;
constexpr UINT kRecoveryInterval = 30000;

struct Snapshot {
    std::string file; // name in the recovery folder
    RecoveredDocument doc;
    std::uint64_t hash = 0;
};

struct WriteJob {
    std::string folder;
    std::vector<Snapshot> docs;
};

LONG gWriting = 0;         // a background write is running
LONG gLastChanceTaken = 0; // the dying process writes once
std::map<std::string, std::uint64_t> gWritten; // file name -> hash of the text it holds
std::mutex gFolderLock;                         // the folder and gWritten, between the UI and the writer

std::string RecoveryFolder() {
    std::string root = AppSettings().rootFolder;
    if (root.empty())
        return {};
    if (root.back() != '\\')
        root += '\\';
    return root + kRecoveryFolder;
}

std::vector<std::string> RecoveryFiles(const std::string &folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found = {};
    HANDLE find = FindFirstFileA((folder + "*" + kRecoveryExtension).c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return names;
}

// The modified documents as they are now; hex views and tool tabs hold no document text.
std::vector<Snapshot> TakeSnapshots() {
    std::vector<Snapshot> docs;
    for (int i = 1; i < TabCount(); ++i) {
        if (IsToolTab(i) || TabKind(i) == kKindHex || !IsTabModified(i))
            continue;
        Snapshot s;
        char name[32];
        wsprintfA(name, "tab%08lx%s", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(TabEdit(i))),
                  kRecoveryExtension);
        s.file = name;
        s.doc = {TabPath(i), TabText(i), StreamTextOut(TabEdit(i))};
        s.hash = RecoveryTextHash(s.doc.text);
        docs.push_back(std::move(s));
    }
    return docs;
}

// Writes the documents that changed since their last write and removes the files of
// documents that are no longer modified.
void WriteSnapshots(const std::string &folder, const std::vector<Snapshot> &docs,
                    std::map<std::string, std::uint64_t> &written) {
    CreateDirectoryA(folder.c_str(), nullptr);
    std::map<std::string, std::uint64_t> now;
    for (const Snapshot &s : docs) {
        auto it = written.find(s.file);
        if (it != written.end() && it->second == s.hash) {
            now[s.file] = s.hash;
            continue;
        }
        if (SafeWriteFile(folder + s.file, ComposeRecoveryFile(s.doc)).ok())
            now[s.file] = s.hash;
    }
    for (const std::string &name : RecoveryFiles(folder))
        if (!now.count(name))
            DeleteFileA((folder + name).c_str());
    written.swap(now);
}

DWORD WINAPI WriteInBackground(void *param) {
    std::unique_ptr<WriteJob> job(static_cast<WriteJob *>(param));
    try {
        std::lock_guard<std::mutex> lock(gFolderLock);
        WriteSnapshots(job->folder, job->docs, gWritten);
    } catch (...) {
        // out of memory for the copy: the next tick tries again
    }
    InterlockedExchange(&gWriting, 0);
    return 0;
}

void CALLBACK OnRecoveryTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (InterlockedCompareExchange(&gWriting, 1, 0) != 0)
        return; // the last write still runs: this tick's changes go with the next
    try {
        auto job = std::make_unique<WriteJob>();
        job->folder = RecoveryFolder();
        job->docs = TakeSnapshots();
        if (job->docs.empty() && gWritten.empty()) {
            InterlockedExchange(&gWriting, 0);
            return;
        }
        HANDLE thread = CreateThread(nullptr, 0, WriteInBackground, job.get(), 0, nullptr);
        if (thread) {
            job.release();
            CloseHandle(thread);
            return;
        }
    } catch (...) {
    }
    InterlockedExchange(&gWriting, 0);
}

LONG WINAPI LastChance(EXCEPTION_POINTERS *) {
    if (InterlockedExchange(&gLastChanceTaken, 1) == 0)
        WriteRecoveryNow();
    return EXCEPTION_EXECUTE_HANDLER;
}

void OnTerminate() {
    if (InterlockedExchange(&gLastChanceTaken, 1) == 0)
        WriteRecoveryNow();
    std::abort();
}

} // namespace

void InstallLastChanceHandler() {
    SetUnhandledExceptionFilter(LastChance);
    std::set_terminate(OnTerminate);
}

void StartRecoveryWrites(HWND main) {
    SetTimer(main, kRecoveryTimer, kRecoveryInterval, OnRecoveryTimer);
}

void StopRecoveryWrites(HWND main) {
    KillTimer(main, kRecoveryTimer);
}

int WriteRecoveryNow() {
    try {
        std::vector<Snapshot> docs = TakeSnapshots();
        // A dying process does not wait for a writer that may have died with it.
        std::unique_lock<std::mutex> lock(gFolderLock, std::try_to_lock);
        // A background write may hold stale hashes: everything is written again.
        std::map<std::string, std::uint64_t> none;
        WriteSnapshots(RecoveryFolder(), docs, none);
        return static_cast<int>(docs.size());
    } catch (...) {
        return 0;
    }
}

int OfferRecovery(HWND main) {
    const std::string folder = RecoveryFolder();
    if (folder.empty())
        return 0;
    std::vector<RecoveredDocument> docs;
    for (const std::string &name : RecoveryFiles(folder)) {
        std::string bytes;
        HANDLE h = CreateFileA((folder + name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            continue;
        bool read = ReadHandleWhole(h, bytes);
        CloseHandle(h);
        auto doc = read ? ParseRecoveryFile(bytes) : std::nullopt;
        if (doc)
            docs.push_back(std::move(*doc));
    }
    int restored = 0;
    if (!docs.empty() && Ask(main, RestoreQuestion(docs.size()), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        for (const RecoveredDocument &doc : docs)
            restored += Hooks().restoreDocument && Hooks().restoreDocument(doc.path, doc.title, doc.text) ? 1 : 0;
    }
    ClearRecovery();
    return restored;
}

void ClearRecovery() {
    const std::string folder = RecoveryFolder();
    if (folder.empty())
        return;
    std::lock_guard<std::mutex> lock(gFolderLock);
    for (const std::string &name : RecoveryFiles(folder))
        DeleteFileA((folder + name).c_str());
    RemoveDirectoryA(folder.c_str()); // only when nothing else is in it
    gWritten.clear();
}

bool CrashCommandAllowed() {
    char value[8] = {};
    return GetEnvironmentVariableA("VANTOR_CRASH_COMMAND", value, sizeof value) && value[0] == '1';
}

void RaiseTestCrash() {
    RaiseException(0xE0564E54u, EXCEPTION_NONCONTINUABLE, 0, nullptr);
}

} // namespace vantor
