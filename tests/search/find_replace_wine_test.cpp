// Find, replace and the tab-stop conversion on the real main window and edit control.
#include "tests/support/main_window_fixture.h"

#include <richedit.h>

#include <algorithm>

#include "app/commands.h"
#include "codeedit/editctl.h"
#include "core/settings.h"
#include "app/startup.h"
#include "core/strings.h"
#include "documents/documents.h"
#include "core/edit_stream_win.h"
#include "search/find_replace.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"

namespace vantor {
// The test framework prints both sides of a failed comparison through this operator. It finds it
// by argument-dependent lookup, so it has to sit in the namespace of TextRange and not in the
// anonymous one below. The half-open notation matches the ranges themselves: [4, 7) covers
// characters 4, 5 and 6.
inline std::ostream &operator<<(std::ostream &os, const TextRange &r) {
    return os << "[" << r.start << ", " << r.end << ")";
}
} // namespace vantor

using namespace vantor;
using namespace vantor::test;

namespace {

const char kFindCaption[] = "Find And Replace";
const char kRestartTop[] = "There Are No More Matches.\r\nWould You Like To Restart From The Top?";
const char kRestartBottom[] = "There Are No More Matches.\r\nWould You Like To Restart From The Bottom?";
// Compared as a whole value, so one extra or missing flag on the question fails the test.
constexpr UINT kRestartFlags = MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL;

// Commands and button presses run to their end before the helper returns, so a test can assert on
// the text, the selection and the recorded prompts right after them. Positions count a line end as
// one character, the CR.
class FindReplace : public EditorFixture {
protected:
    HWND Edit() { return CurrentEdit(); }
    std::string Text() { return editctl::GetText(Edit()); }
    // Clearing the undo buffer and the modified flag keeps the setup out of the result: a later
    // Undo can only take back what the test did, and the flag then tells about the tested command
    // alone.
    void SetText(const char *text) {
        editctl::SetText(Edit(), text);
        editctl::EmptyUndoBuffer(Edit());
        editctl::SetModify(Edit(), false);
    }
    TextRange Sel() {
        editctl::Selection s = editctl::GetSel(Edit());
        return TextRange{s.start, s.end};
    }
    void Select(LONG start, LONG end) { editctl::SetSel(Edit(), start, end); }
    HWND FindDialog() { return Editor().findDialog; }
    // Sends the dialog the notification of a click, without touching the button itself. A check
    // box or radio button would not change state this way, hence Check and Radio.
    void Press(HWND dialog, int id) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }
    // Only sets a box. An option checked here stays on for the later presses in the same dialog.
    void Check(HWND dialog, int id) { CheckDlgButton(dialog, id, BST_CHECKED); }
    // Unchecks the buttons whose ids lie between the two given ones before it checks the wanted
    // one, so exactly one direction is set.
    void Radio(HWND dialog, int id) { CheckRadioButton(dialog, IDC_FIND_UP, IDC_FIND_DOWN, id); }
    // Opens a file of the scratch folder into its own tab, so the tab has a title.
    void OpenFile(const std::string &name, const std::string &bytes) {
        // The path has to be in place before the open call, which gets no file name of its own.
        Editor().docPath = Write(name, bytes);
        ASSERT_EQ(OpenDocument(OpenMode::Named, true), 1);
    }
    // Counts the question for either direction and passes over other messages. The list grows
    // through a test, so clear prompts.asked first to count a single pass.
    int RestartQuestions() {
        int n = 0;
        for (const Asked &a : prompts.asked)
            n += a.text == kRestartTop || a.text == kRestartBottom;
        return n;
    }
};


TEST_F(FindReplace, FindNextAndPreviousFollowTheSelection) {
    //       0         1         2
    //       0123456789012345678901234567
    SetText("mov eax, 1\rMOV EAX, 2\rmov eax");
    // The commands take their search text from the selection. Each hit becomes the new selection,
    // so the next command needs no setup: 4 leads to 15, then 26, and back to 15.
    Select(4, 7);
    Command(IDM_EDIT_FIND_NEXT);
    EXPECT_EQ(Sel(), (TextRange{15, 18})); // case is ignored
    Command(IDM_EDIT_FIND_NEXT);
    EXPECT_EQ(Sel(), (TextRange{26, 29}));
    Command(IDM_EDIT_FIND_PREV);
    EXPECT_EQ(Sel(), (TextRange{15, 18}));
    EXPECT_TRUE(prompts.asked.empty());

    // Past the last one: the question, and No leaves the selection.
    Select(26, 29);
    // The answer is queued before the command, because the question is asked and answered while
    // the command is still running.
    prompts.AnswerMessage(IDNO);
    Command(IDM_EDIT_FIND_NEXT);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, kRestartTop);
    EXPECT_EQ(prompts.asked[0].caption, kFindCaption);
    EXPECT_EQ(prompts.asked[0].flags, kRestartFlags);
    EXPECT_EQ(Sel(), (TextRange{26, 29}));
    // Yes wraps to the top.
    prompts.AnswerMessage(IDYES);
    Command(IDM_EDIT_FIND_NEXT);
    // The last match was selected, so nothing follows it. The restarted search begins at position
    // 0, passes "mov" and stops at the first "eax".
    EXPECT_EQ(Sel(), (TextRange{4, 7}));
    // Upwards the question names the bottom.
    prompts.AnswerMessage(IDYES);
    // Nothing precedes the match at 4, so this search also runs out, and Yes carries it on from
    // the end of the text to 26.
    Command(IDM_EDIT_FIND_PREV);
    EXPECT_EQ(prompts.asked.back().text, kRestartBottom);
    EXPECT_EQ(Sel(), (TextRange{26, 29}));
    EXPECT_FALSE(editctl::GetModify(Edit()));

    // Nothing selected: nothing to search for, and no question.
    const std::size_t asked = prompts.asked.size();
    Select(3, 3);
    Command(IDM_EDIT_FIND_NEXT);
    Command(IDM_EDIT_FIND_PREV);
    EXPECT_EQ(Sel(), (TextRange{3, 3}));
    EXPECT_EQ(prompts.asked.size(), asked);
}

TEST_F(FindReplace, AFoundLineIsCentredAndMarked) {
    std::string text = "target here\r";
    for (int i = 1; i < 300; ++i)
        text += i == 200 ? "the target\r" : "    nop\r";
    editctl::SetText(Edit(), text);
    // A fixed size makes the visible area large enough for the check of the middle band below.
    MoveWindow(hwnd, 0, 0, 900, 700, TRUE);
    ASSERT_EQ(editctl::GetFirstVisibleLine(Edit()), 0);
    Select(0, 6);
    Command(IDM_EDIT_FIND_NEXT);
    // The 4 skips "the " in front of the word.
    const LONG at = editctl::LineIndex(Edit(), 200) + 4;
    EXPECT_EQ(Sel(), (TextRange{at, at + 6}));
    RECT client = {};
    GetClientRect(Edit(), &client);
    // In a very low window the band between 3/10 and 7/10 would say little about centring. At a
    // height of 600 it runs from 180 to 420.
    ASSERT_GT(client.bottom, 200);
    const LONG y = editctl::PosFromChar(Edit(), at).y;
    EXPECT_GT(y, client.bottom * 3 / 10) << "the found line sits in the middle";
    EXPECT_LT(y, client.bottom * 7 / 10) << "the found line sits in the middle";
    EXPECT_EQ(GetParent(LineMarker()), Edit());
    RECT m = {};
    // The rectangle is in screen coordinates, so only its width is used.
    GetWindowRect(LineMarker(), &m);
    EXPECT_EQ(m.right - m.left, 9);
}

TEST_F(FindReplace, FindDialogTakesTheSelectionAndSearchesWithItsOptions) {
    //       0         1         2
    //       012345678901234567890123
    SetText("Eax xeax eax EAX_1 EAX");
    Select(9, 12);
    Command(IDM_EDIT_FIND);
    HWND dialog = FindDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(dialog), "Find Text");
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_FIND_WHAT)), "eax");
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FIND_DOWN), BST_CHECKED);
    // The missing replace field tells this dialog from the Replace one.
    EXPECT_EQ(GetDlgItem(dialog, IDC_REPLACE_WITH), nullptr);

    // From the selected match, Find Next moves on.
    Press(dialog, IDC_FIND_NEXT);
    // The hit is the start of "EAX_1", which shows that both whole word and match case are off
    // when the dialog opens.
    EXPECT_EQ(Sel(), (TextRange{13, 16}));
    struct Case {
        const char *what;
        bool wholeWord, matchCase, up;
        LONG from;
        TextRange expected;
    };
    // Starting at 1 passes the "Eax" at 0. With whole words, "xeax" fails at 5 and "EAX_1" at 13,
    // since the underscore counts as part of the word. That leaves 9 without case and 19 with it.
    // Upwards from 19, the search rejects 13 for the same reason and ends at 9.
    const Case cases[] = {
        {"eax", false, false, false, 1, {5, 8}},
        {"eax", true, false, false, 1, {9, 12}},
        {"EAX", false, true, false, 1, {13, 16}},
        {"EAX", true, true, false, 1, {19, 22}},
        {"eax", true, false, true, 19, {9, 12}},
    };
    for (const Case &c : cases) {
        // The dialog stays open for the whole table, so each control is set in both directions.
        // Otherwise a row would inherit the options of the row before.
        SetDlgItemTextA(dialog, IDC_FIND_WHAT, c.what);
        CheckDlgButton(dialog, IDC_FIND_WHOLE_WORD, c.wholeWord ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dialog, IDC_FIND_MATCH_CASE, c.matchCase ? BST_CHECKED : BST_UNCHECKED);
        Radio(dialog, c.up ? IDC_FIND_UP : IDC_FIND_DOWN);
        Select(c.from, c.from);
        Press(dialog, IDC_FIND_NEXT);
        EXPECT_EQ(Sel(), c.expected) << c.what << c.wholeWord << c.matchCase << c.up;
    }
    EXPECT_TRUE(prompts.asked.empty());

    // Cancel closes it and forgets it.
    Press(dialog, IDCANCEL);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(FindDialog(), nullptr);
}

TEST_F(FindReplace, TheMessageLoopGivesTheDialogItsKeys) {
    SetText("one two one");
    Select(0, 3);
    Command(IDM_EDIT_FIND);
    HWND dialog = FindDialog();
    ASSERT_NE(dialog, nullptr);
    HWND what = GetDlgItem(dialog, IDC_FIND_WHAT);
    // Enter presses the default button "Find Next".
    MSG enter{};
    // The message names the edit field, as a real key press would, and not the dialog. The
    // function has to recognise a child of the dialog by itself.
    enter.hwnd = what;
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    // True means the key has been used up and must not be dispatched again.
    EXPECT_TRUE(PreTranslateEditorMessage(enter));
    EXPECT_EQ(Sel(), (TextRange{8, 11}));
    // Escape is Cancel.
    MSG escape = enter;
    escape.wParam = VK_ESCAPE;
    EXPECT_TRUE(PreTranslateEditorMessage(escape));
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(FindDialog(), nullptr);
}

TEST_F(FindReplace, ANewFindCommandReplacesTheOpenDialog) {
    SetText("alpha beta");
    Select(0, 5);
    Command(IDM_EDIT_FIND);
    HWND first = FindDialog();
    // The selection changes while the first dialog is open, so "beta" in the second one proves
    // that the field is filled anew.
    Select(6, 10);
    Command(IDM_EDIT_REPLACE);
    HWND second = FindDialog();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(WindowText(second), "Replace Text");
    EXPECT_EQ(WindowText(GetDlgItem(second, IDC_FIND_WHAT)), "beta");
    // An empty selection keeps the last search text.
    Select(2, 2);
    Command(IDM_EDIT_FIND);
    EXPECT_EQ(WindowText(GetDlgItem(FindDialog(), IDC_FIND_WHAT)), "beta");
    // The fields hold 100 characters, and a longer selection is cut to them.
    editctl::SetText(Edit(), std::string(150, 'x'));
    editctl::SelectAll(Edit());
    Command(IDM_EDIT_REPLACE);
    EXPECT_EQ(WindowText(GetDlgItem(FindDialog(), IDC_FIND_WHAT)), std::string(100, 'x'));
    EXPECT_EQ(SendDlgItemMessageA(FindDialog(), IDC_FIND_WHAT, EM_GETLIMITTEXT, 0, 0), 100);
    EXPECT_EQ(SendDlgItemMessageA(FindDialog(), IDC_REPLACE_WITH, EM_GETLIMITTEXT, 0, 0), 100);
}

TEST_F(FindReplace, ReplaceAndReplaceAll) {
    SetText("x foo y foo z foo");
    Select(0, 0);
    Command(IDM_EDIT_REPLACE);
    HWND dialog = FindDialog();
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextA(dialog, IDC_FIND_WHAT, "foo");
    SetDlgItemTextA(dialog, IDC_REPLACE_WITH, "quux");
    // Nothing selected yet: Replace inserts nothing and finds the first match.
    Press(dialog, IDC_REPLACE_ONE);
    EXPECT_EQ(Text(), "x foo y foo z foo");
    EXPECT_EQ(Sel(), (TextRange{2, 5}));
    // Now it replaces that match, selects the inserted text... then the next match.
    Press(dialog, IDC_REPLACE_ONE);
    EXPECT_EQ(Text(), "x quux y foo z foo");
    // "x quux y " is 9 characters long, one more than before the replacement, so the next match
    // has moved from 8 to 9.
    EXPECT_EQ(Sel(), (TextRange{9, 12}));
    EXPECT_TRUE(editctl::GetModify(Edit()));
    // Each replacement is its own undo step.
    editctl::Undo(Edit());
    EXPECT_EQ(Text(), "x foo y foo z foo");

    // Replace All with three matches, and No at the end.
    SetText("x foo y foo z foo");
    Select(0, 0);
    // Starting from an empty list makes the count and the last entry below belong to this pass
    // alone.
    prompts.asked.clear();
    prompts.AnswerMessage(IDNO);
    Press(dialog, IDC_REPLACE_ALL);
    EXPECT_EQ(Text(), "x quux y quux z quux");
    EXPECT_EQ(RestartQuestions(), 1);
    EXPECT_EQ(prompts.asked.back().text, kRestartTop);
    EXPECT_EQ(Sel(), (TextRange{16, 20})) << "the last replacement";
    EXPECT_EQ(StatusText(0), "Replaced: 3");
    // All of them are one undo step.
    editctl::Undo(Edit());
    EXPECT_EQ(Text(), "x foo y foo z foo");

    // Upwards, with a replacement longer than the text searched for: nothing is skipped.
    SetText("ab ab ab");
    // An upward search starts at the caret, so it has to stand at the end to reach all three
    // matches, at 6, 3 and 0.
    Select(8, 8);
    SetDlgItemTextA(dialog, IDC_FIND_WHAT, "ab");
    SetDlgItemTextA(dialog, IDC_REPLACE_WITH, "xyzxyz");
    Radio(dialog, IDC_FIND_UP);
    prompts.asked.clear();
    prompts.AnswerMessage(IDNO);
    Press(dialog, IDC_REPLACE_ALL);
    EXPECT_EQ(Text(), "xyzxyz xyzxyz xyzxyz");
    ASSERT_EQ(RestartQuestions(), 1);
    EXPECT_EQ(prompts.asked.back().text, kRestartBottom);

    // Adjacent matches, whole words and case.
    SetText("foofoo Foo foo");
    // With case, "foo" matches at 0, 3 and 11 but not at 7. With whole words added below, only 11
    // remains, because the match case box is still checked.
    Select(0, 0);
    SetDlgItemTextA(dialog, IDC_FIND_WHAT, "foo");
    SetDlgItemTextA(dialog, IDC_REPLACE_WITH, "ab");
    Radio(dialog, IDC_FIND_DOWN);
    Check(dialog, IDC_FIND_MATCH_CASE);
    prompts.AnswerMessage(IDNO);
    Press(dialog, IDC_REPLACE_ALL);
    EXPECT_EQ(Text(), "abab Foo ab");
    SetText("foofoo Foo foo");
    Select(0, 0);
    Check(dialog, IDC_FIND_WHOLE_WORD);
    prompts.AnswerMessage(IDNO);
    Press(dialog, IDC_REPLACE_ALL);
    EXPECT_EQ(Text(), "foofoo Foo ab");
}

TEST_F(FindReplace, TabStopsBecomeSpacesInOneUndoStep) {
    AppSettings().tabWidth = 3;
    // Settings are shared state, so the old colour is kept and put back as soon as the dialog is
    // open, before an assertion can end the test early.
    const std::uint32_t dialogColour = AppSettings().colorsMisc[6];
    AppSettings().colorsMisc[6] = 0x02000000 | 0xFFFFEB; // the high byte holds style bits
    OpenFile("tabs.asm", "\tx\r\nab\tx\r\nabc\tx\r\na\tb\tc\r\n");
    // The file has CR LF line ends, and the control holds a single CR for each.
    EXPECT_EQ(Text(), "\tx\rab\tx\rabc\tx\ra\tb\tc\r");
    Command(IDM_FORMAT_TABS_TO_SPACES);
    HWND dialog = Editor().modelessTool;
    AppSettings().colorsMisc[6] = dialogColour;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(dialog), "Convert Tab Stops To Spaces");
    {
        HDC dc = GetDC(dialog);
        // Asks for the background the way the system does, with the device context and the dialog
        // as parameters. The brush that comes back is only inspected here, not deleted.
        auto brush = reinterpret_cast<HBRUSH>(SendMessageA(dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc),
                                                           reinterpret_cast<LPARAM>(dialog)));
        // Released before the assertion below, which could leave the test early.
        ReleaseDC(dialog, dc);
        LOGBRUSH paint = {};
        ASSERT_TRUE(brush && GetObjectA(brush, sizeof paint, &paint));
        EXPECT_EQ(paint.lbColor, 0xFFFFEBu) << "the background is the colour alone";
    }
    // A second tool command while it is open does nothing.
    Command(IDM_FORMAT_TABS_TO_SPACES);
    EXPECT_EQ(Editor().modelessTool, dialog);

    Press(dialog, IDC_TABS_CONVERT);
    // Each tab fills up to the next multiple of 3. At column 0 it gives 3 spaces, after "ab" 1,
    // after "abc" 3, and after "a" and again after "b" 2 each. That makes 5 tabs in all.
    EXPECT_EQ(Text(), "   x\rab x\rabc   x\ra  b  c\r");
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_TABS_COUNT)), "5");
    EXPECT_EQ(Sel(), (TextRange{0, 0}));
    {
        const std::string text = Text(); // each CR is saved as CR LF
        // The converted text has 26 characters, 4 of them CR, which makes 30 bytes.
        EXPECT_EQ(StatusText(0), "File size: = " + std::to_string(text.size() + std::count(text.begin(), text.end(), '\r')));
    }
    // The conversion is one undo step.
    editctl::Undo(Edit());
    EXPECT_EQ(Text(), "\tx\rab\tx\rabc\tx\ra\tb\tc\r");
    // Brings the conversion back, so that the dialog's own undo button has something to take back.
    editctl::Redo(Edit());
    EXPECT_EQ(Text(), "   x\rab x\rabc   x\ra  b  c\r");

    // "Undo The Conversion" takes back the conversion as a whole.
    Press(dialog, IDC_TABS_UNDO);
    EXPECT_EQ(Text(), "\tx\rab\tx\rabc\tx\ra\tb\tc\r");
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_TABS_COUNT)), "0");
    // The file was unchanged before the conversion, so undoing it has to clear the modified flag
    // as well.
    EXPECT_FALSE(editctl::GetModify(Edit()));

    Press(dialog, IDC_TABS_CLOSE);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(Editor().modelessTool, nullptr);
}

TEST_F(FindReplace, UndoingAConversionKeepsUnsavedEdits) {
    AppSettings().tabWidth = 4;
    OpenFile("edits.asm", "a\tb\r\n");
    editctl::SetCaret(Edit(), 0);
    editctl::ReplaceSel(Edit(), "xy\t", true); // not saved
    Command(IDM_FORMAT_TABS_TO_SPACES);
    HWND dialog = Editor().modelessTool;
    ASSERT_NE(dialog, nullptr);
    Press(dialog, IDC_TABS_CONVERT);
    // With a width of 4, the tab after "xy" gives 2 spaces and the one after "a", at column 5,
    // gives 3.
    EXPECT_EQ(Text(), "xy  a   b\r");
    Press(dialog, IDC_TABS_UNDO);
    EXPECT_EQ(Text(), "xy\ta\tb\r");
    // Unlike in the test above, there was an unsaved edit before the conversion. Undoing must
    // bring back that state and not the saved one, or the edit could be lost without a question.
    EXPECT_TRUE(editctl::GetModify(Edit()));
    // Edited again after a conversion: the undo button leaves the text alone.
    Press(dialog, IDC_TABS_CONVERT);
    editctl::SetCaret(Edit(), 0);
    editctl::ReplaceSel(Edit(), ";", true);
    Press(dialog, IDC_TABS_UNDO);
    EXPECT_EQ(Text(), ";xy  a   b\r");
    // A document without tabs stays as it is.
    Press(dialog, IDC_TABS_CONVERT);
    EXPECT_EQ(Text(), ";xy  a   b\r");
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_TABS_COUNT)), "0");
    // Closing by the window message has to clear the stored handle just as the Close button does,
    // or no further tool could be opened.
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(Editor().modelessTool, nullptr);
}

TEST_F(FindReplace, RegularExpressionsInTheDialogs) {
    SetText("a=b\rcc=dd\r");
    Select(0, 0);
    Command(IDM_EDIT_REPLACE);
    HWND dialog = FindDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FIND_REGEX), BST_UNCHECKED);
    Check(dialog, IDC_FIND_REGEX);
    // The doubled backslashes are C++ escapes, and the field receives \w. The replacement swaps
    // the two groups, so "cc=dd" becomes "dd=cc".
    SetDlgItemTextA(dialog, IDC_FIND_WHAT, "(\\w+)=(\\w+)");
    SetDlgItemTextA(dialog, IDC_REPLACE_WITH, "$2=$1");
    prompts.AnswerMessage(IDNO);
    Press(dialog, IDC_REPLACE_ALL);
    EXPECT_EQ(Text(), "b=a\rdd=cc\r");
    editctl::Undo(Edit());
    EXPECT_EQ(Text(), "a=b\rcc=dd\r"); // one undo step

    // Find Next selects a match of the expression, whatever its length.
    Select(0, 0);
    SetDlgItemTextA(dialog, IDC_FIND_WHAT, "c+=");
    Press(dialog, IDC_FIND_NEXT);
    // The undo has restored "cc=dd" at position 4, and "c+=" takes both letters and the sign,
    // three characters.
    EXPECT_EQ(Sel(), (TextRange{4, 7}));

    // A broken expression is named, and nothing is searched.
    const std::size_t asked = prompts.asked.size();
    SetDlgItemTextA(dialog, IDC_FIND_WHAT, "[a-");
    Press(dialog, IDC_FIND_NEXT);
    ASSERT_EQ(prompts.asked.size(), asked + 1);
    // Positions count from 1. The pattern has three characters, so 4 is the place just past its
    // end, where the bracket was expected.
    EXPECT_EQ(prompts.asked.back().text, "The regular expression is not valid: missing ] at position 4");
    EXPECT_EQ(Sel(), (TextRange{4, 7}));

    // A pattern that makes backtracking matchers run for ages, on a 100 KB line: an answer at once.
    SetText(std::string(100000, 'a').c_str());
    Select(0, 0);
    SetDlgItemTextA(dialog, IDC_FIND_WHAT, "(a*)*b");
    prompts.AnswerMessage(IDNO);
    Press(dialog, IDC_FIND_NEXT);
    EXPECT_EQ(prompts.asked.back().text, kRestartTop);
    EXPECT_EQ(Sel(), (TextRange{0, 0}));
    SendMessageA(dialog, WM_CLOSE, 0, 0);
}

TEST_F(FindReplace, TabStopsOnAnUntitledDocumentOnlyTellTheUser) {
    // Checks the precondition: the title of an untitled tab starts with a parenthesis.
    ASSERT_EQ(TabText(CurrentTab()).substr(0, 1), "(");
    Command(IDM_FORMAT_TABS_TO_SPACES);
    EXPECT_EQ(Editor().modelessTool, nullptr);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, kNoProjectNotice);
    EXPECT_EQ(prompts.asked[0].caption, kCaption);
    // The constant is signed and the recorded flags are not, hence the cast. Equality also rules
    // out any button choice beyond a plain OK.
    EXPECT_EQ(prompts.asked[0].flags, static_cast<UINT>(MB_ICONINFORMATION));
}

} // namespace
