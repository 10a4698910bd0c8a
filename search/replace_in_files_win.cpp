// Replace in Files after its search: one question, then open documents are changed in
// their tabs (one undo step each) and the other files on a worker thread, each after a
// .bak copy, through the safe write.
#include <windows.h>

#include "host/command_states_win.h"
#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "host/tabs.h"
#include "core/text_helpers.h"
#include "documents/disk_source_win.h"
#include "search/find_dialog.h"
#include "search/find_in_files_internal.h"
#include "core/safe_write.h"

namespace vantor {

namespace {

constexpr const char kCaption[] = "Replace in Files";
constexpr std::size_t kListedMax = 20; // files named in the end message; the rest are counted

std::string Grouped(int n) { return FormatNumber(static_cast<std::uint32_t>(n < 0 ? 0 : n), 0, 10, true, false); }

// What the search knew of one file that is not open in a tab. The worker gets its own copies, so
// it never reads the session's result list.
struct DiskJob {
    std::string path;
    std::uint64_t hash = 0;
    std::size_t size = 0;
};

// Runs on s.worker. Counts and messages gather in locals and reach the session in one locked step
// at the end, while matcher and request are read without the lock and so must not change
// meanwhile. The session must outlive the thread, which uses s up to its last line.
void ReplaceOnDisk(SearchSession *s, std::vector<DiskJob> jobs) {
    std::vector<std::string> report;
    int files = 0, matches = 0;
    // An exception that left a thread function would end the process, so it becomes a report line;
    // files already counted stay counted.
    try {
        DiskFileSource disk;
        std::string bytes, reason;
        for (const DiskJob &job : jobs) {
            // Looked at only between files, so a stop never falls between a file's .bak copy and
            // its own write.
            if (s->stop.load()) {
                report.push_back("Stopped before " + job.path);
                break;
            }
            bytes.clear();
            if (!disk.Read(job.path, bytes, reason)) {
                report.push_back(job.path + ": cannot be read: " + reason);
                continue;
            }
            if (bytes.size() != job.size || ContentHash(bytes) != job.hash) {
                report.push_back(job.path + ": changed since the search, not replaced");
                continue;
            }
            std::vector<Replacement> edits;
            // A budget of 0 sets no limit, so the search cannot give up halfway and its result
            // needs no test.
            CollectReplacements(s->matcher, bytes, 0, bytes.size(), s->request.with, edits, 0);
            if (edits.empty())
                continue;
            const std::string changed = ApplyReplacements(bytes, 0, edits).text;
            // The copy first: without it the file is left alone.
            WriteOutcome copy = SafeWriteFile(job.path + ".bak", bytes);
            if (!copy.ok()) {
                report.push_back(job.path + ".bak: cannot be written: " + copy.reason + " (the file was not changed)");
                continue;
            }
            WriteOutcome written = SafeWriteFile(job.path, changed);
            if (!written.ok()) {
                report.push_back(job.path + ": cannot be written: " + written.reason);
                continue;
            }
            ++files;
            matches += static_cast<int>(edits.size());
        }
    } catch (...) {
        report.push_back("The replacement ran out of memory.");
    }
    {
        // Added to what the tabs left in the session, not put in its place. workerDone is set
        // under the same lock, so a reader that holds it and sees the flag also sees the full
        // totals.
        std::lock_guard<std::mutex> hold(s->lock);
        s->replaceReport.insert(s->replaceReport.end(), report.begin(), report.end());
        s->replacedFiles += files;
        s->replacedMatches += matches;
        s->workerDone = true;
    }
    s->Notify();
}

// An open document: its tab's text is changed as one edit, so one Undo takes it back.
void ReplaceInTab(SearchSession &s, const FileResult &f, std::vector<std::string> &report) {
    const int tab = FindTabByPath(f.path);
    HWND edit = tab ? TabEdit(tab) : nullptr;
    if (!edit) {
        report.push_back(f.path + ": closed since the search, not replaced");
        return;
    }
    const std::string text = editctl::GetText(edit);
    if (text.size() != f.size || ContentHash(text) != f.hash) {
        report.push_back(f.path + ": changed since the search, not replaced");
        return;
    }
    std::vector<Replacement> edits;
    CollectReplacements(s.matcher, text, 0, text.size(), s.request.with, edits, 0);
    if (edits.empty())
        return;
    // For edits [10, 13) and [40, 43) the span is [10, 43): 33 characters go in with base 10, and
    // the second edit lands at 30 to 33 of them.
    const SpanOf span = ReplacementSpan(edits);
    EditSearchTarget(edit).ReplaceRange(
        span.start, span.end,
        ApplyReplacements(std::string_view(text).substr(span.start, span.end - span.start), span.start, edits).text);
    ++s.replacedFiles;
    s.replacedMatches += static_cast<int>(edits.size());
}

} // namespace

// Both loops pass over files with an error or no hits, so the question counts just the files then
// handled. Tabs are changed on the calling thread before the worker exists, so the totals need no
// lock yet.
void OfferReplacement(SearchSession &s) {
    int files = 0, matches = 0;
    for (const FileResult &f : s.files)
        if (f.error.empty() && !f.hits.empty()) {
            ++files;
            matches += static_cast<int>(f.hits.size());
        }
    HWND main = Editor().mainWindow;
    if (matches == 0)
        return; // the pane already says "No matches"
    std::string question = "Replace " + Grouped(matches) + (matches == 1 ? " match" : " matches") + " in " +
                           Grouped(files) + (files == 1 ? " file" : " files") +
                           "?\r\n\r\nOpen documents are changed in their tabs (Undo takes it back); other files are "
                           "written with a .bak copy of each beside them.";
    if (s.totals.truncated)
        question += "\r\n\r\nOnly the matches listed are replaced: the search stopped at its limit.";
    if (Prompts().Message(main, question, kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    std::vector<std::string> report;
    std::vector<DiskJob> jobs;
    for (const FileResult &f : s.files) {
        if (!f.error.empty() || f.hits.empty())
            continue;
        if (f.fromTab)
            ReplaceInTab(s, f, report);
        else
            jobs.push_back({f.path, f.hash, f.size});
    }
    s.replaceReport = std::move(report);
    UpdateCommandStates();
    s.replacing = true;
    // Cleared before the thread starts: a flag left set would stop it before its first file.
    s.stop = false;
    RefreshResultsPane();
    try {
        // Assigning to a std::thread that is still joinable ends the process, so an earlier worker
        // must have been joined. With no jobs the thread still runs and just reports that it is
        // done.
        s.worker = std::thread(ReplaceOnDisk, &s, std::move(jobs));
    } catch (...) {
        // No worker will set workerDone now, so the end is reported from here, with what the tabs
        // already changed.
        s.replacing = false;
        s.replaceReport.push_back("The files on disk could not be replaced: no thread could be started.");
        FinishReplacement(s);
    }
}

void FinishReplacement(SearchSession &s) {
    s.replacing = false;
    std::string text = "Replaced " + Grouped(s.replacedMatches) + (s.replacedMatches == 1 ? " match" : " matches") +
                       " in " + Grouped(s.replacedFiles) + (s.replacedFiles == 1 ? " file." : " files.");
    s.status = text;
    RefreshResultsPane();
    if (!s.replaceReport.empty()) {
        text += "\r\n\r\n";
        // With 25 report lines, 20 are shown and the list ends with "... and 5 more."
        for (std::size_t i = 0; i < s.replaceReport.size() && i < kListedMax; ++i)
            text += s.replaceReport[i] + "\r\n";
        if (s.replaceReport.size() > kListedMax)
            text += "... and " + Grouped(static_cast<int>(s.replaceReport.size() - kListedMax)) + " more.\r\n";
    }
    Prompts().Message(Editor().mainWindow, text, kCaption,
                      MB_OK | (s.replaceReport.empty() ? MB_ICONINFORMATION : MB_ICONWARNING));
}

} // namespace vantor
