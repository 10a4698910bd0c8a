/*
 * Tests the logic behind choosing colours without showing a dialog. Swatch numbers lead to an
 * entry in one of two colour blocks, and the model changes that entry directly in the Settings it
 * was given while remembering one earlier value for undo. The label tests cover the captions and
 * what a click on each kind of label does. The remaining tests check the sample text and how
 * keyword lists are broken into lines.
 */
#include "custom/colour_changer_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "custom/keyword_groups.h"

using namespace vantor;

// Swatches 201 to 226 are entries 0 to 25 of the general block, and 227 to 240 are entries 0 to 13
// of the syntax block. The rows at 226 and 227 pin down the change from one to the other.
TEST(ColourSwatches, MapToTheirBlockAndEntry) {
    struct Case {
        int swatch;
        bool syntax;
        int index;
    } cases[] = {{201, false, 0}, {207, false, 6}, {216, false, 15}, {226, false, 25},
                 {227, true, 0},  {228, true, 1},  {240, true, 13}};
    for (const Case& c : cases) {
        ColourSlot slot = SlotOfSwatch(c.swatch);
        EXPECT_EQ(slot.syntax, c.syntax) << c.swatch;
        EXPECT_EQ(slot.index, c.index) << c.swatch;
    }
    EXPECT_FALSE(IsSwatch(200));
    EXPECT_FALSE(IsSwatch(241));
    EXPECT_TRUE(IsLabel(301));
    EXPECT_TRUE(IsLabel(340));
    EXPECT_FALSE(IsLabel(341));
}

TEST(ColourSwatches, LabelsNameTheEntriesInDialogOrder) {
    EXPECT_STREQ(kColourLabelTexts[0], "Edit Window");
    EXPECT_STREQ(kColourLabelTexts[6], "Dialogs");
    EXPECT_STREQ(kColourLabelTexts[7], "Editor");
    EXPECT_STREQ(kColourLabelTexts[15], "Error Selection");
    EXPECT_STREQ(kColourLabelTexts[16], "Commments");
    EXPECT_STREQ(kColourLabelTexts[25], "API Proc call");
    for (int g = 1; g <= 14; ++g) {
        char name[16];
        std::snprintf(name, sizeof name, "Group %02d", g);
        // The group names follow the 26 general labels, so group 1 is at index 26 and group 14 at
        // index 39.
        EXPECT_STREQ(kColourLabelTexts[25 + g], name);
    }
}

TEST(ColourEntries, PickedColourKeepsStyleByte) {
    // The top byte comes from the old entry and the lower three from the picked colour: 0x04 and
    // 0x123456 make 0x04123456. In the next line the top byte of the picked value is dropped.
    EXPECT_EQ(WithChosenRgb(0x4000000, 0x123456), 0x4123456u); // "Group 02" is bold
    EXPECT_EQ(WithChosenRgb(0x20000FF, 0xFFFFFFFF), 0x2FFFFFFu);
    EXPECT_EQ(WithChosenRgb(0x00ABCDEF, 0x000001), 0x000001u);
}

class ColourChanger : public ::testing::Test {
protected:
    // Must be declared before the model, which is built from it: members are initialised in the
    // order of their declaration.
    Settings s;
    ColourChangerModel model{s};

    // BeginChange has to come first, because it records the old value that ApplyChosen then
    // overwrites.
    void Pick(int swatch, std::uint32_t rgb) {
        model.BeginChange(swatch);
        model.ApplyChosen(swatch, rgb);
    }
};

TEST_F(ColourChanger, GroupTwoKeepsItsBoldByte) {
    Pick(228, 0x00336699);
    EXPECT_EQ(s.colorsSyntax[1], 0x04336699u);
    EXPECT_EQ(s.colorsMisc, kDefaultMiscColors);
}

TEST_F(ColourChanger, ApiProcCallChangesMiscEntry25Only) {
    Pick(226, 0x00010203);
    EXPECT_EQ(s.colorsMisc[25], 0x00010203u);
    MiscColors expected = kDefaultMiscColors;
    expected[25] = 0x00010203;
    EXPECT_EQ(s.colorsMisc, expected);
    EXPECT_EQ(s.colorsSyntax, kDefaultSyntaxColors);
}

TEST_F(ColourChanger, UndoRestoresTheLastChangeOnce) {
    EXPECT_FALSE(model.CanUndo());
    EXPECT_EQ(model.Undo(), 0);
    Pick(203, 0x111111);
    Pick(240, 0x222222); // "Group 14"
    EXPECT_EQ(s.colorsSyntax[13], 0x222222u);
    EXPECT_TRUE(model.CanUndo());
    // Undo returns the swatch it restored, or 0 when there is nothing to undo. Swatch 240 is
    // syntax entry 13, and 203 is general entry 2.
    EXPECT_EQ(model.Undo(), 240);
    EXPECT_EQ(s.colorsSyntax[13], kDefaultSyntaxColors[13]);
    EXPECT_FALSE(model.CanUndo());
    EXPECT_EQ(model.Undo(), 0);
    EXPECT_EQ(s.colorsMisc[2], 0x111111u); // only the last change is undone
}

TEST_F(ColourChanger, CancelledPickStillUndoesToTheSameValue) {
    s.colorsMisc[4] = 0x02123456;
    model.BeginChange(205); // the colour dialog was cancelled: nothing applied
    EXPECT_TRUE(model.CanUndo());
    // CurrentRgb leaves out the style byte 0x02, but Undo must bring back the full value including
    // it.
    EXPECT_EQ(model.CurrentRgb(205), 0x123456u);
    EXPECT_EQ(model.Undo(), 205);
    EXPECT_EQ(s.colorsMisc[4], 0x02123456u);
}

TEST_F(ColourChanger, DefaultsRestoreAllThreeBlocksAndKeepTheUndoRecord) {
    Pick(201, 0x010101);
    Pick(230, 0x020202);
    s.colorsCust[7] = 0x030303;
    model.RestoreDefaults();
    EXPECT_EQ(s.colorsMisc, kDefaultMiscColors);
    EXPECT_EQ(s.colorsSyntax, kDefaultSyntaxColors);
    EXPECT_EQ(s.colorsCust, kDefaultCustomColors);
    EXPECT_TRUE(model.CanUndo());
    // The record was made before 0x020202 was applied, so undoing swatch 230 writes the default of
    // syntax entry 3 once more.
    EXPECT_EQ(model.Undo(), 230);
    EXPECT_EQ(s.colorsSyntax[3], kDefaultSyntaxColors[3]);
}

TEST(ColourLabels, EffectsOfEachKind) {
    struct Case {
        int label;
        bool sample, redraw;
        int hilite;
        bool select;
        // For keyword groups this is the label less 326, so 327 gives 1 and 340 gives 14; other
        // labels give 0. The highlight kinds run in the same way from 311: 312 gives 1 and 316
        // gives 5.
        int group;
    } cases[] = {
        {301, true, false, 0, false, 0},  {302, true, false, 0, true, 0},  {307, false, true, 0, false, 0},
        {308, true, false, 0, false, 0},  {309, true, false, 0, true, 0},  {311, true, false, 0, false, 0},
        {312, true, false, 1, false, 0},  {315, true, false, 4, false, 0}, {316, true, false, 5, false, 0},
        {317, true, false, 0, false, 0},  {326, true, false, 0, false, 0}, {327, false, false, 0, false, 1},
        {340, false, false, 0, false, 14}, {300, false, false, 0, false, 0},
    };
    for (const Case& c : cases) {
        LabelEffect e = EffectOfLabel(c.label);
        EXPECT_EQ(e.sampleText, c.sample) << c.label;
        EXPECT_EQ(e.redrawDialog, c.redraw) << c.label;
        EXPECT_EQ(e.hiliteKind, c.hilite) << c.label;
        EXPECT_EQ(e.selectLine, c.select) << c.label;
        EXPECT_EQ(e.group, c.group) << c.label;
    }
}

TEST(ColourSample, TwentyNineLinesEndingInTwoLineEnds) {
    std::string text = kColourSampleText;
    int lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 29);
    // The distance from the last match to the end equals the length of the pattern just when the
    // text ends with it.
    EXPECT_EQ(text.size() - text.rfind("WndProc ENDP\r\n\r\n"), std::strlen("WndProc ENDP\r\n\r\n"));
    EXPECT_EQ(text.find("      title   Editor\r\n"), 0u);
    // Line 2, which highlights and the selection use.
    std::size_t line2 = text.find("\r\n", text.find("\r\n") + 2) + 2;
    // Lines are counted from 0 here, so this is the third one; the 27 characters cover its indent
    // and the text up to the file name.
    EXPECT_EQ(text.compare(line2, 27, "         include  Build.asm"), 0);
}

TEST(GroupSample, BreaksAtCommasAfterMoreThan25Characters) {
    // 26 characters, then a comma: it becomes the break; a comma after exactly 25 stays.
    std::string a26(26, 'a'), b25(25, 'b');
    // A break replaces its comma and the count starts again behind it, so the comma after "x"
    // stays. In the next line the comma at 25 is too early, and the one at 27 becomes the break.
    EXPECT_EQ(GroupSampleText(a26 + ",x,"), a26 + "\rx,");
    EXPECT_EQ(GroupSampleText(b25 + ",x,"), b25 + ",x\r");
    EXPECT_EQ(GroupSampleText(b25 + "," + a26 + ",y"), b25 + "," + a26 + "\ry");
    EXPECT_EQ(GroupSampleText("invoke,call,"), "invoke,call,");
    EXPECT_EQ(GroupSampleText(""), "");
}

TEST(GroupSample, RealGroupsStayWithinTheLimitAndKeepEveryWordInOrder) {
    for (int g = 0; g < kKeywordGroupCount; ++g) {
        std::string list = kKeywordGroups[static_cast<std::size_t>(g)];
        std::string text = GroupSampleText(list);
        ASSERT_LE(text.size(), kGroupSampleLimit) << g + 1;
        // Turning the breaks back into commas must give the start of the original list; a prefix
        // is enough because a long list may be cut.
        std::string back = text;
        for (char& c : back)
            if (c == '\r')
                c = ',';
        EXPECT_EQ(back, list.substr(0, back.size())) << g + 1;
        std::size_t lineStart = 0;
        // Runs one step past the last character so that the final line, which has no break after
        // it, is checked too.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == '\r') {
                // A line ends at its first comma past 25 characters.
                std::string line = text.substr(lineStart, i - lineStart);
                // Index 26 is the first place where a comma has more than 25 characters before it
                // and should have become a break.
                std::size_t comma = line.find(',', 26);
                EXPECT_EQ(comma, std::string::npos) << g + 1 << ": " << line;
                lineStart = i + 1;
            }
        }
    }
}

TEST(GroupSample, LongListIsCutAt1023Characters) {
    std::string list;
    while (list.size() < 3000)
        list += "abcdefgh,";
    // The cut falls inside a word: 113 words of 9 characters make 1017, and 6 more characters fill
    // the 1023.
    std::string text = GroupSampleText(list);
    ASSERT_EQ(text.size(), kGroupSampleLimit);
    for (std::size_t i = 0; i < text.size(); ++i)
        ASSERT_EQ(text[i] == '\r' ? ',' : text[i], list[i]) << i;
}
