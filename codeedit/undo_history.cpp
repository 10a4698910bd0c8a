/*
 * Keeps edits as a list of records whose texts lie end to end in one pool, with current_ dividing
 * the applied records before it from the undone ones after it. Add drops the undone tail, then
 * extends the last record of a typing run or appends a new one. StepBack and StepForward only move
 * current_ to the next step boundary, found by the startsStep flags; changing the text is left to
 * the caller. Comparing current_ with savePoint_ gives the modified state, so undoing back to the
 * save reads as unmodified.
 */
#include "codeedit/undo_history.h"

#include <cstring>

namespace codeedit {

void UndoHistory::Reset() { Discard(false); }

void UndoHistory::Discard(bool modified) {
    records_.clear();
    records_.shrink_to_fit();
    pool_.clear();
    pool_.shrink_to_fit();
    current_ = 0;
    savePoint_ = 0;
    marks_.clear();
    forcedModified_ = modified;
    typingOpen_ = false;
    groupHasRecord_ = false;
}

std::size_t UndoHistory::Add(Kind kind, Pos pos, const char* text, Pos length, bool typing, std::uint32_t now) {
    if (current_ < records_.size()) {
        records_.resize(current_);
        // Texts follow record order, so the last kept record ends where the dropped text begins:
        // offset 10 and length 4 cut the pool at 14.
        pool_.resize(current_ > 0 ? records_.back().offset + records_.back().length : 0);
        while (!marks_.empty() && marks_.back().first >= current_)
            marks_.pop_back();
        // No undo or redo can reach a save point in the dropped tail, and -1 never equals
        // current_.
        if (savePoint_ > static_cast<std::ptrdiff_t>(current_))
            savePoint_ = -1;
        typingOpen_ = false;
    }
    const bool lineBreak = std::memchr(text, '\r', static_cast<std::size_t>(length)) != nullptr;
    // Unsigned subtraction survives a wrap of the clock: from 0xFFFFFFF0 to 0x10 is 32 ms.
    const bool paused = now - lastTyping_ >= kTypingPauseMs;
    if (typing)
        lastTyping_ = now;
    // Typing joins the run before it, unless that would change the text at the save point.
    // A removed line break stands alone: the marks of the lines it takes are kept with it.
    if (typing && typingOpen_ && !paused && !(kind == kRemove && lineBreak) && groupDepth_ == 0 && current_ > 0 &&
        savePoint_ != static_cast<std::ptrdiff_t>(current_)) {
        Record& last = records_.back();
        bool joined = false;
        if (last.kind == kind) {
            if (kind == kInsert && last.pos + last.length == pos) {
                pool_.append(text, length);
                last.length += length;
                joined = true;
            } else if (kind == kRemove && pos == last.pos) { // Delete key
                pool_.append(text, length);
                last.length += length;
                joined = true;
            } else if (kind == kRemove && pos + length == last.pos) { // Backspace
                // Backspacing c at 2 and then b at 1 must leave "bc" at 1, so the text goes in
                // front. Only the last record grows, so no other offset shifts.
                pool_.insert(last.offset, text, length);
                last.pos = pos;
                last.length += length;
                joined = true;
            }
        }
        if (joined) {
            if (lineBreak)
                typingOpen_ = false;
            return records_.size() - 1;
        }
    }
    // In a group only the first record starts a step, which makes StepBack cross the whole group
    // at once.
    bool starts = groupDepth_ == 0 || !groupHasRecord_;
    if (groupDepth_ > 0)
        groupHasRecord_ = true;
    records_.push_back(Record{pos, static_cast<std::uint32_t>(pool_.size()), length, kind, starts});
    pool_.append(text, length);
    ++current_;
    typingOpen_ = typing && !lineBreak;
    return records_.size() - 1;
}

// Call it in ascending record order: MarksOf stops at the first smaller index, and Add trims from
// the back.
void UndoHistory::AttachMarks(std::size_t record, const LineMarks& marks) {
    if (!marks.Empty() && record < records_.size())
        marks_.emplace_back(record, marks);
}

const LineMarks* UndoHistory::MarksOf(std::size_t record) const {
    for (auto it = marks_.rbegin(); it != marks_.rend(); ++it) {
        if (it->first == record)
            return &it->second;
        if (it->first < record)
            break;
    }
    return nullptr;
}

std::size_t UndoHistory::StepBack() {
    while (current_ > 0) {
        --current_;
        if (records_[current_].startsStep)
            break;
    }
    typingOpen_ = false;
    return current_;
}

std::size_t UndoHistory::StepForward() {
    ++current_;
    while (current_ < records_.size() && !records_[current_].startsStep)
        ++current_;
    typingOpen_ = false;
    return current_;
}

void UndoHistory::BeginGroup() {
    if (groupDepth_++ == 0)
        groupHasRecord_ = false;
    typingOpen_ = false;
}

void UndoHistory::EndGroup() {
    if (groupDepth_ > 0)
        --groupDepth_;
}

void UndoHistory::SetModified(bool modified) {
    if (modified) {
        forcedModified_ = true;
    } else {
        forcedModified_ = false;
        savePoint_ = static_cast<std::ptrdiff_t>(current_);
        typingOpen_ = false;
    }
}

std::size_t UndoHistory::MemoryUsage() const { return records_.capacity() * sizeof(Record) + pool_.capacity(); }

} // namespace codeedit
