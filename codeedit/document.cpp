#include "codeedit/document.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "codeedit/line_ends.h"
#include "codeedit/text_store.h"
#include "codeedit/undo_history.h"

namespace codeedit {

namespace {
std::uint32_t SteadyMilliseconds() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
} // namespace

struct Document::Impl {
    TextStore store;
    UndoHistory history;
    Clock clock = SteadyMilliseconds;
    std::vector<ChangeListener*> listeners;
    bool pendingCr = false; // a CR ended the last load chunk; a LF starting the next one belongs to it
    std::string loadBuffer;
};

Document::Document() : impl_(std::make_unique<Impl>()) {}
Document::~Document() = default;

void Document::SetText(std::string_view text) {
    BeginLoad();
    AppendLoad(text);
    EndLoad();
}

void Document::BeginLoad() {
    Pos oldLength = impl_->store.Length();
    Pos oldLines = impl_->store.LineCount() - 1;
    impl_->store.Clear();
    impl_->history.Reset();
    impl_->pendingCr = false;
    markers_.Clear();
    TextChange change{0, oldLength, 0, 0, oldLines, 0};
    if (oldLength > 0)
        for (ChangeListener* l : impl_->listeners)
            l->OnTextChanged(change);
}

void Document::AppendLoad(std::string_view chunk) {
    impl_->store.AppendRaw(chunk.data(), chunk.size(), impl_->pendingCr);
}

void Document::EndLoad() {
    impl_->pendingCr = false;
    impl_->store.EndAppend();
    TextChange change{0, 0, impl_->store.Length(), 0, 0, impl_->store.LineCount() - 1};
    for (ChangeListener* l : impl_->listeners)
        l->OnTextChanged(change);
}

Pos Document::Length() const { return impl_->store.Length(); }
Pos Document::LineCount() const { return impl_->store.LineCount(); }

Pos Document::LineStart(Pos line) const {
    if (line < 0 || line >= impl_->store.LineCount())
        return -1;
    return impl_->store.LineStart(line);
}

Pos Document::LineEnd(Pos line) const {
    const TextStore& s = impl_->store;
    if (line < 0 || line >= s.LineCount())
        return -1;
    return line + 1 < s.LineCount() ? s.LineStart(line + 1) - 1 : s.Length();
}

Pos Document::LineLength(Pos line) const {
    Pos start = LineStart(line);
    return start < 0 ? 0 : LineEnd(line) - start;
}

Pos Document::LineFromPosition(Pos pos) const {
    const TextStore& s = impl_->store;
    pos = std::clamp<Pos>(pos, 0, s.Length());
    return s.LineFromPosition(pos);
}

char Document::CharAt(Pos pos) const {
    return (pos >= 0 && pos < impl_->store.Length()) ? impl_->store.CharAt(pos) : '\0';
}

Pos Document::CopyText(Pos pos, Pos length, char* out) const {
    Pos len = impl_->store.Length();
    pos = std::clamp<Pos>(pos, 0, len);
    length = std::clamp<Pos>(length, 0, len - pos);
    impl_->store.Copy(pos, length, out);
    return length;
}

std::string Document::GetText(Pos pos, Pos length) const {
    Pos len = impl_->store.Length();
    pos = std::clamp<Pos>(pos, 0, len);
    length = std::clamp<Pos>(length, 0, len - pos);
    std::string out(static_cast<std::size_t>(length), '\0');
    impl_->store.Copy(pos, length, out.data());
    return out;
}

std::string Document::GetText() const { return GetText(0, Length()); }

std::string Document::GetLineText(Pos line) const {
    Pos start = LineStart(line);
    return start < 0 ? std::string() : GetText(start, LineEnd(line) - start);
}

void Document::ForEachSpan(Pos pos, Pos length, const std::function<void(const char*, std::size_t)>& f) const {
    Pos len = impl_->store.Length();
    pos = std::clamp<Pos>(pos, 0, len);
    length = std::clamp<Pos>(length, 0, len - pos);
    impl_->store.ForEachSpan(pos, length, f);
}

std::size_t Document::StreamOutCrLf(const ChunkSink& sink) const {
    const TextStore& s = impl_->store;
    constexpr std::size_t kChunk = 256 * 1024; // at least two expanded blocks
    std::vector<char> buf(kChunk);
    std::size_t used = 0, total = 0;
    for (std::size_t b = 0; b < s.BlockCount(); ++b) {
        std::size_t most = 2 * static_cast<std::size_t>(s.BlockLength(b)) + 16;
        if (used + most > buf.size()) {
            if (used > 0) {
                total += used;
                if (!sink(buf.data(), used))
                    return total;
                used = 0;
            }
            if (most > buf.size())
                buf.resize(most);
        }
        used += s.ExpandBlock(b, buf.data() + used);
    }
    if (used > 0) {
        total += used;
        sink(buf.data(), used);
    }
    return total;
}

std::string Document::GetTextCrLf() const {
    std::string out;
    out.reserve(static_cast<std::size_t>(Length()) + static_cast<std::size_t>(LineCount()));
    StreamOutCrLf([&](const char* p, std::size_t n) {
        out.append(p, n);
        return true;
    });
    return out;
}

namespace {
Pos CountCr(std::string_view s) { return static_cast<Pos>(std::count(s.begin(), s.end(), '\r')); }
bool HasLf(std::string_view s) {
    for (char c : s)
        if (c == '\n')
            return true;
    return false;
}
} // namespace

// Changes the text and moves the marks. A line whose start is removed vanishes with its
// marks; removing or inserting at a line start moves that line's marks with its text.
void Document::RawReplace(Pos pos, Pos length, std::string_view text) {
    TextStore& s = impl_->store;
    Pos addedLines = CountCr(text);
    Pos removedLines = 0;
    Pos line = 0;
    bool anyListener = !impl_->listeners.empty();
    if (length > 0) {
        line = s.LineFromPosition(pos);
        removedLines = s.LineFromPosition(pos + length) - line;
    } else if (addedLines > 0 || anyListener) {
        line = s.LineFromPosition(pos);
    }
    if (removedLines > 0 || addedLines > 0) {
        bool atLineStart = s.LineStart(line) == pos;
        Pos first = atLineStart ? line : line + 1;
        markers_.LinesRemoved(first, removedLines);
        markers_.LinesInserted(first, addedLines);
    }
    if (length > 0)
        s.Erase(pos, length);
    if (!text.empty())
        s.Insert(pos, text.data(), text.size());
    if (anyListener) {
        TextChange change{pos, length, static_cast<Pos>(text.size()), line, removedLines, addedLines};
        for (ChangeListener* l : impl_->listeners)
            l->OnTextChanged(change);
    }
}

void Document::Replace(Pos pos, Pos length, std::string_view text, UndoMode mode) {
    Pos len = impl_->store.Length();
    pos = std::clamp<Pos>(pos, 0, len);
    length = std::clamp<Pos>(length, 0, len - pos);
    std::string normalized;
    if (HasLf(text)) {
        normalized = NormalizeLineEnds(text);
        text = normalized;
    }
    if (length == 0 && text.empty())
        return;
    UndoHistory& h = impl_->history;
    if (mode == UndoMode::None) {
        RawReplace(pos, length, text);
        h.Discard(true);
        return;
    }
    bool typing = mode == UndoMode::Typing;
    bool both = length > 0 && !text.empty();
    const std::uint32_t now = typing ? impl_->clock() : 0;
    if (both)
        h.BeginGroup();
    if (length > 0) {
        std::string& removed = impl_->loadBuffer;
        removed.resize(static_cast<std::size_t>(length));
        impl_->store.Copy(pos, length, removed.data());
        std::size_t record = h.Add(UndoHistory::kRemove, pos, removed.data(), length, typing, now);
        Pos line = impl_->store.LineFromPosition(pos);
        Pos lines = impl_->store.LineFromPosition(pos + length) - line;
        if (lines > 0)
            h.AttachMarks(record, markers_.MarksOf(FirstMovedLine(pos), lines));
    }
    if (!text.empty())
        h.Add(UndoHistory::kInsert, pos, text.data(), static_cast<Pos>(text.size()), typing, now);
    if (both)
        h.EndGroup();
    RawReplace(pos, length, text);
}

bool Document::CanUndo() const { return impl_->history.CanUndo(); }
bool Document::CanRedo() const { return impl_->history.CanRedo(); }

UndoResult Document::Undo() {
    UndoHistory& h = impl_->history;
    UndoResult result;
    if (!h.CanUndo())
        return result;
    std::size_t end = h.Current();
    std::size_t first = h.StepBack();
    for (std::size_t i = end; i-- > first;) {
        const UndoHistory::Record& r = h.At(i);
        if (r.kind == UndoHistory::kInsert) {
            RawReplace(r.pos, r.length, {});
            result = UndoResult{true, r.pos, r.pos};
        } else {
            RawReplace(r.pos, 0, std::string_view(h.TextOf(r), static_cast<std::size_t>(r.length)));
            if (const LineMarks* marks = h.MarksOf(i))
                markers_.Restore(FirstMovedLine(r.pos), *marks);
            result = UndoResult{true, r.pos, r.pos + r.length};
        }
    }
    return result;
}

UndoResult Document::Redo() {
    UndoHistory& h = impl_->history;
    UndoResult result;
    if (!h.CanRedo())
        return result;
    std::size_t first = h.Current();
    std::size_t end = h.StepForward();
    for (std::size_t i = first; i < end; ++i) {
        const UndoHistory::Record& r = h.At(i);
        if (r.kind == UndoHistory::kInsert) {
            RawReplace(r.pos, 0, std::string_view(h.TextOf(r), static_cast<std::size_t>(r.length)));
            result = UndoResult{true, r.pos, r.pos + r.length};
        } else {
            RawReplace(r.pos, r.length, {});
            result = UndoResult{true, r.pos, r.pos};
        }
    }
    return result;
}

void Document::SetClock(Clock clock) { impl_->clock = clock ? clock : SteadyMilliseconds; }

// The first line whose marks an edit at pos moves or removes: the line itself when pos is its start.
Pos Document::FirstMovedLine(Pos pos) const {
    const TextStore& s = impl_->store;
    Pos line = s.LineFromPosition(pos);
    return s.LineStart(line) == pos ? line : line + 1;
}

void Document::EmptyUndoBuffer() { impl_->history.Discard(impl_->history.IsModified()); }
void Document::BreakTypingRun() { impl_->history.BreakTypingRun(); }
void Document::BeginUndoGroup() { impl_->history.BeginGroup(); }
void Document::EndUndoGroup() { impl_->history.EndGroup(); }
bool Document::IsModified() const { return impl_->history.IsModified(); }
void Document::SetModified(bool modified) { impl_->history.SetModified(modified); }

void Document::AddListener(ChangeListener* listener) {
    if (std::find(impl_->listeners.begin(), impl_->listeners.end(), listener) == impl_->listeners.end())
        impl_->listeners.push_back(listener);
}

void Document::RemoveListener(ChangeListener* listener) {
    auto& v = impl_->listeners;
    v.erase(std::remove(v.begin(), v.end(), listener), v.end());
}

std::size_t Document::MemoryUsage() const {
    return sizeof(Impl) + impl_->store.MemoryUsage() + impl_->history.MemoryUsage() + impl_->loadBuffer.capacity() +
           markers_.Highlights().capacity() * sizeof(std::pair<Pos, int>);
}

} // namespace codeedit
