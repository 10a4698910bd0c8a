// Storage of the characters and the line-start index; no undo, no marks.
// The text lives in blocks of at most 64 KB, each a small gap buffer that knows where its
// CRs are, so an edit costs at most one block's worth of moving plus a pass over the
// per-block totals, however long the text is.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace codeedit {

using Pos = std::int32_t;

class TextStore {
public:
    static constexpr std::uint32_t kBlockCapacity = 64 * 1024; // a block never grows beyond this
    // A load fills blocks to kLoadFill in buffers of kLoadCapacity, leaving room for edits.
    // Small blocks keep the bytes an edit moves few; the totals per block are updated lazily.
    static constexpr std::uint32_t kLoadFill = 14 * 1024;
    static constexpr std::uint32_t kLoadCapacity = 16 * 1024;

    TextStore();
    ~TextStore();
    TextStore(TextStore&&) noexcept;
    TextStore& operator=(TextStore&&) noexcept;

    void Clear();
    // Loading: any line ends in, single CRs stored. `pendingCr` carries a CR that ended the
    // previous piece, whose LF may start the next one.
    void AppendRaw(const char* data, std::size_t size, bool& pendingCr);
    void EndAppend();

    Pos Length() const { return length_; }
    Pos LineCount() const { return lines_ + 1; }
    Pos LineStart(Pos line) const {        // 0 <= line < LineCount()
        if (line > 0 && lineStartsFit_) {
            const Pos start = lineStarts_[static_cast<std::size_t>(line - 1)];
            return line - 1 < lineStep_ ? start : start + lineStepChars_;
        }
        return LineStartSlow(line);
    }
    Pos LineFromPosition(Pos pos) const;   // 0 <= pos <= Length()
    char CharAt(Pos pos) const;            // 0 <= pos < Length()
    void Copy(Pos pos, Pos length, char* out) const;
    template <typename F> void Spans(Pos pos, Pos length, F&& f) const;
    void ForEachSpan(Pos pos, Pos length, const std::function<void(const char*, std::size_t)>& f) const {
        Spans(pos, length, f);
    }

    void Insert(Pos pos, const char* data, std::size_t size);
    void Erase(Pos pos, Pos length);
    std::size_t MemoryUsage() const;

    // The text as files hold it, every CR followed by a LF, block by block: writes block b
    // to out, which must have room for 2 * its length + 16 bytes, and returns the bytes written.
    std::size_t BlockCount() const { return blocks_.size(); }
    std::uint32_t BlockLength(std::size_t b) const { return blocks_[b].Length(); }
    std::size_t ExpandBlock(std::size_t b, char* out) const;

private:
    struct Block {
        std::unique_ptr<char[]> buf;
        std::uint32_t cap = 0;
        std::uint32_t gapStart = 0; // the gap is [gapStart, gapEnd) of buf
        std::uint32_t gapEnd = 0;
        std::vector<std::uint16_t> crs; // buffer offsets of the CRs, ascending

        std::uint32_t GapLength() const { return gapEnd - gapStart; }
        std::uint32_t Length() const { return cap - GapLength(); }
        std::uint32_t Logical(std::uint32_t bufferOffset) const {
            return bufferOffset < gapStart ? bufferOffset : bufferOffset - GapLength();
        }
        char At(std::uint32_t off) const { return buf[off < gapStart ? off : off + GapLength()]; }
        std::uint32_t CrsBefore(std::uint32_t off) const; // CRs at logical offsets < off
        void MoveGap(std::uint32_t off);
        void Grow(std::uint32_t need);
        std::uint32_t InsertAt(std::uint32_t off, const char* data, std::uint32_t n); // returns CRs added
        std::uint32_t EraseAt(std::uint32_t off, std::uint32_t n);                    // returns CRs removed
    };

    Pos LineStartSlow(Pos line) const;
    std::size_t BlockOfPosition(Pos pos) const;
    std::size_t BlockOfCr(Pos cr) const;
    // Per-block totals: entries after stepBlock_ still lack stepChars_ and stepCrs_, which
    // an edit adds there instead of touching every later entry (typing stays O(1)).
    Pos StartOf(std::size_t b) const { return charStart_[b] + (b > stepBlock_ ? stepChars_ : 0); }
    Pos CrsBeforeBlock(std::size_t b) const { return crsBefore_[b] + (b > stepBlock_ ? stepCrs_ : 0); }
    void MoveStep(std::size_t b);
    void FlushStep();
    void Reindex(std::size_t from);
    void Rebuild(std::size_t b, std::uint32_t off, const char* data, std::size_t size);
    Block MakeBlock(const char* data, std::uint32_t n, std::uint32_t cap);

    std::vector<Block> blocks_;
    std::vector<Pos> charStart_;  // position of each block's first character; one more: Length()
    std::vector<Pos> crsBefore_;  // CRs before each block; one more: the total
    Pos length_ = 0;
    Pos lines_ = 0;               // CRs in the text
    std::size_t stepBlock_ = 0;
    Pos stepChars_ = 0;
    Pos stepCrs_ = 0;
    mutable std::size_t lastBlock_ = 0; // most recent block of a lookup
    struct GuessScale {                 // blocks per unit, for the first guess of a lookup
        double scale = 0;
        Pos total = -1;
        std::size_t count = 0;
    };
    mutable GuessScale posScale_;
    mutable GuessScale crScale_;
    // The block that holds every (1 << kCrStep)-th CR, for line look-ups in a step or two. Made
    // again after the line count or the blocks change, once enough look-ups want it; a stale
    // entry only costs the slower search, since each answer is checked.
    static constexpr int kCrStep = 7;
    mutable std::vector<std::uint32_t> crBlocks_;
    mutable Pos crTableLines_ = -1;
    mutable std::size_t crTableBlocks_ = 0;
    mutable int crTableMisses_ = 0;
    bool CrTableFits() const { return crTableLines_ == lines_ && crTableBlocks_ == blocks_.size(); }
    void MakeCrTable() const;

    // Every line start in one array, for look-ups in a single read: made once enough look-ups
    // have gone without it (about one per 64 lines since the last change of the line count),
    // dropped when the line count changes. Edits within lines only shift the starts after
    // them; like the block totals, entries from lineStep_ on lack lineStepChars_, so typing
    // in one place touches none of them.
    mutable std::vector<Pos> lineStarts_; // entry k: the position after CR k
    mutable bool lineStartsFit_ = false;
    mutable Pos lineStep_ = 0;
    mutable Pos lineStepChars_ = 0;
    mutable Pos lineStartMisses_ = 0;
    void MakeLineStarts() const;
    // An edit at the position after `crsBefore` CRs moved later text by `chars` and left the
    // line count as it was.
    void ShiftLineStarts(Pos crsBefore, Pos chars);
    void FollowLineStarts(Pos crsBefore, Pos chars, Pos linesBefore);
    void DropLineStarts() {
        lineStartsFit_ = false;
        lineStartMisses_ = 0;
    }
};

template <typename F> void TextStore::Spans(Pos pos, Pos length, F&& f) const {
    if (length <= 0)
        return;
    std::size_t b = BlockOfPosition(pos);
    std::uint32_t off = static_cast<std::uint32_t>(pos - StartOf(b));
    std::uint32_t left = static_cast<std::uint32_t>(length);
    for (; left > 0 && b < blocks_.size(); ++b, off = 0) {
        const Block& blk = blocks_[b];
        if (off < blk.gapStart) {
            std::uint32_t n = blk.gapStart - off < left ? blk.gapStart - off : left;
            f(blk.buf.get() + off, static_cast<std::size_t>(n));
            left -= n;
            off += n;
        }
        if (left > 0 && off < blk.Length()) {
            std::uint32_t n = blk.Length() - off < left ? blk.Length() - off : left;
            f(blk.buf.get() + off + blk.GapLength(), static_cast<std::size_t>(n));
            left -= n;
        }
    }
}

} // namespace codeedit
