#include "codeedit/undo_history.h"

namespace codeedit {

void UndoHistory::Reset() { Discard(false); }

void UndoHistory::Discard(bool modified) {
    records_.clear();
    records_.shrink_to_fit();
    pool_.clear();
    pool_.shrink_to_fit();
    current_ = 0;
    savePoint_ = 0;
    forcedModified_ = modified;
    typingOpen_ = false;
    groupHasRecord_ = false;
}

void UndoHistory::Add(Kind kind, Pos pos, const char* text, Pos length, bool typing) {
    if (current_ < records_.size()) {
        records_.resize(current_);
        pool_.resize(current_ > 0 ? records_.back().offset + records_.back().length : 0);
        if (savePoint_ > static_cast<std::ptrdiff_t>(current_))
            savePoint_ = -1;
        typingOpen_ = false;
    }
    // Typing joins the run before it, unless that would change the text at the save point.
    if (typing && typingOpen_ && groupDepth_ == 0 && current_ > 0 &&
        savePoint_ != static_cast<std::ptrdiff_t>(current_)) {
        Record& last = records_.back();
        if (last.kind == kind) {
            if (kind == kInsert && last.pos + last.length == pos) {
                pool_.append(text, length);
                last.length += length;
                return;
            }
            if (kind == kRemove && pos == last.pos) { // Delete key
                pool_.append(text, length);
                last.length += length;
                return;
            }
            if (kind == kRemove && pos + length == last.pos) { // Backspace
                pool_.insert(last.offset, text, length);
                last.pos = pos;
                last.length += length;
                return;
            }
        }
    }
    bool starts = groupDepth_ == 0 || !groupHasRecord_;
    if (groupDepth_ > 0)
        groupHasRecord_ = true;
    records_.push_back(Record{pos, static_cast<std::uint32_t>(pool_.size()), length, kind, starts});
    pool_.append(text, length);
    ++current_;
    typingOpen_ = typing;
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
