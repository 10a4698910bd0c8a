// The text of one CodeEdit44 control: 8-bit characters, a line break is one CR.
// Holds the line index, the undo history and the line markers; knows nothing of windows.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codeedit/markers.h"

namespace codeedit {

using Pos = std::int32_t;

// One change of the text as listeners see it (after it has been made).
struct TextChange {
    Pos pos;
    Pos removedLength;
    Pos insertedLength;
    Pos line;         // line of pos
    Pos linesRemoved; // line breaks taken out
    Pos linesAdded;   // line breaks put in
};

class ChangeListener {
public:
    virtual ~ChangeListener() = default;
    virtual void OnTextChanged(const TextChange& change) = 0;
};

// How an edit enters the undo history.
enum class UndoMode {
    Typing, // may join the previous typing run (consecutive inserts, or deletes next to each other)
    Step,   // one undo step of its own (a replacement with undo)
    None,   // not undoable: the history is emptied, its positions would no longer hold
};

// What an undo or redo did: the text it left behind lies in [start, end).
struct UndoResult {
    bool done = false;
    Pos start = 0;
    Pos end = 0;
};

using ChunkSink = std::function<bool(const char* data, std::size_t size)>; // false stops

class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Whole text: CR LF, LF and CR become CR. Empties the undo history, clears the marks
    // and the modified flag.
    void SetText(std::string_view text);
    // The same in pieces, as a stream delivers them (a CR LF may be split between pieces).
    void BeginLoad();
    void AppendLoad(std::string_view chunk);
    void EndLoad();

    Pos Length() const;
    Pos LineCount() const; // line breaks + 1
    Pos LineStart(Pos line) const;        // -1 beyond the last line
    Pos LineEnd(Pos line) const;          // position of its CR, or Length() on the last line; -1 beyond
    Pos LineLength(Pos line) const;       // without the CR; 0 beyond the last line
    Pos LineFromPosition(Pos pos) const;  // positions outside the text are clamped
    char CharAt(Pos pos) const;           // 0 outside the text

    // Copies up to length characters from pos (clamped to the text); returns how many.
    Pos CopyText(Pos pos, Pos length, char* out) const;
    std::string GetText(Pos pos, Pos length) const;
    std::string GetText() const;
    std::string GetLineText(Pos line) const; // without the CR
    // Calls f(data, size) for the contiguous pieces of [pos, pos + length) in order.
    void ForEachSpan(Pos pos, Pos length, const std::function<void(const char*, std::size_t)>& f) const;
    // The text with every CR written as CR LF, in chunks; returns the bytes written.
    std::size_t StreamOutCrLf(const ChunkSink& sink) const;
    std::string GetTextCrLf() const;

    // Replaces [pos, pos + length) by text (its line ends made CR); the range is clamped.
    void Replace(Pos pos, Pos length, std::string_view text, UndoMode mode = UndoMode::Step);
    void Insert(Pos pos, std::string_view text, UndoMode mode = UndoMode::Step) { Replace(pos, 0, text, mode); }
    void Delete(Pos pos, Pos length, UndoMode mode = UndoMode::Step) { Replace(pos, length, {}, mode); }

    // Undo history.
    bool CanUndo() const;
    bool CanRedo() const;
    UndoResult Undo();
    UndoResult Redo();
    void EmptyUndoBuffer();
    // Ends the current typing run (the caret moved, or a command intervened).
    void BreakTypingRun();
    // Edits between Begin and End (nested) undo as one step.
    void BeginUndoGroup();
    void EndUndoGroup();

    // The millisecond clock that typing pauses are measured with (tests set their own).
    using Clock = std::uint32_t (*)();
    void SetClock(Clock clock);

    // Modified: the text differs from the save point (SetModified(false) sets it).
    bool IsModified() const;
    void SetModified(bool modified);

    Markers& GetMarkers() { return markers_; }
    const Markers& GetMarkers() const { return markers_; }

    void AddListener(ChangeListener* listener);
    void RemoveListener(ChangeListener* listener);

    // Bytes held by the text, its index and the undo history.
    std::size_t MemoryUsage() const;

private:
    void RawReplace(Pos pos, Pos length, std::string_view text);
    Pos FirstMovedLine(Pos pos) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
    Markers markers_;
};

} // namespace codeedit
