// Document tabs in the real main window: creation, untitled numbering, switching,
// closing, the tab limit, colouring by document kind and project records.
#include "tests/app/editor_fixture.h"

#include "codeedit/codeedit_messages.h"
#include "documents/file_texts.h"
#include "resources/command_ids.h"
#include "tests/support/scripted_prompter.h"

using namespace vantor;
using namespace vantor::test;

namespace {

using Texts = std::vector<std::string>;

class Tabs : public EditorWindowTest {};

TEST_F(Tabs, StartShowsLinesAndFirstUntitledSelected) {
    EXPECT_EQ(TabTexts(), (Texts{"Lines", "(Untitled 1)"}));
    EXPECT_EQ(CurrentTab(), 1);
    EXPECT_EQ(SendMessageA(TabControl(), TCM_GETCURSEL, 0, 0), 1);
    ASSERT_NE(CurrentEdit(), nullptr);
    EXPECT_EQ(GetParent(CurrentEdit()), TabControl());
    EXPECT_EQ(GetDlgCtrlID(CurrentEdit()), kDocumentEditId);
    EXPECT_EQ(GetDlgCtrlID(TabControl()), kTabControlId);
    EXPECT_TRUE(GetWindowLongA(TabControl(), GWL_STYLE) & TCS_BOTTOM);
    EXPECT_EQ(Editor().docPath, "(Untitled 1)");
    SetTitle();
    EXPECT_EQ(Title(), "Vantor V5.0 - (Untitled 1)");
}

TEST_F(Tabs, UntitledTabsAreRenumberedAndCappedAtFour) {
    struct Step {
        int command;     // 6001 new, 6008 close the current tab, or a tab index to click first (negative)
        Texts expected;
        int current;
    };
    const Step steps[] = {
        {IDM_FILE_NEW, {"Lines", "(Untitled 1)", "(Untitled 2)"}, 2},
        {IDM_FILE_NEW, {"Lines", "(Untitled 1)", "(Untitled 2)", "(Untitled 3)"}, 3},
        {-2, {"Lines", "(Untitled 1)", "(Untitled 2)", "(Untitled 3)"}, 2},
        {IDM_FILE_CLOSE_TAB, {"Lines", "(Untitled 1)", "(Untitled 3)"}, 1},
        // 1 and 3 become 1 and 2, and a new 3 is made
        {IDM_FILE_NEW, {"Lines", "(Untitled 1)", "(Untitled 2)", "(Untitled 3)"}, 3},
        {IDM_FILE_NEW, {"Lines", "(Untitled 1)", "(Untitled 2)", "(Untitled 3)", "(Untitled 4)"}, 4},
        {-1, {"Lines", "(Untitled 1)", "(Untitled 2)", "(Untitled 3)", "(Untitled 4)"}, 1},
        // four exist: the fourth is selected instead of a fifth
        {IDM_FILE_NEW, {"Lines", "(Untitled 1)", "(Untitled 2)", "(Untitled 3)", "(Untitled 4)"}, 4},
    };
    for (const Step& s : steps) {
        if (s.command < 0)
            ClickTab(-s.command);
        else
            Command(s.command);
        EXPECT_EQ(TabTexts(), s.expected) << s.command;
        EXPECT_EQ(CurrentTab(), s.current) << s.command;
        EXPECT_EQ(SendMessageA(TabControl(), TCM_GETCURSEL, 0, 0), s.current) << s.command;
        EXPECT_EQ(Editor().docPath, TabText(s.current)) << s.command;
        EXPECT_EQ(Title(), std::string(kCaption) + TabText(s.current)) << s.command;
    }
}

TEST_F(Tabs, SwitchingShowsOnlyTheSelectedDocument) {
    int a = OpenNamed("C:\\src\\one.asm", kKindSource);
    int b = OpenNamed("C:\\src\\two.txt", kKindPlain);
    ASSERT_EQ(a, 2);
    ASSERT_EQ(b, 3);
    EXPECT_EQ(TabTexts(), (Texts{"Lines", "(Untitled 1)", "one.asm", "two.txt"}));
    for (int index : {1, 3, 2, 3, 1}) {
        ClickTab(index);
        EXPECT_EQ(CurrentTab(), index);
        EXPECT_EQ(CurrentEdit(), TabEdit(index));
        for (int i = 1; i < TabCount(); ++i)
            EXPECT_EQ(Shown(TabEdit(i)), i == index) << index << " " << i;
        EXPECT_EQ(Editor().docTitle, TabText(index));
        EXPECT_EQ(Editor().docPath, TabPath(index));
    }
    ClickTab(2);
    EXPECT_EQ(Editor().docExt, "asm");
    EXPECT_EQ(Editor().docPath, "C:\\src\\one.asm");
    EXPECT_EQ(Title(), "Vantor V5.0 - C:\\src\\one.asm");
}

TEST_F(Tabs, LinesButtonTogglesNumbersOfCurrentDocumentOnly) {
    OpenNamed("C:\\src\\one.asm", kKindSource);
    HWND other = TabEdit(1);
    MessageLog::Get().Watch(CurrentEdit());
    MessageLog::Get().Watch(other);
    ClickTab(0);
    EXPECT_EQ(MessageLog::Get().Count(CurrentEdit(), codeedit::CEM_TOGGLELINENUMS), 1);
    EXPECT_EQ(MessageLog::Get().Count(other, codeedit::CEM_TOGGLELINENUMS), 0);
    EXPECT_EQ(CurrentTab(), 2);
    EXPECT_EQ(SendMessageA(TabControl(), TCM_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(TabCount(), 3);
}

TEST_F(Tabs, TheLineMarkerOutlivesTheControlItStartedIn) {
    HWND first = CurrentEdit();
    HWND picture = GetDlgItem(first, kPictureId);
    ASSERT_NE(picture, nullptr);
    OpenNamed("C:\\src\\one.asm", kKindSource);
    ClickTab(1);
    Command(IDM_FILE_CLOSE_TAB);
    EXPECT_FALSE(IsWindow(first));
    ASSERT_TRUE(IsWindow(picture));
    EXPECT_EQ(GetParent(picture), CurrentEdit());
}

TEST_F(Tabs, ClosingTheOnlyDocumentLeavesAnEmptyUntitledOne) {
    OpenNamed("C:\\src\\one.asm", kKindSource);
    ClickTab(1);
    Command(IDM_FILE_CLOSE_TAB); // the untitled tab goes
    EXPECT_EQ(TabTexts(), (Texts{"Lines", "one.asm"}));
    HWND edit = CurrentEdit();
    SetProjectLink(edit, nullptr, true, "Pgm01");
    Command(IDM_FILE_CLOSE_TAB);
    EXPECT_EQ(TabTexts(), (Texts{"Lines", "(Untitled 1)"}));
    EXPECT_EQ(CurrentEdit(), edit); // the control stays, emptied
    EXPECT_EQ(TabPath(1), "(Untitled 1)");
    EXPECT_EQ(TabKind(1), kKindSource);
    EXPECT_EQ(Editor().docPath, "(Untitled 1)");
    EXPECT_EQ(FindProjectLink(edit), nullptr);
    Command(IDM_FILE_CLOSE_TAB);
    EXPECT_EQ(TabTexts(), (Texts{"Lines", "(Untitled 1)"}));
}

// Close All asks about each modified document from the last tab to the first.
TEST_F(Tabs, CloseAllAsksForEachModifiedDocument) {
    struct Case {
        std::vector<int> answers; // to the questions, in order
        Texts remaining;
        int questions;
        bool saveFails = false; // the folder does not exist: the user is told after the question
    };
    const Case cases[] = {
        {{IDNO, IDNO}, {"Lines", "(Untitled 1)"}, 2},
        {{IDCANCEL}, {"Lines", "(Untitled 1)", "a.asm", "b.asm"}, 1},              // the last tab keeps all open
        {{IDNO, IDCANCEL}, {"Lines", "(Untitled 1)", "a.asm"}, 2},                 // b went, a stays
        {{IDYES}, {"Lines", "(Untitled 1)", "a.asm", "b.asm"}, 1, true},           // a save that did not happen
    };
    for (const Case& c : cases) {
        Command(IDM_FILE_CLOSE_ALL);
        ASSERT_EQ(TabCount(), 2);
        OpenNamed("C:\\p\\a.asm", kKindSource);
        TypeInto(CurrentEdit(), "mov eax, 1");
        OpenNamed("C:\\p\\b.asm", kKindSource);
        TypeInto(CurrentEdit(), "ret");
        ClickTab(1);
        ScriptedPrompter prompts;
        for (int answer : c.answers)
            prompts.AnswerMessage(answer);
        Command(IDM_FILE_CLOSE_ALL);
        EXPECT_EQ(TabTexts(), c.remaining);
        ASSERT_EQ(static_cast<int>(prompts.asked.size()), c.questions + (c.saveFails ? 1 : 0));
        for (int i = 0; i < c.questions; ++i) {
            EXPECT_EQ(prompts.asked[i].text, kModifiedQuestion);
            EXPECT_EQ(prompts.asked[i].flags, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_SYSTEMMODAL));
        }
        if (c.saveFails) {
            EXPECT_EQ(prompts.asked.back().text.rfind("Could not write C:\\p\\b.asm: ", 0), 0u) << prompts.asked.back().text;
        }
        if (c.remaining.size() == 2) {
            EXPECT_EQ(GetWindowTextLengthA(CurrentEdit()), 1); // emptied to a single line end
            EXPECT_EQ(SendMessageA(CurrentEdit(), EM_GETMODIFY, 0, 0), 0);
        }
        SendMessageA(CurrentEdit(), EM_SETMODIFY, FALSE, 0);
        for (int i = 1; i < TabCount(); ++i)
            SendMessageA(TabEdit(i), EM_SETMODIFY, FALSE, 0);
    }
}

TEST_F(Tabs, TheTabLimitIsToldAndLeavesTheCurrentDocument) {
    ScriptedPrompter prompts;
    prompts.defaultButton = IDOK;
    for (int i = 2; i < kMaxTabs; ++i)
        ASSERT_EQ(OpenNamed("C:\\f\\doc" + std::to_string(i) + ".txt", kKindPlain), i);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(TabCount(), kMaxTabs);
    HWND current = CurrentEdit();
    EXPECT_EQ(OpenNamed("C:\\f\\one-too-many.txt", kKindPlain), 0);
    EXPECT_EQ(TabCount(), kMaxTabs);
    EXPECT_EQ(CurrentEdit(), current);
    EXPECT_TRUE(Shown(current));
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, kTabLimitNotice);
    EXPECT_EQ(TabText(CurrentTab()), "doc31.txt");
    // A long session: tabs come and go far beyond any fixed store of names or records.
    Command(IDM_FILE_CLOSE_ALL);
    for (int round = 0; round < 150; ++round) {
        int index = OpenNamed("C:\\p\\m" + std::to_string(round) + ".asm", kKindSource);
        ASSERT_EQ(index, 2) << round;
        SetProjectLink(CurrentEdit(), nullptr, true, "Pgm" + std::to_string(round));
        Command(IDM_FILE_CLOSE_TAB);
    }
    EXPECT_EQ(TabCount(), 2);
    EXPECT_EQ(ProjectLinkCount(), 0);
    EXPECT_EQ(prompts.asked.size(), 1u);
}

TEST_F(Tabs, ColouringFollowsTheDocumentKindWhileTheSwitchIsOn) {
    int source = OpenNamed("C:\\src\\one.asm", kKindSource);
    int text = OpenNamed("C:\\src\\notes.txt", kKindPlain);
    for (int i = 1; i < TabCount(); ++i)
        MessageLog::Get().Watch(TabEdit(i));
    struct Step {
        bool globalSwitch;
        int click;
        bool effective;
        int toggles; // CEM_TOGGLESYNTAX per control
    };
    const Step steps[] = {
        {true, source, true, 0}, {true, text, false, 1}, {true, source, true, 1},
        {true, 1, true, 0},      {true, text, false, 1},    {false, source, false, 0}, {false, text, false, 0},
    };
    Editor().syntaxEffective = true;
    for (const Step& s : steps) {
        MessageLog::Get().Clear();
        AppSettings().syntax = s.globalSwitch;
        ClickTab(s.click);
        EXPECT_EQ(Editor().syntaxEffective, s.effective) << s.click;
        for (int i = 1; i < TabCount(); ++i)
            EXPECT_EQ(MessageLog::Get().Count(TabEdit(i), codeedit::CEM_TOGGLESYNTAX), s.toggles) << s.click;
    }
}

TEST_F(Tabs, UntitledTabsAreColouredAsSource) {
    OpenNamed("C:\\src\\notes.txt", kKindPlain);
    ClickTab(2);
    ASSERT_FALSE(Editor().syntaxEffective);
    Command(IDM_FILE_NEW); // from a text document to a new untitled one
    EXPECT_TRUE(Editor().syntaxEffective);
    ClickTab(2);
    EXPECT_FALSE(Editor().syntaxEffective);
    ClickTab(1);
    EXPECT_TRUE(Editor().syntaxEffective);
}

// Reads a control's leading-zero state by toggling it twice.
static bool LeadingZeros(HWND edit) {
    bool after = SendMessageA(edit, codeedit::CEM_TOGGLELEADINGZEROS, 1, 0) != 0;
    SendMessageA(edit, codeedit::CEM_TOGGLELEADINGZEROS, 1, 0);
    return !after;
}

TEST_F(Tabs, LeadingZerosFollowTheSettingInEveryControl) {
    HMENU menu = GetMenu(main_);
    auto menuText = [&] {
        char text[64] = {};
        GetMenuStringA(menu, IDM_OPT_LEADING_ZEROS, text, sizeof text, MF_BYCOMMAND);
        return std::string(text);
    };
    ASSERT_TRUE(AppSettings().leadingOn);
    Command(IDM_FILE_NEW);
    for (int i = 1; i < TabCount(); ++i)
        EXPECT_TRUE(LeadingZeros(TabEdit(i))) << i;
    EXPECT_EQ(menuText(), "Line Leading &Zeros On");
    Command(IDM_OPT_LEADING_ZEROS);
    Command(IDM_FILE_NEW);
    for (int i = 1; i < TabCount(); ++i)
        EXPECT_FALSE(LeadingZeros(TabEdit(i))) << i;
    EXPECT_EQ(menuText(), "Line Leading &Zeros Off");
}

TEST_F(Tabs, SourceExtensions) {
    struct Case {
        const char* ext;
        bool source;
    };
    const Case cases[] = {{"asm", true}, {"ASM", true}, {"inc", true}, {"rc", true},   {"rct", true},
                          {".rc", true}, {"txt", false}, {"as", false}, {"", false},   {"def", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsSourceExtension(c.ext), c.source) << c.ext;
    EXPECT_EQ(ExtensionOfTitle("Prog.Asm"), "asm");
    EXPECT_EQ(ExtensionOfTitle("a.b.c"), "b.c");
    EXPECT_EQ(ExtensionOfTitle("README"), "");
    EXPECT_EQ(ExtensionOfTitle("x.ABCDEF"), "abcD");
}

TEST_F(Tabs, ProjectRecordsFollowTheirControls) {
    int a = OpenNamed("C:\\p\\Pgm01\\a.asm", kKindSource);
    HWND editA = TabEdit(a);
    SetProjectLink(editA, nullptr, true, "AVeryLongProjectNameOfMoreThan26Chars");
    ASSERT_NE(FindProjectLink(editA), nullptr);
    EXPECT_EQ(FindProjectLink(editA)->project, "AVeryLongProjectNameOfMoreThan26Chars");
    SetProjectLink(editA, nullptr, false, "Pgm02"); // replaced, not added
    EXPECT_EQ(ProjectLinkCount(), 1);
    ClickTab(1);
    ClickTab(a);
    EXPECT_EQ(AppSettings().projectName, "Pgm02");
}

} // namespace
