// The undo history: compact records of insertions and removals, their text in one pool.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
    // Records an edit about to be made; `text` is what is inserted or what is removed.
    void Add(Kind kind, Pos pos, const char* text, Pos length, bool typing);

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
    int groupDepth_ = 0;
    bool groupHasRecord_ = false;
};

} // namespace codeedit
