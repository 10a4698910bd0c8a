// The open documents kept across runs: per project in its pointer file's "Session" section,
// and for documents of no project as one settings value.
#pragma once
#include <string>
#include <vector>

namespace vantor {

struct SessionBookmark {
    int number; // 1 to 10
    int line;
};

struct SessionDocument {
    std::string path;
    int caretLine = 0;
    int caretColumn = 0;
    int firstLine = 0;
    bool split = false; // the view split in two panes
    std::vector<SessionBookmark> bookmarks;
};

struct Session {
    std::vector<SessionDocument> documents;
    int current = -1; // index of the tab that was current, -1 when it is elsewhere
};
bool operator==(const SessionDocument& a, const SessionDocument& b);

// One document as one line: "path|caret line|caret column|first line|split|n:line,n:line".
// "|" cannot occur in a Windows path, so the path needs no quoting.
std::string EncodeSessionDocument(const SessionDocument& d);
bool DecodeSessionDocument(const std::string& text, SessionDocument& d);

inline constexpr char kSessionSection[] = "Session";
// Replaces the section's entries in a pointer file's text (the header and every other
// section stay as they are).
void WriteSessionSection(std::string& pointerText, const Session& s);
Session ReadSessionSection(const std::string& pointerText);

// The settings value: "current" on the first line, then one document a line.
std::string EncodeLooseSession(const Session& s);
Session DecodeLooseSession(const std::string& text);

// "Not found: a.asm, b.inc" for the files a restore skipped; "" when none was.
std::string MissingFilesNote(const std::vector<std::string>& paths);

} // namespace vantor
