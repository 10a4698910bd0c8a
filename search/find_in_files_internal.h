// What the Find in Files dialog, the results pane and the replacement share.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "search/file_search.h"
#include "search/find_in_files.h"

namespace vantor {

// Posted by the worker to the pane when results or the end are waiting.
constexpr UINT kResultsWaiting = WM_APP + 61;

struct ResultRow {
    int file = 0;
    int hit = -1; // -1: the file's heading (or its error)
};

// One search and, for Replace in Files, its replacement.
struct SearchSession {
    FindInFilesRequest request;
    TextMatcher matcher;
    FolderQuery folder;
    // Texts of the open documents when the search began, by lower-case path.
    std::map<std::string, std::string> tabTexts;

    // UI thread only.
    std::vector<FileResult> files;
    std::vector<ResultRow> rows;
    SearchTotals totals;
    bool searching = false;
    bool replacing = false;
    std::string status; // the summary line

    // Shared with the worker, under lock.
    std::mutex lock;
    std::vector<FileResult> incoming;
    bool workerDone = false;
    SearchTotals workerTotals;
    std::vector<std::string> replaceReport; // lines of the replacement's end message
    int replacedFiles = 0, replacedMatches = 0;

    std::atomic<bool> stop{false};
    std::atomic<bool> posted{false};
    std::thread worker;
    HWND pane = nullptr;

    // Wakes the pane once for any number of waiting results.
    void Notify() {
        if (!posted.exchange(true))
            PostMessageA(pane, kResultsWaiting, 0, 0);
    }
    void Join() {
        stop = true;
        if (worker.joinable())
            worker.join();
    }
};

SearchSession *CurrentSession();
// Pane side: rows, counts and the summary after the session changed.
void RefreshResultsPane();
// Asks once and replaces (called when the search of a Replace in Files has ended).
void OfferReplacement(SearchSession &session);
// The worker's end of a replacement, back on the UI thread.
void FinishReplacement(SearchSession &session);
std::string LowerPath(const std::string &path);

} // namespace vantor
