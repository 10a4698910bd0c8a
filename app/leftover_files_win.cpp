// At start, temporary files that a crashed or killed run left behind are removed
// from the folders the editor writes in, off the UI thread.
#include "app/leftover_files_win.h"

#include <memory>
#include <string>
#include <vector>

#include "core/safe_write_win.h"
#include "core/settings.h"
#include "host/feature_hooks.h"
#include "app/frame_events.h"

namespace vantor {

namespace {

struct CleanupJob {
    std::vector<std::string> folders;
    std::vector<std::string> parents; // their sub-folders are looked in too
};

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return folder;
}

DWORD WINAPI Clean(void *param) {
    std::unique_ptr<CleanupJob> job(static_cast<CleanupJob *>(param));
    for (const std::string &parent : job->parents) {
        WIN32_FIND_DATAA found = {};
        HANDLE find = FindFirstFileA((parent + "*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE)
            continue;
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && found.cFileName[0] != '.' &&
                !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                job->folders.push_back(parent + found.cFileName + "\\");
        } while (FindNextFileA(find, &found));
        FindClose(find);
        job->folders.push_back(parent);
    }
    for (const std::string &folder : job->folders)
        RemoveLeftoverTemporaryFiles(folder);
    return 0;
}

} // namespace

void StartLeftoverCleanup() {
    const std::string root = WithSlash(AppSettings().rootFolder);
    if (root.empty())
        return;
    auto job = std::make_unique<CleanupJob>();
    job->folders = {root, root + "Pointers\\", root + "Templates\\User\\"};
    job->parents = {root + "Projects\\", root + "Templates\\Snippets\\"};
    Raise(Hooks().leftoverFolders, job->folders);
    HANDLE thread = CreateThread(nullptr, 0, Clean, job.get(), 0, nullptr);
    if (thread) {
        job.release();
        CloseHandle(thread);
    }
}

} // namespace vantor
