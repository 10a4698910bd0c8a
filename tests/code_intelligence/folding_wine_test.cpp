// Folding in a document: a click in the fold strip folds a PROC, the View menu folds and
// unfolds all, a bookmark jump and a goto unfold what they reach, and the text, its undo
// and the saved file never change.
#include "tests/support/main_window_fixture.h"

#include "codeedit/editctl.h"
#include "codeedit/codeedit_messages.h"
#include "resources/command_ids.h"

using namespace vantor;
using namespace vantor::test;

namespace {

const char kSource[] = ".code\r\n"             // 0
                       "First PROC\r\n"        // 1
                       "    mov eax, 1\r\n"    // 2
                       "    .if eax\r\n"       // 3
                       "      inc eax\r\n"     // 4
                       "    .endif\r\n"        // 5
                       "    ret\r\n"           // 6
                       "First ENDP\r\n"        // 7
                       "Second PROC\r\n"       // 8
                       "    ret\r\n"           // 9
                       "Second ENDP\r\n"       // 10
                       "end\r\n";              // 11

class Folding : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        MoveWindow(hwnd, 0, 0, 900, 700, TRUE);
        path = Write("fold.asm", kSource);
        prompts.AnswerFile(path);
        Command(IDM_FILE_OPEN);
        edit = CurrentEdit();
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(Editor().docTitle, "fold.asm");
    }
    int State(int line) { return static_cast<int>(SendMessageA(edit, codeedit::CEM_GETFOLDSTATE, line, 0)); }
    // The pixel row a line is drawn on, counted in lines from the top of the view.
    int RowOf(int line) {
        int first = editctl::PosFromChar(edit, editctl::LineIndex(edit, 0)).y;
        int y = editctl::PosFromChar(edit, editctl::LineIndex(edit, line)).y;
        int h = editctl::PosFromChar(edit, editctl::LineIndex(edit, 1)).y - first;
        return h > 0 ? (y - first) / h : -1;
    }
    // A click in the fold strip, just left of the text, on a line's row.
    void ClickStrip(int line) {
        POINT p = editctl::PosFromChar(edit, editctl::LineIndex(edit, line));
        LPARAM at = MAKELPARAM(p.x - 6, p.y + 2);
        SendMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(edit, WM_LBUTTONUP, 0, at);
    }
    std::string path;
    HWND edit = nullptr;
};

TEST_F(Folding, StripClickFoldsAProcAndTheTextStaysTheSame) {
    EXPECT_EQ(State(1), 1);
    EXPECT_EQ(State(3), 1);
    EXPECT_EQ(State(2), 0);
    const int rowOfSecond = RowOf(8);
    ClickStrip(1);
    EXPECT_EQ(State(1), 2);
    for (int line = 2; line <= 7; ++line)
        EXPECT_EQ(State(line), 3) << line;
    EXPECT_EQ(RowOf(8), rowOfSecond - 6) << "the lines below move up";
    EXPECT_EQ(editctl::GetLineCount(edit), 13);
    EXPECT_EQ(editctl::GetLine(edit, 4), "      inc eax");
    EXPECT_FALSE(editctl::GetModify(edit));
    EXPECT_FALSE(editctl::CanUndo(edit));
    // Down from the folded line goes past its block.
    editctl::SetCaret(edit, editctl::LineIndex(edit, 1));
    SendMessageA(edit, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(editctl::CaretLine(edit), 8);
    // Saved while folded: the file has every line.
    editctl::SetCaret(edit, editctl::LineIndex(edit, 11) + 3);
    editctl::ReplaceSel(edit, "\r; end", true);
    EXPECT_EQ(State(1), 2);
    Command(IDM_FILE_SAVE);
    EXPECT_EQ(ReadFileBytes(path), std::string(kSource) + "; end\r\n");
    ClickStrip(1);
    EXPECT_EQ(State(1), 1);
    EXPECT_EQ(RowOf(8), rowOfSecond);
}

TEST_F(Folding, FoldAllThenJumpsUnfoldWhatTheyReach) {
    // Bookmark 1 inside the first PROC, then everything folded.
    editctl::SetCaret(edit, editctl::LineIndex(edit, 4));
    Command(IDM_BM_SAVE_FIRST);
    editctl::SetCaret(edit, editctl::LineIndex(edit, 11));
    Command(IDM_VIEW_FOLD_ALL);
    EXPECT_EQ(State(1), 2);
    EXPECT_EQ(State(8), 2);
    EXPECT_EQ(State(4), 3);
    EXPECT_EQ(RowOf(11), 3) << ".code, First, Second, end";
    Command(IDM_BM_RETURN_FIRST);
    EXPECT_EQ(editctl::CaretLine(edit), 4);
    EXPECT_EQ(State(1), 1) << "the bookmark's PROC is open";
    EXPECT_EQ(State(3), 1) << "and the .IF in it";
    EXPECT_EQ(State(8), 2) << "the other stays folded";
    // A caret put into a folded block from outside (goto, find, an error jump) opens it.
    editctl::SetCaret(edit, editctl::LineIndex(edit, 9));
    EXPECT_EQ(State(8), 1);
    Command(IDM_VIEW_FOLD_ALL);
    Command(IDM_VIEW_UNFOLD_ALL);
    for (int line = 0; line < 12; ++line)
        EXPECT_NE(State(line), 3) << line;
}

TEST_F(Folding, FoldsSurviveEditsThatDoNotTouchTheirFirstLine) {
    SendMessageA(edit, codeedit::CEM_TOGGLEFOLD, 8, 0);
    EXPECT_EQ(State(8), 2);
    // Two lines typed above the folded PROC: it moves down with its lines.
    editctl::SetCaret(edit, editctl::LineIndex(edit, 0));
    editctl::ReplaceSel(edit, "; one\r; two\r", true);
    EXPECT_EQ(State(10), 2);
    EXPECT_EQ(State(11), 3);
    // An edit on the first line opens it.
    editctl::SetCaret(edit, editctl::LineIndex(edit, 10) + 6);
    editctl::ReplaceSel(edit, "X", true);
    EXPECT_NE(State(10), 2);
    EXPECT_NE(State(11), 3);
}

} // namespace
