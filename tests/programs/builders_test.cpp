/*
 * Checks the generators that turn a form of text fields into MASM source for push buttons, tab
 * controls and toolbars. A test fills in a form, calls its Make function and looks at the
 * BuildResult, which holds either the code or an error with no text. Output is compared whole or
 * by fragments, so spacing and CRLF line ends count as part of the result. The last test covers
 * the list, name and string helpers directly.
 */
#include "tools/programs/builders.h"

#include <gtest/gtest.h>

using namespace vantor::programs;

namespace {

// Ids count up from firstId, giving 1001 and 1002. In a row each button starts one width and one
// gap after the one before, so the second is at 10 + 80 + 6 = 96 with the same top.
TEST(Builders, ButtonCodeForTwoButtonsInARow) {
    ButtonForm form;
    form.name = "Btn";
    // The quotes in the second caption must come out doubled, since that is how MASM writes a
    // quote inside a quoted string.
    form.captions = "OK, Say \"Hi\"";
    form.firstId = "1001";
    form.left = "10";
    form.top = "20";
    form.width = "80";
    form.height = "24";
    form.gap = "6";
    BuildResult r = MakeButtonCode(form);
    ASSERT_TRUE(r.ok) << r.error;
    const std::string expected =
        "; ---- 2 push button(s), made by Button Builder ----\r\n"
        ".const\r\n"
        "IDC_BTN1        equ 1001\r\n"
        "IDC_BTN2        equ 1002\r\n"
        "\r\n.data\r\n"
        "szBtnClass      db \"BUTTON\",0\r\n"
        "szBtn1          db \"OK\",0\r\n"
        "szBtn2          db \"Say \"\"Hi\"\"\",0\r\n"
        "\r\n.data?\r\n"
        "hBtn1           dd ?\r\n"
        "hBtn2           dd ?\r\n"
        "\r\n.code\r\n"
        "; in the parent's WM_CREATE (hWnd: the parent)\r\n"
        "        invoke  CreateWindowEx, 0, addr szBtnClass, addr szBtn1,\r\n"
        "                WS_CHILD or WS_VISIBLE or WS_TABSTOP or BS_PUSHBUTTON,\r\n"
        "                10, 20, 80, 24, hWnd, IDC_BTN1, hInstance, NULL\r\n"
        "        mov     hBtn1, eax\r\n"
        "        invoke  CreateWindowEx, 0, addr szBtnClass, addr szBtn2,\r\n"
        "                WS_CHILD or WS_VISIBLE or WS_TABSTOP or BS_PUSHBUTTON,\r\n"
        "                96, 20, 80, 24, hWnd, IDC_BTN2, hInstance, NULL\r\n"
        "        mov     hBtn2, eax\r\n"
        "; in WM_COMMAND: LOWORD wParam is the IDC_ of the button pressed\r\n";
    EXPECT_EQ(r.text, expected);

    // In a column the offset goes to the top instead: 20 + 24 + 6 = 50, while left stays 10.
    form.vertical = true;
    r = MakeButtonCode(form);
    ASSERT_TRUE(r.ok);
    EXPECT_NE(r.text.find("                10, 50, 80, 24, hWnd, IDC_BTN2,"), std::string::npos);
}

TEST(Builders, TabCodeInsertsOneItemPerCaption) {
    TabForm form;
    form.name = "Pages";
    // The empty entry between the two commas is dropped and the blanks are trimmed, leaving three
    // captions.
    form.captions = "General,, Options ,Extra";
    form.id = "2001";
    BuildResult r = MakeTabCode(form);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NE(r.text.find("IDC_PAGES       equ 2001\r\n"), std::string::npos);
    EXPECT_NE(r.text.find("szPagesItem2    db \"Options\",0\r\n"), std::string::npos);
    EXPECT_NE(r.text.find("tciPages        TC_ITEM <>\r\n"), std::string::npos);
    // One TC_ITEM serves all the items: the mask is set once and only the text pointer changes
    // before each message. Labels count from 1, but the insert positions count from 0.
    EXPECT_NE(r.text.find("        mov     tciPages.imask, TCIF_TEXT\r\n"
                          "        mov     tciPages.pszText, offset szPagesItem1\r\n"
                          "        invoke  SendMessage, hPages, TCM_INSERTITEM, 0, addr tciPages\r\n"
                          "        mov     tciPages.pszText, offset szPagesItem2\r\n"
                          "        invoke  SendMessage, hPages, TCM_INSERTITEM, 1, addr tciPages\r\n"
                          "        mov     tciPages.pszText, offset szPagesItem3\r\n"
                          "        invoke  SendMessage, hPages, TCM_INSERTITEM, 2, addr tciPages\r\n"),
              std::string::npos)
        << r.text;
    // A fourth item would mean that the empty entry had been counted as a caption.
    EXPECT_EQ(r.text.find("Item4"), std::string::npos);
}

TEST(Builders, ToolbarCodeCountsSeparatorsButGivesThemNoId) {
    ToolbarForm form;
    form.name = "Main";
    // A "-" stands for a separator. It uses up no id, so Open gets 3002, directly after New.
    form.buttons = "New, -, Open";
    form.id = "3000";
    form.firstId = "3001";
    BuildResult r = MakeToolbarCode(form);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NE(r.text.find("IDC_MAIN        equ 3000\r\n"
                          "IDM_MAIN_NEW    equ 3001\r\n"
                          "IDM_MAIN_OPEN   equ 3002\r\n"),
              std::string::npos)
        << r.text;
    EXPECT_NE(
        r.text.find(
            "tbbMain         TBBUTTON <STD_FILENEW, IDM_MAIN_NEW, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0, 0>\r\n"
            "                TBBUTTON <0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, 0, 0, 0>\r\n"
            "                TBBUTTON <STD_FILEOPEN, IDM_MAIN_OPEN, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0, 0>\r\n"),
        std::string::npos)
        << r.text;
    // The count covers every TBBUTTON row, the separator's included; with 2 here the Open button
    // would be left out.
    EXPECT_NE(r.text.find("TB_ADDBUTTONS, 3, addr tbbMain\r\n"), std::string::npos);
}

TEST(Builders, ToolbarPicturesAreTheStandardOnesByName) {
    // The two lists run in parallel, one image for each button, and a separator has an empty
    // image. The second case shows that names are matched without regard to case.
    const struct {
        std::vector<std::string> buttons;
        std::vector<std::string> images;
    } cases[] = {
        {{"New", "Open", "Save", "-", "Cut", "Copy", "Paste"},
         {"STD_FILENEW", "STD_FILEOPEN", "STD_FILESAVE", "", "STD_CUT", "STD_COPY", "STD_PASTE"}},
        {{"print", "PREVIEW", "Redo", "Undo", "Delete", "Find", "Replace", "Help", "Properties"},
         {"STD_PRINT", "STD_PRINTPRE", "STD_REDOW", "STD_UNDO", "STD_DELETE", "STD_FIND", "STD_REPLACE", "STD_HELP",
          "STD_PROPERTIES"}},
        // Other names take the pictures that no button took by name, in order.
        {{"Cut", "Go", "Stop"}, {"STD_CUT", "STD_COPY", "STD_PASTE"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ToolbarImages(c.buttons), c.images) << c.buttons.front();
}

TEST(Builders, EveryLabelOfAUseCarriesItsName) {
    // Two uses of one builder in one program must not declare a label twice.
    ButtonForm first, second;
    // Only the name differs between the two forms of a pair, so a label that leaves the name out
    // would appear in both outputs and be caught.
    second.name = "More";
    TabForm tabs, moreTabs;
    moreTabs.name = "Pages";
    ToolbarForm bar, moreBar;
    moreBar.name = "Tools";
    const struct {
        BuildResult a, b;
    } uses[] = {{MakeButtonCode(first), MakeButtonCode(second)},
                {MakeTabCode(tabs), MakeTabCode(moreTabs)},
                {MakeToolbarCode(bar), MakeToolbarCode(moreBar)}};
    // Collects the first word of each line that begins in the first column, which gives "szBtn1"
    // for its db line. Indented instructions and continuations, comments, directives and blank
    // lines are passed over. The text must end in CRLF, because the step to the next line adds 2
    // to the position where the line end was found.
    auto labels = [](const std::string &text) {
        std::vector<std::string> found;
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find("\r\n", at);
            std::string line = text.substr(at, end - at);
            at = end + 2;
            if (!line.empty() && line[0] != ' ' && line[0] != ';' && line[0] != '.')
                found.push_back(line.substr(0, line.find(' ')));
        }
        return found;
    };
    for (const auto &u : uses) {
        ASSERT_TRUE(u.a.ok && u.b.ok);
        // Every label of one use is compared with every label of the other, since a clash need not
        // fall on the same line of both.
        for (const std::string &label : labels(u.a.text))
            for (const std::string &other : labels(u.b.text))
                EXPECT_NE(label, other) << u.a.text;
    }
}

TEST(Builders, BadFieldsAreRefusedWithAReason) {
    struct Case {
        const char *what;
        BuildResult result;
        // Only the beginning of the message, so the rest of its wording can change without
        // touching this table.
        const char *error;
    };
    // Each form below changes a single field and keeps the defaults elsewhere. The defaults are
    // accepted on their own, as the end of the test checks, so a refusal must come from the
    // changed field.
    ButtonForm badName;
    badName.name = "1st";
    ButtonForm noCaptions;
    // Nothing but blanks and a comma splits into no captions at all, which falls under the same 1
    // to 64 rule as too many.
    noCaptions.captions = " , ";
    ButtonForm badWidth;
    badWidth.width = "0";
    ButtonForm badId;
    badId.firstId = "12x";
    ButtonForm control;
    control.captions = "a\tb";
    TabForm tabLeft;
    tabLeft.left = "99999";
    ToolbarForm spaceName;
    spaceName.buttons = "Save As";
    ToolbarForm twice;
    // Names that differ only in case count as the same button, and the message quotes the first
    // spelling.
    twice.buttons = "Cut, -, cut";
    std::string many;
    // 65 captions are one over the limit; the comma at the end adds no further entry.
    for (int i = 0; i < 65; ++i)
        many += "x,";
    ButtonForm tooMany;
    tooMany.captions = many;
    const Case cases[] = {
        {"name", MakeButtonCode(badName), "The name must start with a letter"},
        {"empty list", MakeButtonCode(noCaptions), "Give from 1 to 64 captions"},
        {"width", MakeButtonCode(badWidth), "Width must be a number from 1 to 10000."},
        {"id", MakeButtonCode(badId), "First ID must be a number"},
        {"control char", MakeButtonCode(control), "Captions cannot hold control characters."},
        {"tab left", MakeTabCode(tabLeft), "Left must be a number from -10000 to 10000."},
        {"toolbar name", MakeToolbarCode(spaceName), "Button names are used in the ids"},
        {"duplicate", MakeToolbarCode(twice), "Two buttons are named \"Cut\"."},
        {"too many", MakeButtonCode(tooMany), "Give from 1 to 64 captions"},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(c.result.ok) << c.what;
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(c.result.error.rfind(c.error, 0), 0u) << c.what << ": " << c.result.error;
        EXPECT_TRUE(c.result.text.empty()) << c.what;
    }
    // The defaults of each form make code as they stand.
    EXPECT_TRUE(MakeButtonCode(ButtonForm{}).ok);
    EXPECT_TRUE(MakeTabCode(TabForm{}).ok);
    EXPECT_TRUE(MakeToolbarCode(ToolbarForm{}).ok);
}

TEST(Builders, ListsNamesAndStrings) {
    EXPECT_EQ(SplitList(" a , b,,c "), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(SplitList("").empty());
    EXPECT_TRUE(IsMasmName("hWnd_2"));
    // An underscore is accepted inside a name, as in hWnd_2, but not as its first character.
    EXPECT_FALSE(IsMasmName("_x"));
    EXPECT_FALSE(IsMasmName("a-b"));
    EXPECT_FALSE(IsMasmName(std::string(33, 'a')));
    EXPECT_EQ(MasmString("a\"b"), "\"a\"\"b\"");
}

} // namespace
