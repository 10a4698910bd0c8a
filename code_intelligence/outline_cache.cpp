#include "code_intelligence/outline_cache.h"

#include <algorithm>
#include <memory>

namespace vantor {

OutlineCache::OutlineCache(const OutlineRequest &request, int lineCount, int runLines)
    : request_(request), runLines_(std::max(1, runLines)) {
    Reset(lineCount);
}

bool OutlineCache::Answers(const OutlineRequest &request) const {
    return request.target == request_.target && request.category == request_.category &&
           request.sectionsEndScan == request_.sectionsEndScan;
}

void OutlineCache::Reset(int lineCount) {
    runs_.assign(1, Run());
    runs_[0].lines = std::max(0, lineCount);
    lines_ = runs_[0].lines;
}

void OutlineCache::Change(int first, int oldEnd, int newEnd) {
    first = std::clamp(first, 0, lines_);
    oldEnd = std::clamp(oldEnd, first, lines_);
    newEnd = std::max(first, newEnd);
    // The runs that hold the old lines [first, oldEnd), or the one at first when none went,
    // become one run, to be scanned again; a change past the last line goes to the last run.
    const int lastOld = oldEnd > first ? oldEnd - 1 : first;
    std::size_t from = runs_.size() - 1, to = from;
    int base = 0;
    for (std::size_t i = 0; i < runs_.size(); base += runs_[i].lines, ++i) {
        if (first < base + runs_[i].lines) {
            from = to = i;
            break;
        }
    }
    for (; to + 1 < runs_.size() && lastOld >= base + runs_[to].lines; ++to)
        base += runs_[to].lines;
    int lines = 0;
    for (std::size_t i = from; i <= to; ++i)
        lines += runs_[i].lines;
    lines += newEnd - oldEnd;
    runs_.erase(runs_.begin() + static_cast<long>(from) + 1, runs_.begin() + static_cast<long>(to) + 1);
    Run &run = runs_[from];
    run = Run();
    run.lines = std::max(0, lines);
    // Edits that take lines away would otherwise leave ever smaller runs behind.
    if (run.lines < runLines_ / 4 && runs_.size() > 1) {
        const std::size_t other = from + 1 < runs_.size() ? from + 1 : from - 1;
        const std::size_t keep = std::min(from, other);
        const int joined = run.lines + runs_[std::max(from, other)].lines;
        runs_[keep] = Run();
        runs_[keep].lines = joined;
        runs_.erase(runs_.begin() + static_cast<long>(std::max(from, other)));
    }
    lines_ += newEnd - oldEnd;
    lines_ = std::max(0, lines_);
}

OutlineResult OutlineCache::Result(const OutlineLineReader &read) {
    OutlineResult result;
    result.entries.reserve(lastCount_);
    OutlineCarry carry;
    bool codeSeen = false, startSeen = false;
    std::size_t beforeCode = 0;
    int base = 0;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const bool last = i + 1 == runs_.size();
        if (!runs_[i].scanned || runs_[i].in != carry || runs_[i].scannedLast != last)
            Rescan(i, base, carry, last, read);
        const Run &run = runs_[i];
        for (const OutlineEntry &e : run.entries)
            result.entries.push_back({e.text, e.line + base});
        if (!codeSeen) {
            beforeCode += run.beforeCode;
            codeSeen = run.codeSeen;
        }
        startSeen = startSeen || run.startSeen;
        if (run.stops)
            break;
        carry = run.out;
        base += run.lines;
    }
    // As the whole scan: with "start:" anywhere, what came before the code section goes.
    if (startSeen && beforeCode > 0)
        result.entries.erase(result.entries.begin(),
                             result.entries.begin() + static_cast<long>(std::min(beforeCode, result.entries.size())));
    if (!result.entries.empty())
        result.lastEntry = result.entries.back().text;
    lastCount_ = result.entries.size() + result.entries.size() / 8;
    return result;
}

// Scans the run at index again from its text, as the carry in finds it, and cuts it into runs
// of runLines_; a section that ends the scan leaves the lines after it unscanned.
void OutlineCache::Rescan(std::size_t index, int firstLine, const OutlineCarry &in, bool last,
                          const OutlineLineReader &read) {
    const int total = runs_[index].lines;
    std::vector<Run> made;
    auto scan = std::make_unique<OutlineScan>(request_, in);
    Run current;
    current.in = in;
    int done = 0;  // lines of the runs made so far
    int lines = 0; // lines of the current run
    bool stopped = false;
    auto close = [&](int count, bool stops) {
        current.lines = count;
        current.scanned = true;
        current.stops = stops;
        current.out = scan->Carry();
        current.startSeen = scan->StartSeen();
        current.codeSeen = scan->CodeSeen();
        current.beforeCode = scan->EntriesBeforeCode();
        current.entries = scan->TakeEntries();
        made.push_back(std::move(current));
        done += count;
        lines = 0;
        current = Run();
    };
    auto line = [&](std::string_view text, bool endsWithBreak) {
        if (done + lines >= total)
            return false;
        const bool go = scan->Line(text, endsWithBreak);
        ++lines;
        if (!go) {
            stopped = true;
            close(lines, true);
            return false;
        }
        // A run is cut only where as many lines again follow, so none comes out small.
        if (lines >= runLines_ && total - (done + lines) >= runLines_) {
            const OutlineCarry carry = scan->Carry();
            close(lines, false);
            current.in = carry;
            scan = std::make_unique<OutlineScan>(request_, carry);
        }
        return true;
    };
    LineSplitter splitter;
    read(firstLine, firstLine + total, [&](std::string_view piece) { return splitter.Feed(piece, line); });
    if (last)
        splitter.Finish(line);
    if (!stopped) {
        close(total - done, false);
        made.back().scannedLast = last;
    } else if (done < total) {
        Run rest;
        rest.lines = total - done;
        made.push_back(std::move(rest));
    } else {
        made.back().scannedLast = last;
    }
    runs_.erase(runs_.begin() + static_cast<long>(index));
    runs_.insert(runs_.begin() + static_cast<long>(index), std::make_move_iterator(made.begin()),
                 std::make_move_iterator(made.end()));
}

} // namespace vantor
