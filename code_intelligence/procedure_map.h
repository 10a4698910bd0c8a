// The procedure that holds a line, without a scan of the whole text: the procedure lines of
// a document and their entries, kept up to date edit by edit from the lines each edit touched.
// Answers as a procedure-at-line outline scan of the same text would.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "code_intelligence/outline.h"

namespace vantor {

class ProcedureMap {
public:
    // The old lines [first, oldEnd) have become the lines [first, newEnd). Their text follows
    // through Feed, line breaks included; EndChange ends it. A whole new text is the change
    // of every line: BeginChange(0, old line count, new line count).
    void BeginChange(int first, int oldEnd, int newEnd);
    void Feed(std::string_view piece);
    // reachesEnd: the text fed runs to the end of the document, whose last line no line
    // break ends.
    void EndChange(bool reachesEnd);

    // The entry of the nearest procedure line at or above line (0-based), as the goto
    // dialog's procedure list shows it ("WndProc "); empty when there is none.
    std::string ProcedureAt(int line) const;

    std::size_t Size() const { return lines_.size(); }

private:
    void Line(std::string_view text, bool endsWithBreak);

    std::vector<std::pair<int, std::string>> lines_; // ascending line numbers
    std::vector<std::pair<int, std::string>> fresh_; // entries of the lines being fed
    LineSplitter splitter_;
    int next_ = 0; // line number of the next line fed
    int end_ = 0;  // one past the last line of the change
};

} // namespace vantor
