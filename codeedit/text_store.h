// Storage of the characters and the line-start index; no undo, no marks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace codeedit {

using Pos = std::int32_t;

class TextStore {
public:
    void Clear();
    // Appends text whose line ends are already single CRs.
    void Append(const char* data, std::size_t size);

    Pos Length() const { return static_cast<Pos>(text_.size()); }
    Pos LineCount() const { return static_cast<Pos>(lineStarts_.size()); }
    Pos LineStart(Pos line) const { return lineStarts_[line]; } // line must exist
    Pos LineFromPosition(Pos pos) const;                        // 0 <= pos <= Length()
    char CharAt(Pos pos) const { return text_[pos]; }
    void Copy(Pos pos, Pos length, char* out) const;
    void ForEachSpan(Pos pos, Pos length, const std::function<void(const char*, std::size_t)>& f) const;

    void Insert(Pos pos, const char* data, std::size_t size);
    void Erase(Pos pos, Pos length);
    std::size_t MemoryUsage() const;

private:
    std::string text_;
    std::vector<Pos> lineStarts_{0};
};

} // namespace codeedit
