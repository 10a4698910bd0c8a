#include "codeedit/text_store.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <string>

namespace codeedit {

namespace {
std::uint32_t RoomyCapacity(std::uint32_t length) {
    std::uint32_t cap = length + std::max<std::uint32_t>(length / 8, 256);
    return std::min(cap, TextStore::kBlockCapacity);
}
} // namespace

// ---- Block ----

std::uint32_t TextStore::Block::CrsBefore(std::uint32_t off) const {
    std::uint32_t t = off <= gapStart ? off : off + GapLength();
    // Branch-free lower bound: the count of entries below t.
    const std::uint16_t* base = crs.data();
    std::size_t n = crs.size();
    if (n == 0)
        return 0;
    while (n > 1) {
        std::size_t half = n / 2;
        base = base[half - 1] < t ? base + half : base;
        n -= half;
    }
    return static_cast<std::uint32_t>(base - crs.data()) + (*base < t ? 1 : 0);
}

void TextStore::Block::MoveGap(std::uint32_t off) {
    std::uint32_t gap = GapLength();
    if (off < gapStart) {
        std::uint32_t n = gapStart - off;
        if (gap > 0) {
            std::memmove(buf.get() + off + gap, buf.get() + off, n);
            auto first = std::lower_bound(crs.begin(), crs.end(), off);
            auto last = std::lower_bound(first, crs.end(), gapStart);
            for (auto it = first; it != last; ++it)
                *it = static_cast<std::uint16_t>(*it + gap);
        }
        gapStart = off;
        gapEnd = off + gap;
    } else if (off > gapStart) {
        std::uint32_t n = off - gapStart;
        if (gap > 0) {
            std::memmove(buf.get() + gapStart, buf.get() + gapEnd, n);
            auto first = std::lower_bound(crs.begin(), crs.end(), gapEnd);
            auto last = std::lower_bound(first, crs.end(), gapEnd + n);
            for (auto it = first; it != last; ++it)
                *it = static_cast<std::uint16_t>(*it - gap);
        }
        gapStart += n;
        gapEnd += n;
    }
}

void TextStore::Block::Grow(std::uint32_t need) {
    if (GapLength() >= need)
        return;
    std::uint32_t length = Length();
    std::uint32_t newCap = std::max({cap + cap / 2, length + need, 256u});
    newCap = std::min(newCap, kBlockCapacity);
    std::unique_ptr<char[]> fresh(new char[newCap]);
    std::uint32_t tail = cap - gapEnd;
    if (gapStart > 0)
        std::memcpy(fresh.get(), buf.get(), gapStart);
    if (tail > 0)
        std::memcpy(fresh.get() + newCap - tail, buf.get() + gapEnd, tail);
    std::uint32_t shift = newCap - cap;
    auto first = std::lower_bound(crs.begin(), crs.end(), gapEnd);
    for (auto it = first; it != crs.end(); ++it)
        *it = static_cast<std::uint16_t>(*it + shift);
    buf = std::move(fresh);
    gapEnd += shift;
    cap = newCap;
}

std::uint32_t TextStore::Block::InsertAt(std::uint32_t off, const char* data, std::uint32_t n) {
    MoveGap(off);
    Grow(n);
    std::memcpy(buf.get() + gapStart, data, n);
    std::uint32_t added = 0;
    for (std::uint32_t i = 0; i < n; ++i)
        added += data[i] == '\r';
    if (added > 0) {
        auto at = std::lower_bound(crs.begin(), crs.end(), gapStart);
        std::size_t index = static_cast<std::size_t>(at - crs.begin());
        crs.insert(at, added, 0);
        for (std::uint32_t i = 0; i < n; ++i)
            if (data[i] == '\r')
                crs[index++] = static_cast<std::uint16_t>(gapStart + i);
    }
    gapStart += n;
    return added;
}

std::uint32_t TextStore::Block::EraseAt(std::uint32_t off, std::uint32_t n) {
    MoveGap(off);
    auto first = std::lower_bound(crs.begin(), crs.end(), gapEnd);
    auto last = std::lower_bound(first, crs.end(), gapEnd + n);
    std::uint32_t removed = static_cast<std::uint32_t>(last - first);
    crs.erase(first, last);
    gapEnd += n;
    return removed;
}

// ---- TextStore ----

TextStore::TextStore() { Clear(); }
TextStore::~TextStore() = default;
TextStore::TextStore(TextStore&&) noexcept = default;
TextStore& TextStore::operator=(TextStore&&) noexcept = default;

void TextStore::Clear() {
    blocks_.clear();
    blocks_.emplace_back();
    charStart_.assign(2, 0);
    crsBefore_.assign(2, 0);
    length_ = 0;
    lines_ = 0;
    stepBlock_ = 0;
    stepChars_ = 0;
    stepCrs_ = 0;
    lastBlock_ = 0;
    std::vector<Pos>().swap(lineStarts_);
    DropLineStarts();
}

TextStore::Block TextStore::MakeBlock(const char* data, std::uint32_t n, std::uint32_t cap) {
    Block blk;
    blk.cap = cap;
    blk.buf.reset(new char[cap]);
    std::memcpy(blk.buf.get(), data, n);
    blk.gapStart = n;
    blk.gapEnd = cap;
    for (std::uint32_t i = 0; i < n; ++i)
        if (data[i] == '\r')
            blk.crs.push_back(static_cast<std::uint16_t>(i));
    return blk;
}

void TextStore::AppendRaw(const char* data, std::size_t size, bool& pendingCr) {
    FlushStep();
    DropLineStarts();
    std::size_t i = 0;
    bool cr = pendingCr;
    while (i < size) {
        Block* blk = &blocks_.back();
        if (blk->Length() >= kLoadFill) {
            blk->crs.shrink_to_fit();
            blocks_.emplace_back();
            charStart_.push_back(length_);
            crsBefore_.push_back(lines_);
            blk = &blocks_.back();
        }
        if (blk->cap < kLoadCapacity) {
            blk->MoveGap(blk->Length());
            blk->Grow(kLoadCapacity - blk->Length());
        }
        std::uint32_t start = blk->Length();
        std::size_t take = std::min<std::size_t>(size - i, kLoadFill - start);
        char* base = blk->buf.get();
        char* out = base + blk->gapStart;
        const char* in = data + i;
        const char* end = in + take;
        std::vector<std::uint16_t>& crs = blk->crs;
        Pos crCount = 0;
        while (in < end) {
#if defined(__SSE2__)
            // Copy sixteen bytes at a time up to the next line-end byte. The store may
            // run past the copied bytes: the block keeps room beyond the load fill.
            if (end - in >= 16) {
                __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
                int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')),
                                                          _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
                int n = mask == 0 ? 16 : __builtin_ctz(static_cast<unsigned>(mask));
                if (n > 0) {
                    in += n;
                    out += n;
                    cr = false;
                    continue;
                }
            }
#endif
            char c = *in++;
            if (static_cast<unsigned char>(c) > '\r') {
                *out++ = c;
                cr = false;
            } else if (c == '\r') {
                crs.push_back(static_cast<std::uint16_t>(out - base));
                *out++ = '\r';
                ++crCount;
                cr = true;
            } else if (c == '\n') {
                if (!cr) {
                    crs.push_back(static_cast<std::uint16_t>(out - base));
                    *out++ = '\r';
                    ++crCount;
                }
                cr = false;
            } else {
                *out++ = c;
                cr = false;
            }
        }
        std::uint32_t written = static_cast<std::uint32_t>(out - base) - start;
        blk->gapStart += written;
        length_ += static_cast<Pos>(written);
        lines_ += crCount;
        charStart_.back() = length_;
        crsBefore_.back() = lines_;
        i += take;
    }
    pendingCr = cr;
}

void TextStore::EndAppend() {
    if (blocks_.size() > 1 && blocks_.back().Length() == 0) {
        blocks_.pop_back();
        charStart_.pop_back();
        crsBefore_.pop_back();
    }
    Block& last = blocks_.back();
    std::uint32_t want = last.Length() == 0 ? 0 : RoomyCapacity(last.Length());
    if (last.cap > want + want / 2) {
        last.MoveGap(last.Length());
        if (want == 0) {
            last = Block();
        } else {
            std::unique_ptr<char[]> fresh(new char[want]);
            std::memcpy(fresh.get(), last.buf.get(), last.Length());
            last.buf = std::move(fresh);
            last.gapEnd = want;
            last.cap = want;
        }
    }
    last.crs.shrink_to_fit();
}

// Blocks hold similar amounts of text, so the block is first guessed by proportion.
namespace {

// The block whose range [first(b), first(b + 1)) holds value: a guess by proportion,
// walked a few steps, with a binary search as the fallback.
template <typename First>
std::size_t FindBlock(Pos value, Pos total, std::size_t count, std::size_t last, double& scale, Pos& scaleTotal,
                      std::size_t& scaleCount, First first) {
    if (last < count && first(last) <= value && value < first(last + 1))
        return last;
    if (total > 0) {
        if (scaleTotal != total || scaleCount != count) {
            // A multiply per lookup instead of a divide.
            scale = static_cast<double>(count) / static_cast<double>(total);
            scaleTotal = total;
            scaleCount = count;
        }
        std::size_t b = static_cast<std::size_t>(static_cast<double>(value) * scale);
        if (b >= count)
            b = count - 1;
        for (int step = 0; step < 4; ++step) {
            if (first(b) > value)
                --b;
            else if (b + 1 < count && first(b + 1) <= value)
                ++b;
            else
                return b;
        }
    }
    std::size_t lo = 0;
    while (count > 1) {
        std::size_t half = count / 2;
        lo = first(lo + half) <= value ? lo + half : lo;
        count -= half;
    }
    return lo;
}

} // namespace

std::size_t TextStore::BlockOfPosition(Pos pos) const {
    return lastBlock_ = FindBlock(pos, length_, blocks_.size(), lastBlock_, posScale_.scale, posScale_.total,
                                  posScale_.count, [this](std::size_t b) { return StartOf(b); });
}

void TextStore::MakeCrTable() const {
    crBlocks_.resize(static_cast<std::size_t>(lines_ >> kCrStep) + 1);
    std::size_t b = 0;
    const std::size_t last = blocks_.size() - 1;
    for (std::size_t k = 0; k < crBlocks_.size(); ++k) {
        const Pos cr = static_cast<Pos>(k << kCrStep);
        while (b < last && CrsBeforeBlock(b + 1) <= cr)
            ++b;
        crBlocks_[k] = static_cast<std::uint32_t>(b);
    }
    crTableLines_ = lines_;
    crTableBlocks_ = blocks_.size();
    crTableMisses_ = 0;
}

std::size_t TextStore::BlockOfCr(Pos cr) const {
    // Edits that add or remove lines make the table stale; it is made again only once enough
    // look-ups have gone without it, so runs of such edits do not pay for it each time.
    constexpr int kLookupsBeforeRemake = 64;
    const std::size_t count = blocks_.size();
    if (lastBlock_ + 1 < count && CrsBeforeBlock(lastBlock_) <= cr && cr < CrsBeforeBlock(lastBlock_ + 1))
        return lastBlock_; // the same block as the last look-up: lines in order
    if (!CrTableFits() && ++crTableMisses_ >= kLookupsBeforeRemake && !blocks_.empty())
        MakeCrTable();
    if (CrTableFits() && cr >= 0 && static_cast<std::size_t>(cr >> kCrStep) < crBlocks_.size()) {
        std::size_t b = crBlocks_[static_cast<std::size_t>(cr >> kCrStep)];
        const std::size_t last = blocks_.size() - 1;
        while (b < last && CrsBeforeBlock(b + 1) <= cr)
            ++b;
        if (b <= last && CrsBeforeBlock(b) <= cr)
            return lastBlock_ = b;
        crTableLines_ = -1; // blocks changed under it
    }
    return lastBlock_ = FindBlock(cr, lines_, blocks_.size(), lastBlock_, crScale_.scale, crScale_.total,
                                  crScale_.count, [this](std::size_t b) { return CrsBeforeBlock(b); });
}

void TextStore::MakeLineStarts() const {
    lineStarts_.resize(static_cast<std::size_t>(lines_));
    Pos* out = lineStarts_.data();
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        const Block& blk = blocks_[b];
        const Pos before = StartOf(b) + 1, after = before - static_cast<Pos>(blk.GapLength());
        for (std::uint16_t cr : blk.crs)
            *out++ = (cr < blk.gapStart ? before : after) + cr;
    }
    lineStep_ = lines_;
    lineStepChars_ = 0;
    lineStartsFit_ = true;
}

void TextStore::ShiftLineStarts(Pos crsBefore, Pos chars) {
    if (!lineStartsFit_)
        return;
    // Moving the step far costs more than making the array again once look-ups want it.
    constexpr Pos kFarthestStepMove = 1 << 15;
    if (lineStepChars_ != 0 && crsBefore != lineStep_) {
        if (crsBefore > lineStep_ + kFarthestStepMove || crsBefore < lineStep_ - kFarthestStepMove) {
            DropLineStarts();
            return;
        }
        Pos* starts = lineStarts_.data();
        if (crsBefore > lineStep_)
            for (Pos k = lineStep_; k < crsBefore; ++k)
                starts[k] += lineStepChars_;
        else
            for (Pos k = crsBefore; k < lineStep_; ++k)
                starts[k] -= lineStepChars_;
    }
    lineStep_ = crsBefore;
    lineStepChars_ += chars;
}

Pos TextStore::LineStartSlow(Pos line) const {
    if (line <= 0)
        return 0;
    Pos cr = line - 1;
    if (!lineStartsFit_ && ++lineStartMisses_ >= std::max<Pos>(64, lines_ >> 6))
        MakeLineStarts();
    if (lineStartsFit_) {
        const Pos start = lineStarts_[static_cast<std::size_t>(cr)];
        return cr < lineStep_ ? start : start + lineStepChars_;
    }
    std::size_t b = BlockOfCr(cr);
    const Block& blk = blocks_[b];
    return StartOf(b) + static_cast<Pos>(blk.Logical(blk.crs[static_cast<std::size_t>(cr - CrsBeforeBlock(b))])) + 1;
}

Pos TextStore::LineFromPosition(Pos pos) const {
    std::size_t b = BlockOfPosition(pos);
    return CrsBeforeBlock(b) + static_cast<Pos>(blocks_[b].CrsBefore(static_cast<std::uint32_t>(pos - StartOf(b))));
}

char TextStore::CharAt(Pos pos) const {
    std::size_t b = BlockOfPosition(pos);
    return blocks_[b].At(static_cast<std::uint32_t>(pos - StartOf(b)));
}

void TextStore::Copy(Pos pos, Pos length, char* out) const {
    Spans(pos, length, [&out](const char* p, std::size_t n) {
        std::memcpy(out, p, n);
        out += n;
    });
}

// After an edit of `chars` at the position after `crsBefore` CRs: with as many lines as
// before, the line starts after it shift; otherwise they are made again when wanted.
void TextStore::FollowLineStarts(Pos crsBefore, Pos chars, Pos linesBefore) {
    if (lines_ == linesBefore)
        ShiftLineStarts(crsBefore, chars);
    else
        DropLineStarts();
}

void TextStore::MoveStep(std::size_t b) {
    if (stepChars_ != 0 || stepCrs_ != 0) {
        if (b > stepBlock_) {
            for (std::size_t i = stepBlock_ + 1; i <= b; ++i) {
                charStart_[i] += stepChars_;
                crsBefore_[i] += stepCrs_;
            }
        } else {
            for (std::size_t i = b + 1; i <= stepBlock_; ++i) {
                charStart_[i] -= stepChars_;
                crsBefore_[i] -= stepCrs_;
            }
        }
    }
    stepBlock_ = b;
}

void TextStore::FlushStep() {
    MoveStep(blocks_.size());
    stepChars_ = 0;
    stepCrs_ = 0;
    stepBlock_ = 0;
}

// Recomputes the totals after `from`; the step must have been flushed.
void TextStore::Reindex(std::size_t from) {
    charStart_.resize(blocks_.size() + 1);
    crsBefore_.resize(blocks_.size() + 1);
    for (std::size_t i = from; i < blocks_.size(); ++i) {
        charStart_[i + 1] = charStart_[i] + static_cast<Pos>(blocks_[i].Length());
        crsBefore_[i + 1] = crsBefore_[i] + static_cast<Pos>(blocks_[i].crs.size());
    }
    length_ = charStart_.back();
    lines_ = crsBefore_.back();
    lastBlock_ = 0;
}

// An insertion that does not fit its block: the block and the new text are laid out again
// in blocks filled as a load fills them.
void TextStore::Rebuild(std::size_t b, std::uint32_t off, const char* data, std::size_t size) {
    const Block& old = blocks_[b];
    std::string all;
    all.reserve(old.Length() + size);
    for (std::uint32_t i = 0; i < old.Length(); ++i) {
        if (i == off)
            all.append(data, size);
        all.push_back(old.At(i));
    }
    if (off == old.Length())
        all.append(data, size);
    std::size_t pieces = (all.size() + kLoadFill - 1) / kLoadFill;
    std::size_t each = (all.size() + pieces - 1) / pieces;
    std::vector<Block> fresh;
    for (std::size_t p = 0; p < all.size(); p += each) {
        std::uint32_t n = static_cast<std::uint32_t>(std::min(each, all.size() - p));
        fresh.push_back(MakeBlock(all.data() + p, n, RoomyCapacity(n)));
    }
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b), std::make_move_iterator(fresh.begin()),
                   std::make_move_iterator(fresh.end()));
    Reindex(b);
}

void TextStore::Insert(Pos pos, const char* data, std::size_t size) {
    if (size == 0)
        return;
    std::size_t b = BlockOfPosition(pos);
    std::uint32_t off = static_cast<std::uint32_t>(pos - StartOf(b));
    Block& blk = blocks_[b];
    const Pos crsBefore = lineStartsFit_ ? CrsBeforeBlock(b) + static_cast<Pos>(blk.CrsBefore(off)) : 0;
    const Pos linesBefore = lines_;
    if (blk.Length() + size > kBlockCapacity) {
        FlushStep();
        Rebuild(b, off, data, size);
        FollowLineStarts(crsBefore, static_cast<Pos>(size), linesBefore);
        return;
    }
    Pos added = static_cast<Pos>(blk.InsertAt(off, data, static_cast<std::uint32_t>(size)));
    MoveStep(b);
    stepChars_ += static_cast<Pos>(size);
    stepCrs_ += added;
    length_ += static_cast<Pos>(size);
    lines_ += added;
    FollowLineStarts(crsBefore, static_cast<Pos>(size), linesBefore);
}

void TextStore::Erase(Pos pos, Pos length) {
    if (length <= 0)
        return;
    std::size_t b = BlockOfPosition(pos);
    std::uint32_t off = static_cast<std::uint32_t>(pos - StartOf(b));
    const Pos crsBefore = lineStartsFit_ ? CrsBeforeBlock(b) + static_cast<Pos>(blocks_[b].CrsBefore(off)) : 0;
    const Pos linesBefore = lines_;
    {
        Block& blk = blocks_[b];
        std::uint32_t end = off + static_cast<std::uint32_t>(length);
        if (end <= blk.Length() && (off > 0 || end < blk.Length() || blocks_.size() == 1)) {
            Pos removed = static_cast<Pos>(blk.EraseAt(off, static_cast<std::uint32_t>(length)));
            MoveStep(b);
            stepChars_ -= length;
            stepCrs_ -= removed;
            length_ -= length;
            lines_ -= removed;
            FollowLineStarts(crsBefore, -length, linesBefore);
            return;
        }
    }
    FlushStep();
    std::size_t first = b;
    std::uint32_t left = static_cast<std::uint32_t>(length);
    while (left > 0 && b < blocks_.size()) {
        Block& blk = blocks_[b];
        std::uint32_t k = std::min(left, blk.Length() - off);
        if (k > 0)
            blk.EraseAt(off, k);
        left -= k;
        if (blk.Length() == 0 && blocks_.size() > 1)
            blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
        else
            ++b;
        off = 0;
    }
    // Keep blocks from dwindling into many tiny ones after large deletions.
    if (first < blocks_.size()) {
        std::size_t a = first > 0 ? first - 1 : first;
        if (a + 1 < blocks_.size() && blocks_[a].Length() + blocks_[a + 1].Length() <= kLoadFill / 2) {
            Block& keep = blocks_[a];
            const Block& gone = blocks_[a + 1];
            std::string tail(gone.Length(), '\0');
            for (std::uint32_t i = 0; i < gone.Length(); ++i)
                tail[i] = gone.At(i);
            keep.InsertAt(keep.Length(), tail.data(), static_cast<std::uint32_t>(tail.size()));
            blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(a + 1));
        }
        first = a;
    }
    if (first >= blocks_.size())
        first = blocks_.size() - 1;
    Reindex(first);
    FollowLineStarts(crsBefore, -length, linesBefore);
}

std::size_t TextStore::ExpandBlock(std::size_t b, char* out) const {
    const Block& blk = blocks_[b];
    const char* buf = blk.buf.get();
    char* start = out;
    std::uint32_t from = 0;
    auto copyTo = [&](std::uint32_t to) {
        std::memcpy(out, buf + from, to - from);
        out += to - from;
    };
    bool beforeGap = true;
    for (std::uint16_t cr : blk.crs) {
        if (beforeGap && cr >= blk.gapEnd) {
            copyTo(blk.gapStart);
            from = blk.gapEnd;
            beforeGap = false;
        }
        std::uint32_t n = cr + 1u - from;
        if (cr + 16u <= blk.cap) {
            // Lines are short: whole 16-byte moves beat a call per line. They may write up
            // to 15 bytes past the line, which what follows overwrites.
            for (std::uint32_t k = 0; k < n; k += 16)
                std::memcpy(out + k, buf + from + k, 16);
            out += n;
        } else {
            copyTo(cr + 1u);
        }
        *out++ = '\n';
        from = cr + 1u;
    }
    if (beforeGap) {
        copyTo(blk.gapStart);
        from = blk.gapEnd;
    }
    copyTo(blk.cap);
    return static_cast<std::size_t>(out - start);
}

std::size_t TextStore::MemoryUsage() const {
    std::size_t total = sizeof(*this) + blocks_.capacity() * sizeof(Block) +
                        (charStart_.capacity() + crsBefore_.capacity() + lineStarts_.capacity()) * sizeof(Pos);
    for (const Block& b : blocks_)
        total += b.cap + b.crs.capacity() * sizeof(std::uint16_t);
    return total;
}

} // namespace codeedit
