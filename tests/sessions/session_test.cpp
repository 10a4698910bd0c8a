/*
 * Checks how a Session, a list of open documents and the index of the current one, is turned into
 * text and back. A single document becomes one line of fields split by bars; those lines are
 * stored either in a section of a project's pointer file or in a loose session that starts with
 * the current index. Decoding has to cope with damaged input without losing track of the current
 * document.
 */
#include "sessions/session.h"

#include <gtest/gtest.h>

#include "project/pointer_file.h"

namespace vantor {
namespace {

Session TwoDocuments() {
    Session s;
    SessionDocument a;
    a.path = "C:\\Projects\\Demo\\Demo.asm";
    a.caretLine = 12;
    a.caretColumn = 4;
    a.firstLine = 3;
    a.split = true;
    // A bookmark is a number and a line, written as "1:5"; the number 10 used here is accepted,
    // while 11 is refused below.
    a.bookmarks = {{1, 5}, {10, 40}};
    SessionDocument b;
    b.path = "C:\\Projects\\Demo\\My Res, v2.rc"; // blanks and commas in a path
    s.documents = {a, b};
    // The index is zero-based, so the second document is current.
    s.current = 1;
    return s;
}

TEST(Session, DocumentLineRoundTrip) {
    const Session s = TwoDocuments();
    EXPECT_EQ(EncodeSessionDocument(s.documents[0]), "C:\\Projects\\Demo\\Demo.asm|12|4|3|1|1:5,10:40");
    for (const SessionDocument& d : s.documents) {
        SessionDocument back;
        ASSERT_TRUE(DecodeSessionDocument(EncodeSessionDocument(d), back));
        EXPECT_TRUE(back == d) << d.path;
    }
    // The bar before the bookmarks is required even when there are none, so "a.asm|1|2|3|0" fails.
    // The split field takes 0 or 1, not 2, and a trailing comma spoils the bookmark list.
    for (const char* bad : {"", "|1|2|3|0|", "a.asm|1|2|3|0", "a.asm|x|2|3|0|", "a.asm|-1|2|3|0|", "a.asm|1|2|3|2|",
                            "a.asm|1|2|3|0|11:4", "a.asm|1|2|3|0|1:", "a.asm|1|2|3|0|1:2,", "a.asm|1|2|3|0||"}) {
        SessionDocument untouched;
        untouched.path = "keep";
        EXPECT_FALSE(DecodeSessionDocument(bad, untouched)) << bad;
        EXPECT_EQ(untouched.path, "keep") << bad;
    }
}

// The pointer file keeps its header and other sections; a shorter session leaves no old entries.
TEST(Session, PointerFileSectionRoundTrip) {
    std::string text = "Demo: C:\\Projects\\Demo\\\r\n\r\n[BookMarks]\r\nDemo.asm=1,5\r\n";
    Session three = TwoDocuments();
    three.documents.push_back(three.documents[0]);
    three.documents[2].path = "C:\\Projects\\Demo\\Third.inc";
    WriteSessionSection(text, three);
    // Finding the header at position 0 shows that the text still begins with it.
    EXPECT_EQ(text.rfind("Demo: C:\\Projects\\Demo\\\r\n", 0), 0u);
    EXPECT_EQ(ReadPointerEntry(text, "BookMarks", "Demo.asm"), "1,5");
    Session back = ReadSessionSection(text);
    ASSERT_EQ(back.documents.size(), 3u);
    EXPECT_EQ(back.current, 1);

    const Session two = TwoDocuments();
    WriteSessionSection(text, two);
    back = ReadSessionSection(text);
    ASSERT_EQ(back.documents.size(), 2u);
    EXPECT_TRUE(back.documents[0] == two.documents[0]);
    EXPECT_TRUE(back.documents[1] == two.documents[1]);
    EXPECT_EQ(back.current, 1);
    EXPECT_EQ(ReadPointerEntry(text, kSessionSection, "File3"), "");

    Session none;
    WriteSessionSection(text, none);
    EXPECT_TRUE(ReadSessionSection(text).documents.empty());
    EXPECT_TRUE(ReadSessionSection("Demo: C:\\x\\\r\n").documents.empty());
}

TEST(Session, LooseSessionRoundTripSkipsDamagedLines) {
    const Session s = TwoDocuments();
    Session back = DecodeLooseSession(EncodeLooseSession(s));
    ASSERT_EQ(back.documents.size(), 2u);
    EXPECT_TRUE(back.documents[1] == s.documents[1]);
    EXPECT_EQ(back.current, 1);

    // A damaged first document: the current one is still the one that was current.
    back = DecodeLooseSession("1\nbroken\r\nC:\\b.asm|0|0|0|0|\r\n");
    ASSERT_EQ(back.documents.size(), 1u);
    EXPECT_EQ(back.documents[0].path, "C:\\b.asm");
    EXPECT_EQ(back.current, 0);
    // When the current document is itself the damaged one, there is none left to select and the
    // index becomes -1.
    EXPECT_EQ(DecodeLooseSession("0\nbroken\n").current, -1);
    EXPECT_TRUE(DecodeLooseSession("").documents.empty());
    // An unreadable index discards the whole session, even though its document line is well
    // formed.
    EXPECT_TRUE(DecodeLooseSession("x\nC:\\b.asm|0|0|0|0|\n").documents.empty());
}

TEST(Session, MissingFilesNoteNamesEachFileOnce) {
    EXPECT_EQ(MissingFilesNote({}), "");
    EXPECT_EQ(MissingFilesNote({"C:\\a\\One.asm", "Two.inc"}), "Not found: One.asm, Two.inc");
}

} // namespace
} // namespace vantor
