#include "codeedit/document.h"

#include <gtest/gtest.h>

#include <string>

using namespace codeedit;

// Loading in pieces of every size gives the same text, even when a CR LF is cut in two.
TEST(DocumentStream, LoadInPiecesNormalisesLineEnds) {
    struct Case {
        const char* file;
        const char* text;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", "a\rb\r"}, {"a\nb\n", "a\rb\r"},   {"a\rb\r", "a\rb\r"},   {"\r\n\r\n\n\r", "\r\r\r\r"},
        {"\n\r\n", "\r\r"},       {"x\r\r\ny", "x\r\ry"}, {"tab\there", "tab\there"}, {"", ""},
    };
    for (const Case& c : cases) {
        std::string file = c.file;
        for (std::size_t piece = 1; piece <= file.size() + 1; ++piece) {
            Document doc;
            doc.BeginLoad();
            for (std::size_t at = 0; at < file.size(); at += piece)
                doc.AppendLoad(std::string_view(file).substr(at, piece));
            doc.EndLoad();
            EXPECT_EQ(doc.GetText(), c.text) << "piece " << piece;
        }
    }
}

TEST(DocumentStream, StreamOutWritesCrLf) {
    std::string text;
    for (int i = 0; i < 40000; ++i)
        text += "line " + std::to_string(i) + "\r";
    text += "last";
    Document doc;
    doc.SetText(text);
    doc.Insert(70000, "\r"); // an edit leaves a gap inside the storage
    text.insert(70000, "\r");
    std::string expected;
    for (char c : text) {
        expected += c;
        if (c == '\r')
            expected += '\n';
    }
    std::string out;
    std::size_t pieces = 0;
    std::size_t written = doc.StreamOutCrLf([&](const char* p, std::size_t n) {
        out.append(p, n);
        ++pieces;
        return true;
    });
    EXPECT_EQ(out, expected);
    EXPECT_EQ(written, expected.size());
    EXPECT_GT(pieces, 1u);
    EXPECT_EQ(doc.GetTextCrLf(), expected);

    // The sink can stop the stream.
    std::size_t calls = 0;
    doc.StreamOutCrLf([&](const char*, std::size_t) { return ++calls < 1; });
    EXPECT_EQ(calls, 1u);
}

TEST(DocumentStream, SetTextClearsMarksAndHistory) {
    Document doc;
    doc.SetText("a\rb");
    doc.Insert(0, "x");
    doc.GetMarkers().SetBookmark(1, 4);
    doc.GetMarkers().SetHighlight(0, 5);
    doc.SetText("new\r\ntext");
    EXPECT_EQ(doc.GetText(), "new\rtext");
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetMarkers().BookmarkLine(4), -1);
    EXPECT_EQ(doc.GetMarkers().HighlightAt(0), 0);
}
