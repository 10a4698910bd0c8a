// The undo history: compact records of insertions and removals, their text in one pool.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "codeedit/markers.h"

namespace codeedit {

using Pos = std::int32_t;

class UndoHistory {
public:
    enum Kind : std::uint8_t { kInsert, kRemove };
    struct Record {
        Pos pos;
        std::uint32_t offset; // of its text in the pool
        Pos length;
        Kind kind;
        bool startsStep;
    };

    void Reset();                  // empty and unmodified
    void Discard(bool modified);   // empty, keeping the modified state
    // A typing run ends after a pause this long, so one undo does not take back a whole session.
    static constexpr std::uint32_t kTypingPauseMs = 1000;

    // Records an edit about to be made; `text` is what is inserted or what is removed.
    // `now` is a millisecond clock. A typed line break ends its run. Returns the record's index.
    std::size_t Add(Kind kind, Pos pos, const char* text, Pos length, bool typing, std::uint32_t now = 0);
    // Keeps the marks a removal took with it, for undo to put back.
    void AttachMarks(std::size_t record, const LineMarks& marks);
    const LineMarks* MarksOf(std::size_t record) const; // null when it took none

    bool CanUndo() const { return current_ > 0; }
    bool CanRedo() const { return current_ < records_.size(); }
    // Records of the step to undo, last first; moves the position back over them.
    std::size_t StepBack();   // returns the index of the step's first record; call CanUndo first
    std::size_t StepForward(); // returns one past the step's last record; call CanRedo first
    std::size_t Current() const { return current_; }
    const Record& At(std::size_t i) const { return records_[i]; }
    const char* TextOf(const Record& r) const { return pool_.data() + r.offset; }

    void BreakTypingRun() { typingOpen_ = false; }
    void BeginGroup();
    void EndGroup();

    bool IsModified() const { return forcedModified_ || savePoint_ != static_cast<std::ptrdiff_t>(current_); }
    void SetModified(bool modified);
    std::size_t MemoryUsage() const;

private:
    std::vector<Record> records_;
    std::string pool_;
    std::size_t current_ = 0;      // records applied
    std::ptrdiff_t savePoint_ = 0; // value of current_ when saved; -1 when out of reach
    bool forcedModified_ = false;
    bool typingOpen_ = false;
    std::uint32_t lastTyping_ = 0;
    std::vector<std::pair<std::size_t, LineMarks>> marks_; // by record index, ascending
    int groupDepth_ = 0;
    bool groupHasRecord_ = false;
};

} // namespace codeedit
