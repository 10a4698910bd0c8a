#include "host/command_states.h"

#include <gtest/gtest.h>

#include "resources/command_ids.h"

using namespace vantor;

namespace {

bool Enabled(const CommandStates& s, int id) {
    const MenuItemState* item = s.Item(id);
    EXPECT_NE(item, nullptr) << id;
    return item && item->enabled;
}

TEST(CommandStates, EditItemsFollowUndoClipboardAndSelection) {
    struct Case {
        bool canUndo, canRedo, clip;
        long sel;
        bool undo, redo, clearUndo, paste, cut;
    };
    const Case cases[] = {
        {false, false, false, 0, false, false, false, false, false},
        {true, false, false, 0, true, false, true, false, false},
        {false, true, false, 0, false, true, true, false, false},
        {true, true, true, 5, true, true, true, true, true},
        {false, false, true, -3, false, false, false, true, true}, // a backwards selection is not empty
    };
    for (const Case& c : cases) {
        CommandSnapshot snap;
        snap.canUndo = c.canUndo;
        snap.canRedo = c.canRedo;
        snap.clipboardHasText = c.clip;
        snap.selectionLength = c.sel;
        CommandStates s = ComputeCommandStates(snap);
        EXPECT_EQ(Enabled(s, IDM_EDIT_UNDO), c.undo);
        EXPECT_EQ(Enabled(s, IDM_EDIT_REDO), c.redo);
        EXPECT_EQ(Enabled(s, IDM_EDIT_CLEAR_UNDO), c.clearUndo);
        EXPECT_EQ(Enabled(s, IDM_EDIT_PASTE), c.paste);
        EXPECT_EQ(Enabled(s, IDM_EDIT_EMPTY_CLIPBOARD), c.paste);
        for (int id : {IDM_EDIT_CUT, IDM_EDIT_COPY, IDM_EDIT_DELETE, IDM_EDIT_FIND_NEXT, IDM_EDIT_FIND_PREV}) {
            EXPECT_EQ(Enabled(s, id), c.cut) << id;
            ASSERT_NE(s.Button(id), nullptr) << id;
            EXPECT_EQ(s.Button(id)->enabled, c.cut) << id;
        }
        EXPECT_EQ(s.Button(IDM_EDIT_UNDO)->enabled, c.undo);
        EXPECT_EQ(s.Button(IDM_EDIT_PASTE)->enabled, c.paste);
        EXPECT_EQ(s.Button(IDM_EDIT_CLEAR_UNDO), nullptr); // no such button
    }
}

TEST(CommandStates, SaveItemsFollowKindAndModified) {
    struct Case {
        int kind;
        bool modified;
        bool save, saveAs, saveAll, saveHex;
    };
    const Case cases[] = {
        {0, false, false, true, true, false}, {0, true, true, true, true, false},
        {1, true, true, true, true, false},   {2, false, false, false, false, false},
        {2, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        CommandSnapshot snap;
        snap.docKind = c.kind;
        snap.modified = c.modified;
        CommandStates s = ComputeCommandStates(snap);
        EXPECT_EQ(Enabled(s, IDM_FILE_SAVE), c.save) << c.kind << c.modified;
        EXPECT_EQ(Enabled(s, IDM_FILE_SAVE_AS), c.saveAs) << c.kind << c.modified;
        EXPECT_EQ(Enabled(s, IDM_FILE_SAVE_ALL), c.saveAll) << c.kind << c.modified;
        EXPECT_EQ(Enabled(s, IDM_FILE_SAVE_HEX_AS), c.saveHex) << c.kind << c.modified;
        EXPECT_EQ(s.Button(IDM_FILE_SAVE)->enabled, c.save);
        EXPECT_EQ(s.Button(IDM_FILE_SAVE_ALL)->enabled, c.saveAll);
    }
}

TEST(CommandStates, MenuTextsFollowTheirSwitches) {
    struct Case {
        int id;
        bool CommandSnapshot::*flag;
        const char* onText;
        const char* offText;
    };
    const Case cases[] = {
        {IDM_FORMAT_AUTO_INDENT, &CommandSnapshot::autoIndentOn, "&Auto Indent On      Ctrl+F1",
         "&Auto Indent Off     Ctrl+F1"},
        {IDM_OPT_LEADING_ZEROS, &CommandSnapshot::leadingZerosOn, "Line Leading &Zeros On", "Line Leading &Zeros Off"},
        {IDM_FORMAT_CONSTRAIN_CURSOR, &CommandSnapshot::constrainCursorOn, "&Constrain Cursor On",
         "&Constrain Cursor Off"},
        {IDM_VIEW_QUICK_CODE, &CommandSnapshot::quickCodeShown, "Hide &Quick Code", "Show &Quick Code"},
        {IDM_VIEW_USER_CODE, &CommandSnapshot::userCodeShown, "Hide &User Code", "Show &User Code"},
        {IDM_VIEW_PROJECT_TREE, &CommandSnapshot::projectTreeShown, "Hide &Project Tree", "Show &Project Tree"},
        {IDM_VIEW_PROPERTIES, &CommandSnapshot::propertiesShown, "Hide &Properties List", "Show &Properties List"},
        {IDM_FORMAT_COLUMN_SELECT, &CommandSnapshot::autoIndentOn, "Column &Select Off", "Column &Select Off"},
    };
    for (const Case& c : cases) {
        for (bool on : {true, false}) {
            CommandSnapshot snap;
            snap.*c.flag = on;
            CommandStates s = ComputeCommandStates(snap);
            ASSERT_NE(s.Item(c.id), nullptr) << c.id;
            EXPECT_EQ(s.Item(c.id)->text, on ? c.onText : c.offText) << c.id;
        }
    }
}

TEST(CommandStates, ChecksAndButtonImages) {
    struct Case {
        bool CommandSnapshot::*flag;
        int buttonId;
        int imageOn, imageOff;
        bool checkedWhenOn;
    };
    const Case cases[] = {
        {&CommandSnapshot::syntaxOn, IDM_TB_SYNTAX, 21, 27, true},
        {&CommandSnapshot::quickCodeShown, IDM_VIEW_QUICK_CODE, 24, 15, true},
        {&CommandSnapshot::userCodeShown, IDM_VIEW_USER_CODE, 25, 16, true},
        {&CommandSnapshot::filterOn, IDC_FILTER_ON, -1, -1, true},
        {&CommandSnapshot::filterOn, IDC_FILTER_OFF, -1, -1, false},
    };
    for (const Case& c : cases) {
        for (bool on : {true, false}) {
            CommandSnapshot snap;
            snap.*c.flag = on;
            CommandStates states = ComputeCommandStates(snap);
            const ButtonState* b = states.Button(c.buttonId);
            ASSERT_NE(b, nullptr) << c.buttonId;
            EXPECT_EQ(b->checked, on == c.checkedWhenOn) << c.buttonId;
            EXPECT_EQ(b->image, on ? c.imageOn : c.imageOff) << c.buttonId;
        }
    }
    for (bool on : {true, false}) {
        CommandSnapshot snap;
        snap.projectTreeShown = on;
        snap.closeBuildOn = on;
        snap.autoRefreshOn = !on;
        CommandStates s = ComputeCommandStates(snap);
        EXPECT_EQ(s.Button(IDM_VIEW_PROJECT_TREE)->indeterminate, !on);
        EXPECT_EQ(s.Item(IDM_BUILD_CLOSE_ON_SUCCESS)->checked, on);
        EXPECT_EQ(s.Item(IDM_VIEW_AUTO_REFRESH)->checked, !on);
    }
}

} // namespace
