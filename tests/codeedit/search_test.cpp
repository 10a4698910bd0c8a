#include "codeedit/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "codeedit/words.h"

using namespace codeedit;

TEST(FindText, DirectionsCaseAndWholeWord) {
    // Positions:        0         1         2
    //                   0123456789012345678901234567
    const char* text = "mov eax, Eax\rEAX_1 xeax eax";
    Document doc;
    doc.SetText(text);
    struct Case {
        const char* what;
        Pos from;
        Pos to;
        unsigned flags;
        Pos start;
    };
    const unsigned down = kFindDown, cs = kFindMatchCase, ww = kFindWholeWord;
    const Case cases[] = {
        {"eax", 0, -1, down, 4},
        {"eax", 5, -1, down, 9},            // any case
        {"eax", 5, -1, down | cs, 20},      // only the lower-case ones
        {"eax", 10, -1, down | ww, 24},     // EAX_1 and xeax are not whole words
        {"eax", 0, 6, down, -1},            // the match must end within the range
        {"eax", 0, 7, down, 4},
        {"eax", 27, 0, 0, 24},              // backward: nearest before `from`
        {"eax", 26, 0, 0, 20},              // the match must end by `from`
        {"eax", 23, 0, ww, 9},
        {"eax", 23, 0, ww | cs, 4},
        {"eax", 27, 21, 0, 24},             // backward range stops at `to`
        {"eax", 23, 21, 0, -1},
        {"eax", 27, -1, 0, 24},             // to -1 backward means the start
        {"\rEAX", 0, -1, down | cs, 12},    // across a line break
        {"zzz", 0, -1, down, -1},
        {"", 0, -1, down, -1},
        {"mov", 0, -1, down | ww, 0},       // at the text's start
        {"eax", 25, -1, down | ww, -1},
    };
    for (const Case& c : cases) {
        FindResult r = FindText(doc, c.what, c.from, c.to, c.flags);
        EXPECT_EQ(r.start, c.start) << c.what << " from " << c.from << " to " << c.to << " flags " << c.flags;
        if (r.start >= 0) {
            EXPECT_EQ(r.end, r.start + static_cast<Pos>(std::string(c.what).size()));
        }
    }
}

// Matches that straddle the storage's internal pieces are found like any other.
TEST(FindText, AcrossStoragePieces) {
    std::string text(200000, 'a');
    Document doc;
    doc.SetText(text);
    for (Pos at : {0, 4095, 61439, 61440, 100000, 199992}) {
        doc.Replace(at, 8, "NeedleXY");
        doc.Replace(at + 4, 1, "l"); // leaves the storage's gap inside the word
        for (unsigned flags : {kFindDown | kFindMatchCase, unsigned(kFindDown), unsigned(kFindDown | kFindWholeWord)}) {
            FindResult r = FindText(doc, "needlexy", 0, -1, flags);
            EXPECT_EQ(r.start, (flags & kFindMatchCase) || (flags & kFindWholeWord) ? -1 : at) << at << " " << flags;
        }
        EXPECT_EQ(FindText(doc, "NeedleXY", 0, -1, kFindDown | kFindMatchCase).start, at);
        EXPECT_EQ(FindText(doc, "needlexy", doc.Length(), 0, 0).start, at);
        doc.Replace(at, 8, "aaaaaaaa");
    }
}

namespace {
// The plain definition of a match, one position after another.
Pos NaiveFind(const std::string& t, const std::string& w, Pos from, Pos to, unsigned flags) {
    auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    const Pos len = static_cast<Pos>(t.size()), n = static_cast<Pos>(w.size());
    auto at = [&](Pos p) {
        for (Pos k = 0; k < n; ++k)
            if ((flags & kFindMatchCase) ? t[p + k] != w[k] : fold(t[p + k]) != fold(w[k]))
                return false;
        if (flags & kFindWholeWord)
            return (p == 0 || !IsWordChar(t[p - 1])) && (p + n >= len || !IsWordChar(t[p + n]));
        return true;
    };
    from = std::clamp<Pos>(from, 0, len);
    if (flags & kFindDown) {
        Pos hi = (to < 0 || to > len) ? len : to;
        for (Pos p = from; p + n <= hi; ++p)
            if (at(p))
                return p;
    } else {
        Pos lo = to < 0 ? 0 : std::min(to, from);
        for (Pos p = from - n; p >= lo; --p)
            if (at(p))
                return p;
    }
    return -1;
}
} // namespace

// Random texts and searches against the plain definition: long ranges, matches near the
// ends of the engine's search windows and storage pieces, rare and common first letters.
TEST(FindText, AgreesWithThePlainDefinition) {
    std::mt19937 rng(11);
    const char alphabet[] = "abcXYZ_ \r,[]+";
    std::string text(300000, ' ');
    for (char& c : text)
        c = alphabet[rng() % (sizeof alphabet - 1)];
    Document doc;
    doc.SetText(text);
    for (int i = 0; i < 200; ++i) { // edits leave gaps inside the storage
        Pos at = static_cast<Pos>(rng() % text.size());
        doc.Replace(at, 1, "q");
        text[static_cast<std::size_t>(at)] = 'q';
    }
    const unsigned flagSets[] = {kFindDown, kFindDown | kFindMatchCase, kFindDown | kFindWholeWord, 0,
                                 kFindMatchCase, kFindWholeWord | kFindMatchCase};
    for (int i = 0; i < 600; ++i) {
        const std::size_t n = 1 + rng() % 6;
        std::string what;
        if (rng() % 3 == 0) {
            what = text.substr(rng() % (text.size() - n), n); // present somewhere
        } else {
            for (std::size_t k = 0; k < n; ++k)
                what += alphabet[rng() % 6];
            what[0] = (rng() & 1) ? 'q' : what[0]; // a rare first byte
        }
        const unsigned flags = flagSets[rng() % 6];
        const Pos from = static_cast<Pos>(rng() % (text.size() + 1));
        const Pos to = (rng() % 3 == 0) ? -1 : static_cast<Pos>(rng() % (text.size() + 1));
        FindResult r = FindText(doc, what, from, to, flags);
        ASSERT_EQ(r.start, NaiveFind(text, what, from, to, flags))
            << "'" << what << "' from " << from << " to " << to << " flags " << flags;
    }
}

TEST(Words, DoubleClickAndCtrlArrows) {
    // Positions:          0         1         2
    //                     0123456789012345678901234
    const char* text = "  mov  eax, [ebx+4]\rnext";
    Document doc;
    doc.SetText(text);
    struct Case {
        Pos pos;
        Pos wordStart, wordEnd, next, previous;
    };
    const Case cases[] = {
        {0, 0, 2, 2, 0},      // blanks at the line start
        {3, 2, 5, 7, 2},      // inside "mov"
        {5, 5, 7, 7, 2},      // at the blank after mov
        {10, 10, 11, 12, 7},  // the comma
        {11, 11, 12, 12, 10}, // blank after the comma; run of blanks after it
        {13, 13, 16, 16, 12}, // "ebx"
        {19, 18, 19, 20, 18}, // line end: the run before it; Ctrl+Right steps over the break
        {20, 20, 24, 24, 19}, // "next"; Ctrl+Left stops at the break
        {24, 20, 24, 24, 20}, // end of text
    };
    for (const Case& c : cases) {
        TextRange w = WordAt(doc, c.pos);
        EXPECT_EQ(w.start, c.wordStart) << c.pos;
        EXPECT_EQ(w.end, c.wordEnd) << c.pos;
        EXPECT_EQ(NextWordStart(doc, c.pos), c.next) << c.pos;
        EXPECT_EQ(PreviousWordStart(doc, c.pos), c.previous) << c.pos;
    }
}
