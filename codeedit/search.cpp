#include "codeedit/search.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "codeedit/words.h"

#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
#define CODEEDIT_X86 1
#include <immintrin.h>
#endif

namespace codeedit {

namespace {

inline unsigned char FoldChar(unsigned char c) { return static_cast<unsigned char>(c - 'A') < 26u ? c + 32 : c; }
inline unsigned char UpperChar(unsigned char c) { return static_cast<unsigned char>(c - 'a') < 26u ? c - 32 : c; }

struct Needle {
    std::string text; // folded to lower case unless the case must match
    bool fold;
    // The two bytes a candidate must have before the whole needle is compared: the needle's
    // two rarest in source text (either case when folding).
    std::size_t probe1 = 0, probe2 = 0;
    bool Matches(const char* p) const {
        if (!fold)
            return std::memcmp(p, text.data(), text.size()) == 0;
        for (std::size_t k = 0; k < text.size(); ++k)
            if (FoldChar(static_cast<unsigned char>(p[k])) != static_cast<unsigned char>(text[k]))
                return false;
        return true;
    }
};

struct Span {
    const char* data;
    std::size_t size;
    Pos start; // position of data[0] in the text
};

// A candidate is a position holding the needle's first character (either case when folding)
// with its last character n - 1 further on; c = {first, FIRST, last, LAST}. The vector
// kernels test 16 or 32 positions at once and are picked by what the processor offers.
#if defined(CODEEDIT_X86)
bool HasSse2() {
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("sse2"));
    return has;
}
bool HasAvx2() {
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return has;
}

__attribute__((target("sse2"))) inline unsigned Mask16(const char* p, const std::size_t k[2], const unsigned char c[4]) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k[0]));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k[1]));
    __m128i ma = _mm_or_si128(_mm_cmpeq_epi8(a, _mm_set1_epi8(static_cast<char>(c[0]))),
                              _mm_cmpeq_epi8(a, _mm_set1_epi8(static_cast<char>(c[1]))));
    __m128i mb = _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8(static_cast<char>(c[2]))),
                              _mm_cmpeq_epi8(b, _mm_set1_epi8(static_cast<char>(c[3]))));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(ma, mb)));
}

__attribute__((target("avx2"))) inline unsigned Mask32(const char* p, const std::size_t k[2], const unsigned char c[4]) {
    __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k[0]));
    __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k[1]));
    __m256i ma = _mm256_or_si256(_mm256_cmpeq_epi8(a, _mm256_set1_epi8(static_cast<char>(c[0]))),
                                 _mm256_cmpeq_epi8(a, _mm256_set1_epi8(static_cast<char>(c[1]))));
    __m256i mb = _mm256_or_si256(_mm256_cmpeq_epi8(b, _mm256_set1_epi8(static_cast<char>(c[2]))),
                                 _mm256_cmpeq_epi8(b, _mm256_set1_epi8(static_cast<char>(c[3]))));
    return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(ma, mb)));
}

// Forward over starts [i, last], 64 a round while they fit; i is left where the rounds stop.
template <typename Check>
__attribute__((target("avx2"))) Pos ForwardAvx2(const char* h, std::size_t& i, std::size_t last, const std::size_t k[2],
                                                const unsigned char c[4], Check&& check) {
    for (; i + 64 <= last + 1; i += 64) {
        unsigned m0 = Mask32(h + i, k, c), m1 = Mask32(h + i + 32, k, c);
        if ((m0 | m1) == 0)
            continue;
        for (std::uint64_t m = m0 | (static_cast<std::uint64_t>(m1) << 32); m != 0; m &= m - 1) {
            std::size_t j = static_cast<std::size_t>(__builtin_ctzll(m));
            if (check(i + j))
                return static_cast<Pos>(i + j);
        }
    }
    return -1;
}

// Backward over starts [0, end), 64 a round from the top; end is left at what remains.
template <typename Check>
__attribute__((target("avx2"))) Pos BackwardAvx2(const char* h, std::size_t& end, const std::size_t k[2],
                                                 const unsigned char c[4], Check&& check) {
    for (; end >= 64; end -= 64) {
        std::size_t j0 = end - 64;
        unsigned m0 = Mask32(h + j0, k, c), m1 = Mask32(h + j0 + 32, k, c);
        if ((m0 | m1) == 0)
            continue;
        for (std::uint64_t m = m0 | (static_cast<std::uint64_t>(m1) << 32); m != 0;) {
            std::size_t j = 63 - static_cast<std::size_t>(__builtin_clzll(m));
            if (check(j0 + j))
                return static_cast<Pos>(j0 + j);
            m &= ~(std::uint64_t(1) << j);
        }
    }
    return -1;
}

template <typename Check>
__attribute__((target("sse2"))) Pos ForwardSse2(const char* h, std::size_t& i, std::size_t last, const std::size_t k[2],
                                                const unsigned char c[4], Check&& check) {
    for (; i + 16 <= last + 1; i += 16)
        for (unsigned m = Mask16(h + i, k, c); m != 0; m &= m - 1)
            if (check(i + static_cast<std::size_t>(__builtin_ctz(m))))
                return static_cast<Pos>(i + static_cast<std::size_t>(__builtin_ctz(m)));
    return -1;
}

template <typename Check>
__attribute__((target("sse2"))) Pos BackwardSse2(const char* h, std::size_t& end, const std::size_t k[2],
                                                 const unsigned char c[4], Check&& check) {
    for (; end >= 16; end -= 16) {
        std::size_t j0 = end - 16;
        for (unsigned m = Mask16(h + j0, k, c); m != 0;) {
            std::size_t j = 31 - static_cast<std::size_t>(__builtin_clz(m));
            if (check(j0 + j))
                return static_cast<Pos>(j0 + j);
            m &= ~(1u << j);
        }
    }
    return -1;
}
#endif

// How often a byte turns up in assembly source, roughly: blanks, lower-case letters and the
// punctuation of operands are everywhere; digits, upper case and other punctuation less;
// anything else hardly at all.
int Commonness(unsigned char c) {
    if (c == ' ')
        return 100;
    if (c >= 'a' && c <= 'z')
        return std::strchr("easidxortnlcmp", c) ? 40 : 25;
    if (c == '\r' || c == '\t' || c == ',' || c == '[' || c == ']' || c == '+')
        return 30;
    if (c >= '0' && c <= '9')
        return 15;
    if ((c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c == ';' || c == '.')
        return 12;
    if (c >= 0x20 && c < 0x7F)
        return 8;
    return 1;
}

// The two rarest bytes of the needle filter the candidates best.
void RarestPair(const std::string& text, std::size_t& first, std::size_t& second) {
    const std::size_t n = text.size();
    if (n < 2)
        return;
    auto rarer = [&](std::size_t a, std::size_t b) {
        return Commonness(static_cast<unsigned char>(text[a])) < Commonness(static_cast<unsigned char>(text[b]));
    };
    std::size_t a = 0, b = n - 1; // ties keep the ends, which differ most from one try to the next
    for (std::size_t k = 1; k + 1 < n; ++k) {
        if (rarer(k, a) && !(rarer(k, b) && rarer(b, a)))
            a = k;
        else if (rarer(k, b))
            b = k;
    }
    first = std::min(a, b);
    second = std::max(a, b);
}

template <typename Accept>
Pos ScanForward(const char* h, std::size_t len, const Needle& nd, std::size_t maxStart, Accept&& accept) {
    std::size_t n = nd.text.size();
    if (len < n)
        return -1;
    std::size_t last = std::min(len - n, maxStart);
    const std::size_t k[2] = {nd.probe1, nd.probe2};
    unsigned char f = static_cast<unsigned char>(nd.text[k[0]]), l = static_cast<unsigned char>(nd.text[k[1]]);
    const unsigned char c[4] = {f, nd.fold ? UpperChar(f) : f, l, nd.fold ? UpperChar(l) : l};
    auto check = [&](std::size_t at) { return nd.Matches(h + at) && accept(at); };
    std::size_t i = 0;
#if defined(CODEEDIT_X86)
    if (HasAvx2()) {
        Pos r = ForwardAvx2(h, i, last, k, c, check);
        if (r >= 0)
            return r;
    }
    if (HasSse2()) {
        Pos r = ForwardSse2(h, i, last, k, c, check);
        if (r >= 0)
            return r;
    }
#endif
    for (; i <= last; ++i) {
        unsigned char a = static_cast<unsigned char>(h[i + k[0]]), b = static_cast<unsigned char>(h[i + k[1]]);
        if ((a == c[0] || a == c[1]) && (b == c[2] || b == c[3]) && check(i))
            return static_cast<Pos>(i);
    }
    return -1;
}

template <typename Accept>
Pos ScanBackward(const char* h, std::size_t len, const Needle& nd, std::size_t maxStart, Accept&& accept) {
    std::size_t n = nd.text.size();
    if (len < n)
        return -1;
    std::size_t end = std::min(len - n, maxStart) + 1; // starts in [0, end)
    const std::size_t k[2] = {nd.probe1, nd.probe2};
    unsigned char f = static_cast<unsigned char>(nd.text[k[0]]), l = static_cast<unsigned char>(nd.text[k[1]]);
    const unsigned char c[4] = {f, nd.fold ? UpperChar(f) : f, l, nd.fold ? UpperChar(l) : l};
    auto check = [&](std::size_t at) { return nd.Matches(h + at) && accept(at); };
#if defined(CODEEDIT_X86)
    if (HasAvx2()) {
        Pos r = BackwardAvx2(h, end, k, c, check);
        if (r >= 0)
            return r;
    }
    if (HasSse2()) {
        Pos r = BackwardSse2(h, end, k, c, check);
        if (r >= 0)
            return r;
    }
#endif
    while (end-- > 0) {
        unsigned char a = static_cast<unsigned char>(h[end + k[0]]), b = static_cast<unsigned char>(h[end + k[1]]);
        if ((a == c[0] || a == c[1]) && (b == c[2] || b == c[3]) && check(end))
            return static_cast<Pos>(end);
    }
    return -1;
}

// The characters around the join after span i: the last n-1 of it and up to n-1 after it.
// Only matches that start in the first part cross the join.
std::size_t Stitch(const std::vector<Span>& spans, std::size_t i, std::size_t n, std::string& out) {
    const Span& s = spans[i];
    std::size_t tail = std::min(n - 1, s.size);
    out.assign(s.data + s.size - tail, tail);
    for (std::size_t k = i + 1; k < spans.size() && out.size() < tail + n - 1; ++k)
        out.append(spans[k].data, std::min(spans[k].size, tail + n - 1 - out.size()));
    return tail;
}

} // namespace

FindResult FindText(const Document& doc, std::string_view what, Pos from, Pos to, unsigned flags) {
    Pos len = doc.Length();
    Pos n = static_cast<Pos>(what.size());
    if (n == 0)
        return {};
    from = std::clamp<Pos>(from, 0, len);
    bool down = (flags & kFindDown) != 0;
    Pos lo, hi;
    if (down) {
        lo = from;
        hi = (to < 0 || to > len) ? len : to;
    } else {
        lo = to < 0 ? 0 : std::min(to, from);
        hi = from;
    }
    if (hi - lo < n)
        return {};

    Needle nd{std::string(what), (flags & kFindMatchCase) == 0};
    if (nd.fold)
        for (char& c : nd.text)
            c = static_cast<char>(FoldChar(static_cast<unsigned char>(c)));
    nd.probe2 = nd.text.size() - 1;
    RarestPair(nd.text, nd.probe1, nd.probe2);
    bool whole = (flags & kFindWholeWord) != 0;
    auto wholeAt = [&](Pos at) {
        return !whole || ((at == 0 || !IsWordChar(doc.CharAt(at - 1))) && (at + n >= len || !IsWordChar(doc.CharAt(at + n))));
    };

    // The range is searched a window at a time, nearest `from` first, so that a match close
    // by (as in Replace All, one search per match) never gathers the spans of the whole text.
    // A window takes the starts [wlo, whi) and the n - 1 characters after them.
    std::vector<Span> spans;
    std::string stitched;
    const std::size_t any = static_cast<std::size_t>(-1);
    auto window = [&](Pos wlo, Pos whi) -> FindResult {
        spans.clear();
        Pos at = wlo;
        doc.ForEachSpan(wlo, std::min(hi, whi + n - 1) - wlo, [&](const char* p, std::size_t size) {
            spans.push_back(Span{p, size, at});
            at += static_cast<Pos>(size);
        });
        auto accept = [&](Pos start) { return start < whi && wholeAt(start); };
        if (down) {
            for (std::size_t i = 0; i < spans.size(); ++i) {
                const Span& s = spans[i];
                Pos r = ScanForward(s.data, s.size, nd, any, [&](std::size_t off) { return accept(s.start + static_cast<Pos>(off)); });
                if (r >= 0)
                    return {s.start + r, s.start + r + n};
                if (i + 1 < spans.size() && n > 1) {
                    std::size_t tail = Stitch(spans, i, static_cast<std::size_t>(n), stitched);
                    Pos base = s.start + static_cast<Pos>(s.size - tail);
                    r = ScanForward(stitched.data(), stitched.size(), nd, tail - 1,
                                    [&](std::size_t off) { return accept(base + static_cast<Pos>(off)); });
                    if (r >= 0)
                        return {base + r, base + r + n};
                }
            }
        } else {
            for (std::size_t i = spans.size(); i-- > 0;) {
                const Span& s = spans[i];
                if (i + 1 < spans.size() && n > 1) {
                    std::size_t tail = Stitch(spans, i, static_cast<std::size_t>(n), stitched);
                    Pos base = s.start + static_cast<Pos>(s.size - tail);
                    Pos r = ScanBackward(stitched.data(), stitched.size(), nd, tail - 1,
                                         [&](std::size_t off) { return accept(base + static_cast<Pos>(off)); });
                    if (r >= 0)
                        return {base + r, base + r + n};
                }
                Pos r = ScanBackward(s.data, s.size, nd, any, [&](std::size_t off) { return accept(s.start + static_cast<Pos>(off)); });
                if (r >= 0)
                    return {s.start + r, s.start + r + n};
            }
        }
        return {};
    };
    constexpr Pos kWindow = 64 * 1024;
    const Pos lastStart = hi - n; // matches start in [lo, lastStart]
    if (down) {
        for (Pos wlo = lo; wlo <= lastStart; wlo += kWindow) {
            FindResult r = window(wlo, std::min<Pos>(lastStart + 1, wlo + kWindow));
            if (r.start >= 0)
                return r;
        }
    } else {
        for (Pos whi = lastStart + 1; whi > lo; whi -= kWindow) {
            FindResult r = window(std::max<Pos>(lo, whi - kWindow), whi);
            if (r.start >= 0)
                return r;
        }
    }
    return {};
}

} // namespace codeedit
