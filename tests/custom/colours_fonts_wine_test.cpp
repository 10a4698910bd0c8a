// The Format menu's font dialogs and the colour changer, driven through the real main
// window: what the dialogs are given, where the new fonts and colours go, and what is
// stored when the editor closes.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>

#include "host/edit_fonts.h"
#include "codeedit/editctl.h"
#include "custom/colour_changer_model.h"
#include "custom/colour_changer_win.h"
#include "custom/font_rules.h"
#include "custom/keyword_groups.h"
#include "text_tools/edit_commands.h"
#include "project/project_tree.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/app/editor_fixture.h"
#include "tests/support/scripted_prompter.h"

using namespace vantor;
using namespace vantor::test;

namespace {

LOGFONTA FontOf(HFONT font) {
    LOGFONTA lf = {};
    GetObjectA(font, sizeof lf, &lf);
    return lf;
}

std::string Text(HWND hwnd) {
    char buf[2048] = {};
    GetWindowTextA(hwnd, buf, sizeof buf);
    return buf;
}

// A line's text without the CR that EM_GETLINE hands over, as rich edit does.
std::string EditLine(HWND edit, int line) {
    char buf[256] = {};
    *reinterpret_cast<WORD*>(buf) = sizeof buf - 1;
    LRESULT n = SendMessageA(edit, EM_GETLINE, line, reinterpret_cast<LPARAM>(buf));
    std::string text(buf, static_cast<std::size_t>(n > 0 ? n : 0));
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}

void Choose(LOGFONTA& lf, const char* face, int height, int weight) {
    std::strcpy(lf.lfFaceName, face);
    lf.lfHeight = height;
    lf.lfWeight = weight;
}

class ColoursFontsTest : public EditorWindowTest {
protected:
    void SetUp() override {
        AppSettings() = Settings(); // the key is empty: every test starts from the defaults
        PrintFont() = DefaultPrintFont();
        EditorWindowTest::SetUp();
        Command(IDM_FILE_NEW); // two document tabs
        ASSERT_EQ(DocumentTabCount(), 2);
        for (int i = 1; i < TabCount(); ++i)
            MessageLog::Get().Watch(TabEdit(i));
    }
    void TearDown() override {
        if (HWND changer = ColourChangerWindow())
            DestroyWindow(changer);
        EditorWindowTest::TearDown();
    }

    // Closes the editor the way the user does; the settings are written then.
    void CloseEditor() {
        AppSettings().setupNeeded = false; // no registry export from a test
        SendMessageA(main_, WM_CLOSE, 0, 0);
        Pump();
    }
    std::string Stored(const char* name) {
        DWORD type = 0;
        std::string bytes;
        EXPECT_TRUE(QueryValue(name, &type, &bytes)) << name;
        EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY)) << name;
        return bytes;
    }

    HWND OpenChanger() {
        Command(IDM_FORMAT_COLORS);
        HWND changer = ColourChangerWindow();
        if (changer)
            MessageLog::Get().Watch(ColourChangerSample());
        return changer;
    }
    void Click(HWND changer, int id) {
        SendMessageA(changer, WM_COMMAND, MAKEWPARAM(id, STN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(changer, id)));
    }
    // Picks rgb in the colour dialog for swatch id (or cancels it with rgb < 0).
    void Pick(HWND changer, int id, long long rgb) {
        prompts.onColor = [rgb](CHOOSECOLORA& cc) {
            if (rgb >= 0)
                cc.rgbResult = static_cast<COLORREF>(rgb);
        };
        prompts.AnswerDialog(rgb >= 0);
        Click(changer, id);
        prompts.onColor = nullptr;
    }
    COLORREF SwatchPixel(HWND changer, int id) {
        HWND swatch = GetDlgItem(changer, id);
        UpdateWindow(swatch);
        RECT r = {};
        GetClientRect(swatch, &r);
        HDC dc = GetDC(swatch);
        COLORREF c = GetPixel(dc, r.right / 2, r.bottom / 2);
        ReleaseDC(swatch, dc);
        return c;
    }
    int KeywordMessagesTo(HWND edit) { return MessageLog::Get().Count(edit, codeedit::CEM_SETKEYWORDS); }
    bool UndoEnabled(HWND changer) { return IsWindowEnabled(GetDlgItem(changer, IDC_COLOUR_UNDO)) != FALSE; }

    ScriptedPrompter prompts;
};

TEST_F(ColoursFontsTest, EditFontReachesEveryTabReplacesTheSetAndIsStoredAtClose) {
    codeedit::FontSet before = *EditFonts();
    CHOOSEFONTA asked = {};
    LOGFONTA shown = {};
    prompts.onFont = [&](CHOOSEFONTA& cf) {
        asked = cf;
        shown = *cf.lpLogFont;
        Choose(*cf.lpLogFont, "Arial", -16, 400);
    };
    prompts.AnswerDialog(true);
    Command(IDM_FORMAT_EDIT_FONT);

    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].kind, "font");
    EXPECT_EQ(asked.hwndOwner, main_);
    const DWORD wanted = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST;
    EXPECT_EQ(asked.Flags & wanted, wanted);
    EXPECT_EQ(asked.Flags & CF_LIMITSIZE, 0u);
    EXPECT_STREQ(shown.lfFaceName, "Courier New");
    EXPECT_EQ(shown.lfHeight, -12);

    const codeedit::FontSet& now = *EditFonts();
    struct Variant {
        HFONT font;
        int weight;
        bool italic;
    } variants[] = {{now.normal, 400, false}, {now.bold, 600, false}, {now.italic, 400, true},
                    {now.boldItalic, 600, true}};
    for (const Variant& v : variants) {
        LOGFONTA lf = FontOf(v.font);
        EXPECT_STREQ(lf.lfFaceName, "Arial");
        EXPECT_EQ(lf.lfHeight, -16);
        EXPECT_EQ(lf.lfWeight, v.weight);
        EXPECT_EQ(lf.lfItalic != 0, v.italic);
    }
    EXPECT_EQ(now.lineNumbers, before.lineNumbers);
    for (HFONT old : {before.normal, before.bold, before.italic, before.boldItalic})
        EXPECT_EQ(GetObjectType(old), 0u) << "the replaced handles are deleted";
    for (int i = 1; i < TabCount(); ++i)
        EXPECT_EQ(MessageLog::Get().Count(TabEdit(i), codeedit::CEM_SETFONTS), 1) << "tab " << i;

    CloseEditor();
    std::string stored = Stored("FontEdit");
    ASSERT_EQ(stored.size(), sizeof(LOGFONTA));
    LOGFONTA lf;
    std::memcpy(&lf, stored.data(), sizeof lf);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    EXPECT_EQ(lf.lfHeight, -16);
}

TEST_F(ColoursFontsTest, CancelledFontDialogsChangeNothing) {
    codeedit::FontSet before = *EditFonts();
    HFONT treeFont = Editor().treeFont;
    for (int id = IDM_FORMAT_EDIT_FONT; id <= IDM_FORMAT_PRINT_FONT; ++id) {
        prompts.onFont = [](CHOOSEFONTA& cf) { Choose(*cf.lpLogFont, "Arial", -20, 700); };
        prompts.AnswerDialog(false);
        Command(id);
    }
    EXPECT_EQ(prompts.asked.size(), 4u);
    EXPECT_EQ(MessageLog::Get().Count(codeedit::CEM_SETFONTS), 0);
    EXPECT_EQ(std::memcmp(&before, EditFonts(), sizeof before), 0);
    EXPECT_EQ(Editor().treeFont, treeFont);
    Settings defaults;
    EXPECT_EQ(std::memcmp(&AppSettings().fontEdit, &defaults.fontEdit, sizeof defaults.fontEdit), 0);
    EXPECT_EQ(std::memcmp(&AppSettings().fontLine, &defaults.fontLine, sizeof defaults.fontLine), 0);
    EXPECT_EQ(std::memcmp(&AppSettings().fontTree, &defaults.fontTree, sizeof defaults.fontTree), 0);
    EXPECT_EQ(PrintFont().height, -10);
    EXPECT_EQ(PrintFont().weight, 600);
}

TEST_F(ColoursFontsTest, LineFontIsSlotFiveAndTreeFontGoesToTreeAndList) {
    codeedit::FontSet before = *EditFonts();
    prompts.onFont = [](CHOOSEFONTA& cf) { Choose(*cf.lpLogFont, "Arial", -10, 400); };
    prompts.AnswerDialog(true);
    Command(IDM_FORMAT_LINE_FONT);
    EXPECT_STREQ(FontOf(EditFonts()->lineNumbers).lfFaceName, "Arial");
    EXPECT_EQ(EditFonts()->normal, before.normal);
    EXPECT_EQ(GetObjectType(before.lineNumbers), 0u);
    EXPECT_STREQ(AppSettings().fontLine.faceName, "Arial");
    for (int i = 1; i < TabCount(); ++i)
        EXPECT_EQ(MessageLog::Get().Count(TabEdit(i), codeedit::CEM_SETFONTS), 1) << "tab " << i;

    prompts.onFont = [](CHOOSEFONTA& cf) { Choose(*cf.lpLogFont, "Arial", -14, 700); };
    prompts.AnswerDialog(true);
    Command(IDM_FORMAT_TREE_FONT);
    HFONT tree = Editor().treeFont;
    EXPECT_STREQ(FontOf(tree).lfFaceName, "Arial");
    EXPECT_EQ(FontOf(tree).lfHeight, -14);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(ProjectTree(), WM_GETFONT, 0, 0)), tree);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(ProjectList(), WM_GETFONT, 0, 0)), tree);

    CloseEditor();
    std::string line = Stored("FontLine"), treeImage = Stored("FontTree");
    ASSERT_EQ(line.size(), sizeof(LOGFONTA));
    ASSERT_EQ(treeImage.size(), sizeof(LOGFONTA));
    EXPECT_STREQ(reinterpret_cast<const LOGFONTA*>(line.data())->lfFaceName, "Arial");
    EXPECT_EQ(reinterpret_cast<const LOGFONTA*>(treeImage.data())->lfHeight, -14);
}

TEST_F(ColoursFontsTest, PrintFontOffersSixToThirtyTwoPointsAndIsAdjusted) {
    CHOOSEFONTA asked = {};
    LOGFONTA shown = {};
    prompts.onFont = [&](CHOOSEFONTA& cf) {
        asked = cf;
        shown = *cf.lpLogFont;
        Choose(*cf.lpLogFont, "Courier New", -12, 700); // bold, 9 points
    };
    prompts.AnswerDialog(true);
    Command(IDM_FORMAT_PRINT_FONT);
    EXPECT_NE(asked.Flags & CF_LIMITSIZE, 0u);
    EXPECT_EQ(asked.nSizeMin, 6);
    EXPECT_EQ(asked.nSizeMax, 32);
    EXPECT_STREQ(shown.lfFaceName, "Courier New");
    EXPECT_EQ(shown.lfHeight, -10);
    EXPECT_EQ(shown.lfWeight, 600);
    EXPECT_EQ(PrintFont().weight, 600);
    EXPECT_EQ(PrintFont().height, -11);
    Settings defaults;
    EXPECT_EQ(std::memcmp(&AppSettings().fontEdit, &defaults.fontEdit, sizeof defaults.fontEdit), 0);
}

// Sets kept for other zoom heights were made from the old face; zooming back after a
// font change must not bring that face back.
TEST_F(ColoursFontsTest, ZoomAfterAFontChangeKeepsTheNewFace) {
    AppSettings().fontZoomOn = 1;
    HWND edit = CurrentEdit();
    ZoomEditFont(edit, -120); // -12 -> -13, the -12 set is kept aside
    ASSERT_EQ(AppSettings().fontEdit.height, -13);
    prompts.onFont = [](CHOOSEFONTA& cf) { Choose(*cf.lpLogFont, "Arial", -13, 400); };
    prompts.AnswerDialog(true);
    Command(IDM_FORMAT_EDIT_FONT);
    ZoomEditFont(edit, 120); // back to -12
    LOGFONTA lf = FontOf(EditFonts()->normal);
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
}







TEST_F(ColoursFontsTest, ChangerOpensOnceShowsLabelsInTheSampleAndCloses) {
    HWND changer = OpenChanger();
    ASSERT_NE(changer, nullptr);
    EXPECT_EQ(Editor().modelessTool, changer);
    EXPECT_TRUE(IsWindowVisible(changer));
    EXPECT_EQ(Text(changer), "Color Changer");
    for (int i = 0; i < kSwatchCount; ++i) {
        HWND label = GetDlgItem(changer, kFirstLabel + i), swatch = GetDlgItem(changer, kFirstSwatch + i);
        ASSERT_TRUE(label && swatch) << i;
        EXPECT_EQ(Text(label), kColourLabelTexts[i]);
        EXPECT_NE(GetWindowLongA(label, GWL_STYLE) & SS_NOTIFY, 0) << i;
        EXPECT_NE(GetWindowLongA(swatch, GWL_STYLE) & WS_TABSTOP, 0) << i; // reached with Tab
    }
    EXPECT_FALSE(UndoEnabled(changer));
    HWND sample = ColourChangerSample();
    char cls[32] = {};
    GetClassNameA(sample, cls, sizeof cls);
    EXPECT_STREQ(cls, "CodeEdit44");
    EXPECT_TRUE(editctl::GetLineNums(sample));
    // Each swatch shows its entry.
    Pump();
    EXPECT_EQ(SwatchPixel(changer, 201), AppSettings().colorsMisc[0] & 0xFFFFFF);
    EXPECT_EQ(SwatchPixel(changer, 229), AppSettings().colorsSyntax[2] & 0xFFFFFF);

    Command(IDM_FORMAT_COLORS); // a second one is not made
    EXPECT_EQ(ColourChangerWindow(), changer);
    EXPECT_EQ(Editor().modelessTool, changer);

    // Labels show the sample, its highlights and selection, or a group's words.
    Click(changer, 302); // background "Selection"
    EXPECT_EQ(EditLine(sample, 0), "      title   Editor");
    DWORD start = 0, end = 0;
    SendMessageA(sample, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    LRESULT line2 = SendMessageA(sample, EM_LINEINDEX, 2, 0);
    EXPECT_EQ(static_cast<LRESULT>(start), line2);
    EXPECT_EQ(end - start, 20u);

    MessageLog::Get().Clear();
    Click(changer, 313); // "Hilight Line #2"
    Click(changer, 316); // "Error Selection"
    std::vector<std::pair<WPARAM, LPARAM>> hilites;
    for (const MessageLog::Entry& e : MessageLog::Get().entries)
        if (e.hwnd == sample && e.msg == codeedit::CEM_SETLINEHILITE)
            hilites.push_back({e.wParam, e.lParam});
    ASSERT_EQ(hilites.size(), 2u);
    EXPECT_EQ(hilites[0], std::make_pair(WPARAM(2), LPARAM(2)));
    EXPECT_EQ(hilites[1], std::make_pair(WPARAM(2), LPARAM(5)));

    Click(changer, 330); // "Group 04"
    EXPECT_EQ(Text(sample), GroupSampleText(kKeywordGroups[3]));
    EXPECT_GT(SendMessageA(sample, EM_GETLINECOUNT, 0, 0), 1);
    Click(changer, 307); // "Dialogs" only repaints
    EXPECT_EQ(Text(sample), GroupSampleText(kKeywordGroups[3]));
    EXPECT_TRUE(prompts.asked.empty()) << "labels never open the colour dialog";

    SendMessageA(changer, WM_COMMAND, MAKEWPARAM(IDC_COLOUR_CLOSE, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(changer, IDC_COLOUR_CLOSE)));
    EXPECT_FALSE(IsWindow(changer));
    EXPECT_EQ(ColourChangerWindow(), nullptr);
    EXPECT_EQ(Editor().modelessTool, nullptr);

    // Another open tool dialog keeps it shut.
    HWND other = CreateWindowA("STATIC", "tool", WS_POPUP, 0, 0, 10, 10, main_, nullptr, nullptr, nullptr);
    Editor().modelessTool = other;
    Command(IDM_FORMAT_COLORS);
    EXPECT_EQ(ColourChangerWindow(), nullptr);
    Editor().modelessTool = nullptr;
    DestroyWindow(other);
}

TEST_F(ColoursFontsTest, PicksKeepTheStyleByteAndUndoRestoresTheLastOne) {
    HWND changer = OpenChanger();
    ASSERT_NE(changer, nullptr);
    Pick(changer, 240, 0x445566); // "Group 14"
    ASSERT_EQ(AppSettings().colorsSyntax[13], 0x445566u);
    MessageLog::Get().Clear();
    Click(changer, IDC_COLOUR_UNDO);
    EXPECT_EQ(AppSettings().colorsSyntax[13], kDefaultSyntaxColors[13]);
    EXPECT_EQ(KeywordMessagesTo(CurrentEdit()), 14);
    EXPECT_EQ(Text(ColourChangerSample()), "extra02,");
    EXPECT_FALSE(UndoEnabled(changer));
    Click(changer, IDC_COLOUR_UNDO); // nothing left to undo
    EXPECT_EQ(AppSettings().colorsSyntax[13], kDefaultSyntaxColors[13]);

    AppSettings().colorsMisc[4] = 0x01020304;
    Pick(changer, 205, -1); // "Seperator": the colour dialog is cancelled
    EXPECT_EQ(AppSettings().colorsMisc[4], 0x01020304u);
    EXPECT_TRUE(UndoEnabled(changer));
    Click(changer, IDC_COLOUR_UNDO);
    EXPECT_EQ(AppSettings().colorsMisc[4], 0x01020304u);
    EXPECT_FALSE(UndoEnabled(changer));

    // "Group 02": its bold byte stays, all fourteen groups go out again.
    MessageLog::Get().Clear();
    CHOOSECOLORA asked = {};
    prompts.onColor = [&](CHOOSECOLORA& cc) {
        asked = cc;
        cc.rgbResult = 0x123456;
    };
    prompts.AnswerDialog(true);
    Click(changer, 228); // "Group 02", default 0x4000000: bold black
    EXPECT_EQ(asked.hwndOwner, main_);
    EXPECT_EQ(asked.Flags & (CC_FULLOPEN | CC_RGBINIT), static_cast<DWORD>(CC_FULLOPEN | CC_RGBINIT));
    EXPECT_EQ(asked.rgbResult, 0u);
    EXPECT_EQ(reinterpret_cast<void*>(asked.lpCustColors), reinterpret_cast<void*>(AppSettings().colorsCust.data()));

    EXPECT_EQ(AppSettings().colorsSyntax[1], 0x4123456u);
    EXPECT_EQ(KeywordMessagesTo(CurrentEdit()), 14);
    int group = 0;
    for (const MessageLog::Entry& e : MessageLog::Get().entries)
        if (e.hwnd == CurrentEdit() && e.msg == codeedit::CEM_SETKEYWORDS && ++group == 2) {
            EXPECT_EQ(e.wParam, 0x4123456u);
            EXPECT_STREQ(reinterpret_cast<const char*>(e.lParam), "invoke,call,");
        }
    for (int i = 1; i < TabCount(); ++i)
        EXPECT_EQ(MessageLog::Get().Count(TabEdit(i), codeedit::CEM_SETCOLORS), 1) << "tab " << i;
    EXPECT_EQ(MessageLog::Get().Count(ColourChangerSample(), codeedit::CEM_SETCOLORS), 1);
    EXPECT_EQ(Text(ColourChangerSample()), "invoke,call,");
    EXPECT_TRUE(UndoEnabled(changer));
    EXPECT_EQ(SwatchPixel(changer, 228), 0x123456u);

    // The changer stays usable while the colour dialog is up; closing it then drops the pick.
    prompts.onColor = [changer](CHOOSECOLORA& cc) {
        SendMessageA(changer, WM_COMMAND, MAKEWPARAM(IDC_COLOUR_CLOSE, BN_CLICKED), 0);
        cc.rgbResult = 0x777777;
    };
    prompts.AnswerDialog(true);
    Click(changer, 201);
    EXPECT_FALSE(IsWindow(changer));
    EXPECT_EQ(Editor().modelessTool, nullptr);
    EXPECT_EQ(AppSettings().colorsMisc[0], kDefaultMiscColors[0]);

    CloseEditor();
    std::string stored = Stored("Colors Syntax");
    ASSERT_EQ(stored.size(), 56u);
    EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(stored.data())[1], 0x4123456u);
}

TEST_F(ColoursFontsTest, DefaultsAndMiscPicksReachEveryPaneAndAreStored) {
    HWND changer = OpenChanger();
    ASSERT_NE(changer, nullptr);
    prompts.onColor = [](CHOOSECOLORA& cc) {
        cc.lpCustColors[0] = 0x010203; // the user edits a custom colour in the dialog
        cc.rgbResult = 0x00FF00;
    };
    prompts.AnswerDialog(true);
    Click(changer, 201);
    Pick(changer, 233, 0x0000FF);
    EXPECT_EQ(AppSettings().colorsCust[0], 0x010203u);
    ASSERT_NE(AppSettings().colorsMisc, kDefaultMiscColors);

    MessageLog::Get().Clear();
    Click(changer, IDC_COLOUR_DEFAULTS);
    EXPECT_EQ(AppSettings().colorsMisc, kDefaultMiscColors);
    EXPECT_EQ(AppSettings().colorsSyntax, kDefaultSyntaxColors);
    EXPECT_EQ(AppSettings().colorsCust, kDefaultCustomColors);
    EXPECT_EQ(Text(ColourChangerSample()), "");
    EXPECT_EQ(KeywordMessagesTo(CurrentEdit()), 14);
    EXPECT_TRUE(UndoEnabled(changer)) << "Defaults leaves the undo record";
    Pump();
    for (int id = kFirstSwatch; id <= kLastSwatch; ++id) {
        ColourSlot slot = SlotOfSwatch(id);
        COLORREF want = (slot.syntax ? kDefaultSyntaxColors[slot.index] : kDefaultMiscColors[slot.index]) & 0xFFFFFF;
        EXPECT_EQ(SwatchPixel(changer, id), want) << id;
    }

    // The colour dialog offers the default custom colours again.
    COLORREF offered[16] = {};
    prompts.onColor = [&](CHOOSECOLORA& cc) { std::memcpy(offered, cc.lpCustColors, sizeof offered); };
    prompts.AnswerDialog(false);
    Click(changer, 210);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(offered[i], kDefaultCustomColors[i]) << i;

    // Misc entries go to the tabs, the sample, the tree and its list.
    MessageLog::Get().Clear();
    Pick(changer, 226, 0xABCDEF); // "API Proc call"
    EXPECT_EQ(AppSettings().colorsMisc[25], 0xABCDEFu);
    EXPECT_EQ(AppSettings().colorsSyntax, kDefaultSyntaxColors);
    EXPECT_EQ(KeywordMessagesTo(CurrentEdit()), 0);
    EXPECT_EQ(EditLine(ColourChangerSample(), kSampleHiliteLine), "         include  Build.asm");
    EXPECT_GE(SendMessageA(ColourChangerSample(), EM_GETLINECOUNT, 0, 0), 29);

    Pick(changer, 206, 0x102030); // "Tree And List" background
    Pick(changer, 211, 0x405060); // "Tree And List" text
    EXPECT_EQ(TreeView_GetBkColor(ProjectTree()), 0x102030u);
    EXPECT_EQ(TreeView_GetTextColor(ProjectTree()), 0x405060u);
    EXPECT_EQ(ListView_GetBkColor(ProjectList()), 0x102030u);
    EXPECT_EQ(ListView_GetTextBkColor(ProjectList()), 0x102030u);
    EXPECT_EQ(ListView_GetTextColor(ProjectList()), 0x405060u);
    LOGBRUSH brush = {};
    ASSERT_TRUE(GetObjectA(Editor().listBrush, sizeof brush, &brush));
    EXPECT_EQ(brush.lbColor, 0x102030u);
    for (int i = 1; i < TabCount(); ++i)
        EXPECT_EQ(MessageLog::Get().Count(TabEdit(i), codeedit::CEM_SETCOLORS), 3) << "tab " << i;

    CloseEditor();
    std::string stored = Stored("Colors Misc");
    ASSERT_EQ(stored.size(), 112u);
    const auto* block = reinterpret_cast<const std::uint32_t*>(stored.data());
    EXPECT_EQ(block[25], 0xABCDEFu);
    EXPECT_EQ(block[5], 0x102030u);
    EXPECT_EQ(block[10], 0x405060u);
}

} // namespace
