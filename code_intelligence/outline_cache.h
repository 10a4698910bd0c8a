// The properties list's outline of a document kept between refreshes, so that the refresh
// after an edit scans only the lines near it. The document is held as runs of lines, each
// with its entries and with what the scan carried into and out of it; an edit marks the
// runs it touched, and the next result rescans those, and the runs after them only while
// what reaches them differs from what they were scanned with. The result is always the one
// a scan of the whole text (ScanOutlineText) gives for the same request.
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "code_intelligence/outline.h"

namespace vantor {

// Hands the text of the lines [first, end) to sink in pieces, each line with its line break
// (the document's last line has none); sink returns false when it needs no more.
using OutlineLineReader =
    std::function<void(int first, int end, const std::function<bool(std::string_view)> &sink)>;

// Lines per run: an edit rescans about this many lines (a few tens of kilobytes).
inline constexpr int kOutlineRunLines = 512;

class OutlineCache {
public:
    // For properties-list requests of categories 0-6; the text of lineCount lines is read
    // at the first Result.
    OutlineCache(const OutlineRequest &request, int lineCount, int runLines = kOutlineRunLines);

    const OutlineRequest &Request() const { return request_; }
    // Whether a request is answered as this cache's own is.
    bool Answers(const OutlineRequest &request) const;
    int LineCount() const { return lines_; }

    // The old lines [first, oldEnd) have become the lines [first, newEnd).
    void Change(int first, int oldEnd, int newEnd);
    // The whole text is new: lineCount lines.
    void Reset(int lineCount);

    // The outline of the text as it is now; read supplies the lines that must be scanned again.
    OutlineResult Result(const OutlineLineReader &read);

    // Runs of lines held (each a few hundred lines once scanned).
    std::size_t RunCount() const { return runs_.size(); }

private:
    struct Run {
        int lines = 0;
        bool scanned = false;     // its entries are those of its text as it is
        bool scannedLast = false; // scanned as the end of the document (no line break after it)
        OutlineCarry in, out;
        bool stops = false;        // a section ended the scan in it
        bool startSeen = false;
        bool codeSeen = false;
        std::size_t beforeCode = 0;        // entries before the code section began (all if not)
        std::vector<OutlineEntry> entries; // lines from 1 at the run's first line
    };

    void Rescan(std::size_t index, int firstLine, const OutlineCarry &in, bool last, const OutlineLineReader &read);

    OutlineRequest request_;
    int runLines_;
    std::vector<Run> runs_;
    int lines_ = 0;
    std::size_t lastCount_ = 0; // entries of the last result and a margin, to reserve
};

} // namespace vantor
