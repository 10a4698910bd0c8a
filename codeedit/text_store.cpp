#include "codeedit/text_store.h"

#include <algorithm>
#include <cstring>

namespace codeedit {

void TextStore::Clear() {
    text_.clear();
    lineStarts_.assign(1, 0);
}

void TextStore::Append(const char* data, std::size_t size) {
    Pos base = Length();
    text_.append(data, size);
    for (std::size_t i = 0; i < size; ++i)
        if (data[i] == '\r')
            lineStarts_.push_back(base + static_cast<Pos>(i) + 1);
}

Pos TextStore::LineFromPosition(Pos pos) const {
    auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), pos);
    return static_cast<Pos>(it - lineStarts_.begin()) - 1;
}

void TextStore::Copy(Pos pos, Pos length, char* out) const { std::memcpy(out, text_.data() + pos, length); }

void TextStore::ForEachSpan(Pos pos, Pos length, const std::function<void(const char*, std::size_t)>& f) const {
    if (length > 0)
        f(text_.data() + pos, static_cast<std::size_t>(length));
}

void TextStore::Insert(Pos pos, const char* data, std::size_t size) {
    text_.insert(static_cast<std::size_t>(pos), data, size);
    Pos line = LineFromPosition(pos);
    std::vector<Pos> added;
    for (std::size_t i = 0; i < size; ++i)
        if (data[i] == '\r')
            added.push_back(pos + static_cast<Pos>(i) + 1);
    for (std::size_t l = line + 1; l < lineStarts_.size(); ++l)
        lineStarts_[l] += static_cast<Pos>(size);
    lineStarts_.insert(lineStarts_.begin() + line + 1, added.begin(), added.end());
}

void TextStore::Erase(Pos pos, Pos length) {
    Pos first = LineFromPosition(pos);
    Pos last = LineFromPosition(pos + length);
    text_.erase(static_cast<std::size_t>(pos), static_cast<std::size_t>(length));
    lineStarts_.erase(lineStarts_.begin() + first + 1, lineStarts_.begin() + last + 1);
    for (std::size_t l = first + 1; l < lineStarts_.size(); ++l)
        lineStarts_[l] -= length;
}

std::size_t TextStore::MemoryUsage() const { return text_.capacity() + lineStarts_.capacity() * sizeof(Pos); }

} // namespace codeedit
