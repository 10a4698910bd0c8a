#include "codeedit/document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace codeedit;

namespace {

// Types the text one character at a time at pos, as the keyboard does.
void Type(Document& doc, Pos pos, const std::string& text) {
    for (char c : text)
        doc.Insert(pos++, std::string(1, c), UndoMode::Typing);
}

} // namespace

TEST(DocumentUndo, StepsAndRuns) {
    struct Case {
        const char* name;
        void (*edit)(Document&);
        std::vector<std::string> afterEachUndo; // text after undo 1, 2, ...
    };
    const Case cases[] = {
        {"a typing run is one step", [](Document& d) { Type(d, 4, " ebx"); }, {"mov eax"}},
        {"a moved caret ends the run",
         [](Document& d) {
             Type(d, 7, ",");
             d.BreakTypingRun();
             Type(d, 8, " 1");
         },
         {"mov eax,", "mov eax"}},
        {"each replacement with undo is one step",
         [](Document& d) {
             d.Replace(0, 3, "lea");
             d.Replace(4, 3, "ecx");
         },
         {"lea eax", "mov eax"}},
        {"backspace run",
         [](Document& d) {
             d.Delete(6, 1, UndoMode::Typing);
             d.Delete(5, 1, UndoMode::Typing);
             d.Delete(4, 1, UndoMode::Typing);
         },
         {"mov eax"}},
        {"delete-key run",
         [](Document& d) {
             d.Delete(0, 1, UndoMode::Typing);
             d.Delete(0, 1, UndoMode::Typing);
         },
         {"mov eax"}},
        {"typing over a selection",
         [](Document& d) {
             d.Replace(4, 3, "e", UndoMode::Typing);
             Type(d, 5, "dx");
         },
         {"mov eax"}},
        {"a group is one step",
         [](Document& d) {
             d.BeginUndoGroup();
             d.Insert(7, "\r");
             d.Insert(8, "    ");
             d.EndUndoGroup();
         },
         {"mov eax"}},
    };
    for (const Case& c : cases) {
        Document doc;
        doc.SetText("mov eax");
        c.edit(doc);
        std::string edited = doc.GetText();
        for (std::size_t i = 0; i < c.afterEachUndo.size(); ++i) {
            ASSERT_TRUE(doc.CanUndo()) << c.name;
            doc.Undo();
            EXPECT_EQ(doc.GetText(), c.afterEachUndo[i]) << c.name << " undo " << i + 1;
        }
        EXPECT_FALSE(doc.CanUndo()) << c.name;
        while (doc.CanRedo())
            doc.Redo();
        EXPECT_EQ(doc.GetText(), edited) << c.name << " after redo";
    }
}

TEST(DocumentUndo, RedoIsDroppedByANewEdit) {
    Document doc;
    doc.SetText("abc");
    doc.Insert(3, "d");
    doc.Undo();
    EXPECT_TRUE(doc.CanRedo());
    doc.Insert(0, "x");
    EXPECT_FALSE(doc.CanRedo());
    doc.Undo();
    EXPECT_EQ(doc.GetText(), "abc");
}

TEST(DocumentUndo, ResultRangeAndEmptyBuffer) {
    Document doc;
    doc.SetText("one two");
    doc.Replace(4, 3, "three");
    UndoResult u = doc.Undo();
    EXPECT_TRUE(u.done);
    EXPECT_EQ(u.start, 4);
    EXPECT_EQ(u.end, 7); // "two" is back
    UndoResult r = doc.Redo();
    EXPECT_EQ(r.start, 4);
    EXPECT_EQ(r.end, 9);
    doc.EmptyUndoBuffer();
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_FALSE(doc.Undo().done);
}

// A change that cannot be undone leaves nothing to undo whose positions would be stale.
TEST(DocumentUndo, NonUndoableChangeEmptiesHistory) {
    Document doc;
    doc.SetText("abc");
    doc.Insert(3, "def");
    doc.Replace(0, 1, "XYZ", UndoMode::None);
    EXPECT_EQ(doc.GetText(), "XYZbcdef");
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_TRUE(doc.IsModified());
}

TEST(DocumentUndo, ModifiedFollowsSavePoint) {
    struct Case {
        const char* name;
        void (*steps)(Document&);
        bool modified;
    };
    const Case cases[] = {
        {"fresh text", [](Document&) {}, false},
        {"one edit", [](Document& d) { d.Insert(0, "x"); }, true},
        {"edit undone", [](Document& d) { d.Insert(0, "x"); d.Undo(); }, false},
        {"saved after an edit, then undone",
         [](Document& d) {
             d.Insert(0, "x");
             d.SetModified(false);
             d.Undo();
         },
         true},
        {"saved, undone, redone",
         [](Document& d) {
             d.Insert(0, "x");
             d.SetModified(false);
             d.Undo();
             d.Redo();
         },
         false},
        {"typing after a save is a new step",
         [](Document& d) {
             Type(d, 0, "ab");
             d.SetModified(false);
             Type(d, 2, "c");
             d.Undo();
         },
         false},
        {"save point lost to a new branch",
         [](Document& d) {
             d.Insert(0, "x");
             d.SetModified(false);
             d.Undo();
             d.Insert(0, "y");
             d.Undo();
         },
         true},
        {"flag set by hand", [](Document& d) { d.SetModified(true); }, true},
        {"history emptied while modified",
         [](Document& d) {
             d.Insert(0, "x");
             d.EmptyUndoBuffer();
         },
         true},
        {"new text loaded", [](Document& d) { d.Insert(0, "x"); d.SetText("other"); }, false},
    };
    for (const Case& c : cases) {
        Document doc;
        doc.SetText("text");
        c.steps(doc);
        EXPECT_EQ(doc.IsModified(), c.modified) << c.name;
    }
}

namespace {

std::uint32_t gNow = 0;
std::uint32_t FakeClock() { return gNow; }

// Types text at pos, one character at a time, the clock advancing by `gap` before each.
void TypeAt(Document& doc, Pos pos, const std::string& text, std::uint32_t gap = 50) {
    for (char c : text) {
        gNow += gap;
        doc.Insert(pos++, std::string(1, c), UndoMode::Typing);
    }
}

} // namespace

// One Ctrl+Z takes back a line or a burst of typing, not everything since the caret moved.
TEST(DocumentUndo, TypingRunsEndAtLineBreaksAndPauses) {
    struct Case {
        const char* name;
        void (*edit)(Document&);
        std::vector<std::string> afterEachUndo;
    };
    const Case cases[] = {
        {"each typed line is a step with its line break",
         [](Document& d) {
             TypeAt(d, 0, "mov\r");
             TypeAt(d, 4, "ret\r");
             TypeAt(d, 8, "nop");
         },
         {"mov\rret\r", "mov\r", ""}},
        {"a pause of a second starts a new step",
         [](Document& d) {
             TypeAt(d, 0, "push");
             gNow += 950; // with the 50 before the next key: one second
             TypeAt(d, 4, " eax");
         },
         {"push", ""}},
        {"a shorter pause does not",
         [](Document& d) {
             TypeAt(d, 0, "pop");
             gNow += 949;
             TypeAt(d, 3, " ecx");
         },
         {""}},
        {"backspacing over a line break is a step of its own",
         [](Document& d) {
             TypeAt(d, 0, "ab\rcd");
             d.BreakTypingRun();
             for (Pos at = 5; at > 1; --at) {
                 gNow += 50;
                 d.Delete(at - 1, 1, UndoMode::Typing);
             }
         },
         {"ab", "ab\r", "ab\rcd", "ab\r", ""}},
    };
    for (const Case& c : cases) {
        Document doc;
        doc.SetClock(FakeClock);
        gNow = 100000;
        doc.SetText("");
        c.edit(doc);
        for (std::size_t i = 0; i < c.afterEachUndo.size(); ++i) {
            ASSERT_TRUE(doc.CanUndo()) << c.name << " undo " << i + 1;
            doc.Undo();
            EXPECT_EQ(doc.GetText(), c.afterEachUndo[i]) << c.name << " undo " << i + 1;
        }
        EXPECT_FALSE(doc.CanUndo()) << c.name;
    }
}

// Deleting marked lines and undoing brings the bookmarks and highlights back to their lines.
TEST(DocumentUndo, UndoRestoresTheMarksOfDeletedLines) {
    struct Case {
        const char* name;
        Pos pos, length;
        UndoMode mode;
    };
    // lines: 0 "a", 1 "bb", 2 "ccc", 3 "dd", 4 "e"
    const Case cases[] = {
        {"whole lines cut", 2, 10, UndoMode::Step},          // "bb\rccc\rdd\r"
        {"from inside a line to inside another", 3, 8, UndoMode::Step}, // "b\rccc\rdd"
        {"line break taken by Backspace", 4, 1, UndoMode::Typing},     // the CR after "bb"
        {"typed over a selection", 2, 7, UndoMode::Typing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        doc.SetText("a\rbb\rccc\rdd\re");
        Markers& m = doc.GetMarkers();
        m.SetBookmark(2, 4);
        m.SetBookmark(3, 7);
        m.SetBookmark(0, 1); // current, and not on a deleted line
        m.SetHighlight(2, 3);
        m.SetHighlight(3, 5);
        if (c.name[0] == 't')
            doc.Replace(c.pos, c.length, "x", c.mode);
        else
            doc.Delete(c.pos, c.length, c.mode);
        const int removedBookmarks = (m.BookmarkLine(4) < 0) + (m.BookmarkLine(7) < 0);
        EXPECT_GT(removedBookmarks, 0);
        doc.Undo();
        EXPECT_EQ(doc.GetText(), "a\rbb\rccc\rdd\re");
        EXPECT_EQ(m.BookmarkLine(4), 2);
        EXPECT_EQ(m.BookmarkLine(7), 3);
        EXPECT_EQ(m.BookmarkLine(1), 0);
        EXPECT_EQ(m.CurrentBookmark(), 1);
        EXPECT_EQ(m.HighlightAt(2), 3);
        EXPECT_EQ(m.HighlightAt(3), 5);
        // Redo takes them again; a second undo brings them back again.
        doc.Redo();
        EXPECT_EQ(m.BookmarkLine(4) < 0 || m.BookmarkLine(7) < 0, true);
        doc.Undo();
        EXPECT_EQ(m.BookmarkLine(7), 3);
    }
}

TEST(DocumentUndo, UndoMakesARemovedCurrentBookmarkCurrentAgain) {
    Document doc;
    doc.SetText("a\rb\rc");
    Markers& m = doc.GetMarkers();
    m.SetBookmark(0, 2);
    m.SetBookmark(1, 5); // current
    doc.Delete(1, 2);    // "\rb": line 1 goes
    EXPECT_EQ(m.CurrentBookmark(), 0);
    doc.Undo();
    EXPECT_EQ(m.BookmarkLine(5), 1);
    EXPECT_EQ(m.CurrentBookmark(), 5);
}
