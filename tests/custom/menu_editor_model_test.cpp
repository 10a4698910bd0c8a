#include "custom/menu_editor_model.h"

#include <gtest/gtest.h>

using namespace vantor;

namespace {

const std::string kSundry = "C:\\V\\Addins\\Sundry\\Sundry.dll";

// Gives the texts consecutive ids from base + 1: with base 4100, two texts become 4101 and 4102.
std::vector<StoredItem> Numbered(int base, const std::vector<std::string> &texts) {
    std::vector<StoredItem> items;
    for (std::size_t i = 0; i < texts.size(); ++i)
        items.push_back({base + 1 + static_cast<int>(i), texts[i]});
    return items;
}

// A model over a few stored items, with Ctrl+N standing in for the built-in shortcuts.
struct Fixture {
    // Flags 1 | 8 mean virtual key plus Ctrl. The model is given this vector's address, so a
    // Fixture must not be copied, and tests can push the keys of loaded items after Load.
    std::vector<AccelEntry> inUse{{1 | 8, 'N', 6001}};
    MenuEditorModel model{&inUse};
    void Load(int menu, const std::vector<std::string> &items) {
        const int base = UserMenu(menu).idBase;
        // The last argument is the stored count, which is the id of the last item rather than a
        // number of items: three Tools items give 4103.
        model.Load(menu, "Anchor\tAlt+F2", Numbered(base, items), base + static_cast<int>(items.size()));
    }
    // Adds an item below the given line in the order the dialog uses. The new line ends up at
    // below + 1 and becomes the chosen one.
    EditResult Add(std::size_t below, const std::string &name, const std::string &accelerator = "",
                   bool submenu = false) {
        model.Choose(static_cast<int>(below));
        model.Begin(EditAction::AddItem, nullptr);
        // The result is ignored on purpose here: a refused key still stands in the form, as it can
        // in the dialog, and Update has to cope with it.
        if (!accelerator.empty())
            model.ChooseAccelerator(accelerator);
        ItemForm form;
        form.name = name;
        // The .exe ending makes this a program, so even in the add-ins menu it needs no function
        // or parameters.
        form.commandLine = "C:\\Tools\\" + name + ".exe";
        form.accelerator = accelerator;
        form.state = 0;
        form.submenuChecked = submenu;
        return model.Update(form);
    }
};

} // namespace

// The text before the colon is shown, a tab becomes four spaces, and a trailing "^" becomes an
// indent of six. So "In:C:\i.exe;0^" shows as six spaces and "In". Both separator spellings
// display alike.
TEST(MenuEditorModel, DisplayTextsShowKindAndLevel) {
    struct Case {
        const char *item, *shown;
    } const cases[] = {
        {"Run:C:\\run.exe;0", "Run"},
        {"Calc\tAlt+F12:C:\\calc.exe", "Calc    Alt+F12"},
        {"In:C:\\i.exe;0^", "      In"},
        {"SUBMENU: Projects", "Projects"},
        {"---- (Separator) ----", "---- (Separator) ----"},
        {"---- (Separator) ----^", "      ---- (Separator) ----"},
        {"**** Separator ****^", "      ---- (Separator) ----"},
        {"no marker at all", "no marker at all"}, // shown as stored, so saving keeps it
    };
    for (const Case &c : cases)
        EXPECT_EQ(EditorDisplayText(c.item), c.shown) << c.item;
}

TEST(MenuEditorModel, LoadingKeepsIdsAndSetsTheCounter) {
    std::vector<AccelEntry> inUse;
    MenuEditorModel model(&inUse);
    // Missing 2102: its line is absent and the counter follows the last one read.
    model.Load(kBuildMenu, "Use Dos Linker", {{2101, "A:a.exe"}, {2103, "**** Separator ****"}}, 2103);
    ASSERT_EQ(model.Count(), 3u);
    EXPECT_EQ(model.KindOf(0), LineKind::Anchor);
    // A storage line is "Menu ", the id and the item text run together, with nothing between id
    // and text.
    EXPECT_EQ(model.StorageLine(1), "Menu 2101A:a.exe");
    // The asterisk spelling is turned into the dashed one on loading.
    EXPECT_EQ(model.StorageLine(2), "Menu 2103---- (Separator) ----");
    // One more than 2103, the last id read; the gap at 2102 is not reused.
    EXPECT_EQ(model.counter(), 2104);

    model.Load(kToolsMenu, "Last", {}, 0); // no "Menu Cnt"
    EXPECT_EQ(model.Count(), 1u);
    EXPECT_EQ(model.counter(), 4101);
    // The count is the upper limit for ids. 4101 lies above 4100, so the leftover value is
    // ignored.
    model.Load(kToolsMenu, "Last", {{4101, "stale:x.exe"}}, 4100); // count at the base: no items
    EXPECT_EQ(model.Count(), 1u);
    EXPECT_EQ(model.counter(), 4101);
}

TEST(MenuEditorModel, ItemAddedBelowTheAnchorOfAFreshBuildMenuIsStoredFirst) {
    Fixture f;
    f.Load(kBuildMenu, {"---- (Separator) ----"});
    EXPECT_EQ(f.model.counter(), 2102);
    ASSERT_EQ(f.Add(0, "Run"), EditResult::Done);
    EXPECT_EQ(f.model.chosen(), 1);
    // The new line takes its id from the counter, 2102, although it stands above the separator
    // with id 2101. What decides the storing order is the position in the list, not the id.
    EXPECT_EQ(f.model.lines()[1].id, 2102);
    EXPECT_EQ(f.model.counter(), 2103);
    const std::vector<std::string> stored = f.model.ItemsToStore();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0], "Run:C:\\Tools\\Run.exe;0");
    EXPECT_EQ(stored[1], "---- (Separator) ----");
}

TEST(MenuEditorModel, ShortcutsInUseAreRefusedAndFreedByDelete) {
    Fixture f;
    f.Load(kAddinsMenu, {"SUBMENU: Sundry", "InvertCase\tAlt+I:" + kSundry + ":DllProc:41,0;0^"});
    // Flags 1 | 16 mean virtual key plus Alt. 3102 is the id of InvertCase, the second item
    // loaded.
    f.inUse.push_back({1 | 16, 'I', 3102});

    EXPECT_FALSE(f.model.ChooseAccelerator("Ctrl+N")); // built-in
    EXPECT_TRUE(f.model.refused());
    EXPECT_FALSE(f.model.ChooseAccelerator("Alt+I"));
    EXPECT_TRUE(f.model.ChooseAccelerator("(None)"));
    EXPECT_FALSE(f.model.refused());

    // A first item takes Shift+Ctrl+F5; a second one may not.
    ASSERT_EQ(f.Add(0, "First", "Shift+Ctrl+F5"), EditResult::Done);
    EXPECT_EQ(f.model.ItemsToStore()[0], "First\tShift+Ctrl+F5:C:\\Tools\\First.exe;0");
    // The update itself succeeds with a refused key. The flag tells the caller, and the item loses
    // the key but not its other fields.
    ASSERT_EQ(f.Add(1, "Second", "Shift+Ctrl+F5"), EditResult::Done);
    EXPECT_TRUE(f.model.refused());
    EXPECT_EQ(f.model.ItemsToStore()[1], "Second:C:\\Tools\\Second.exe;0"); // refused: stored without it

    // Deleting the item that had Alt+I makes Alt+I choosable again.
    f.model.Choose(4);
    LineFields fields;
    ASSERT_EQ(f.model.Begin(EditAction::EditItem, &fields), BeginStep::Item);
    EXPECT_EQ(fields.accelerator, "Alt+I");
    EXPECT_TRUE(f.model.ChooseAccelerator("Alt+I")); // its own key is no conflict
    ASSERT_EQ(f.model.Delete(), EditResult::Done);
    // Nothing is chosen after a delete, so a further action needs a new Choose.
    EXPECT_EQ(f.model.chosen(), -1);
    EXPECT_TRUE(f.model.ChooseAccelerator("Alt+I"));
    EXPECT_FALSE(f.model.ChooseAccelerator("Ctrl+N"));
}

TEST(MenuEditorModel, DeletingFreesOnlyTheDeletedItemsOwnShortcut) {
    Fixture f;
    f.Load(kToolsMenu, {"Keyed\tAlt+I:C:\\k.exe;0", "Plain:C:\\p.exe;0"});
    f.inUse.push_back({1 | 16, 'I', 4101});
    // A refused choice still shows in the combo; deleting the plain item must not free it.
    f.model.Choose(2);
    ASSERT_EQ(f.model.Begin(EditAction::EditItem, nullptr), BeginStep::Item);
    EXPECT_FALSE(f.model.ChooseAccelerator("Alt+I"));
    ASSERT_EQ(f.model.Delete(), EditResult::Done);
    EXPECT_FALSE(f.model.ChooseAccelerator("Alt+I"));
    f.model.Choose(1);
    ASSERT_EQ(f.model.Delete(), EditResult::Done);
    EXPECT_TRUE(f.model.ChooseAccelerator("Alt+I"));
    EXPECT_EQ(f.model.Count(), 1u);
}

TEST(MenuEditorModel, ChangingAShortcutFreesTheOldOne) {
    Fixture f;
    f.Load(kToolsMenu, {"Calc\tAlt+F12:C:\\calc.exe;0"});
    // 123 is the virtual key code of F12, so this entry is Calc's Alt+F12.
    f.inUse.push_back({1 | 16, 123, 4101});
    f.model.Choose(1);
    LineFields fields;
    ASSERT_EQ(f.model.Begin(EditAction::EditItem, &fields), BeginStep::Item);
    ASSERT_TRUE(f.model.ChooseAccelerator("F9"));
    ItemForm form{fields.name, fields.commandLine, "", "", "F9", 0, false};
    ASSERT_EQ(f.model.Update(form), EditResult::Done);
    EXPECT_EQ(f.model.lines()[1].item, "Calc\tF9:C:\\calc.exe;0");
    // Editing replaces the text and keeps the line's id.
    EXPECT_EQ(f.model.lines()[1].id, 4101);
    EXPECT_TRUE(f.model.ChooseAccelerator("Alt+F12"));
    // F9 is tried from a new item, because for Calc it would be its own key and therefore no
    // conflict.
    f.model.Choose(0);
    f.model.Begin(EditAction::AddItem, nullptr);
    EXPECT_FALSE(f.model.ChooseAccelerator("F9"));
}

// A refused key must not cost the edited item the shortcut it already had.
TEST(MenuEditorModel, ARefusedChoiceKeepsTheItemsOwnShortcut) {
    Fixture f;
    f.Load(kToolsMenu, {"Calc\tAlt+F12:C:\\calc.exe;0", "Other\tF9:C:\\o.exe;0"});
    f.inUse.push_back({1 | 16, 123, 4101});
    // A plain F9: the virtual key flag alone with key code 120, held by Other.
    f.inUse.push_back({1, 120, 4102});
    f.model.Choose(1);
    LineFields fields;
    ASSERT_EQ(f.model.Begin(EditAction::EditItem, &fields), BeginStep::Item);
    EXPECT_FALSE(f.model.ChooseAccelerator("F9"));
    EXPECT_EQ(f.model.OldAcceleratorName(), "Alt+F12");
    // The form still names F9, as the combo might. Update falls back to the key the item had,
    // whereas a new item with a refused key is stored without one.
    ItemForm form{fields.name, fields.commandLine, "", "", "F9", 0, false};
    ASSERT_EQ(f.model.Update(form), EditResult::Done);
    EXPECT_EQ(f.model.lines()[1].item, "Calc\tAlt+F12:C:\\calc.exe;0");
    f.model.Choose(0);
    f.model.Begin(EditAction::AddItem, nullptr);
    EXPECT_FALSE(f.model.ChooseAccelerator("Alt+F12")) << "still held by Calc";
}

TEST(MenuEditorModel, MenuBarMnemonicsAreRefused) {
    // "&&" is a literal ampersand and "None" has no mnemonic, so five texts give three codes. The
    // letter has to be upper-cased: 'p' is 112, the key code of F1, while 'P' is the code of the P
    // key.
    EXPECT_EQ(MnemonicCodes({"&File", "Book&Mark", "A&&B", "Co&py File", "None"}),
              (std::vector<std::uint32_t>{AcceleratorCode("Alt+F"), AcceleratorCode("Alt+M"),
                                          AcceleratorCode("Alt+P")}));
    Fixture f;
    f.Load(kAddinsMenu, {});
    f.model.ReserveCodes(MnemonicCodes({"&File", "&Edit"}));
    EXPECT_FALSE(f.model.ChooseAccelerator("Alt+F"));
    EXPECT_FALSE(f.model.ChooseAccelerator("Alt+E"));
    EXPECT_TRUE(f.model.ChooseAccelerator("Alt+U"));
    EXPECT_TRUE(f.model.ChooseAccelerator("Alt+F1")) << "a function key is no mnemonic";
}

// The real menu puts a "^" item under the nearest header above it.
TEST(MenuEditorModel, DeletingAHeaderMovesItsItemsToTheTopLevel) {
    Fixture f;
    f.Load(kToolsMenu, {"SUBMENU: One", "a:C:\\a.exe;0^", "SUBMENU: Two", "b:C:\\b.exe;0^",
                        "---- (Separator) ----^", "c:C:\\c.exe;0"});
    f.model.Choose(3); // "Two"
    ASSERT_EQ(f.model.Delete(), EditResult::Done);
    // The lines that belonged to Two lose their "^". If they kept it, they would slip under One,
    // now the nearest header above. The item under One keeps its mark, and c had none.
    EXPECT_EQ(f.model.ItemsToStore(),
              (std::vector<std::string>{"SUBMENU: One", "a:C:\\a.exe;0^", "b:C:\\b.exe;0", "---- (Separator) ----",
                                        "c:C:\\c.exe;0"}));
}

// Begin splits the stored string into fields and Update joins them again. The cases cover grayed
// items, submenu marks, add-in calls and a shortcut, so a part lost on either way shows up as a
// changed string.
TEST(MenuEditorModel, EditingWithoutChangesWritesBackTheSameString) {
    struct Case {
        int menu;
        std::string item;
        // True for an executable in the add-ins menu, where add-in calls are also possible. The
        // same kind of item in the build menu gives false.
        bool program;
    } const cases[] = {
        {kAddinsMenu, "NewProject:" + kSundry + ":DllProc:22,0;0^", false},
        {kAddinsMenu, "Pad:C:\\Win\\notepad.exe;1", true},
        {kAddinsMenu, "Keyed\tAlt+U:" + kSundry + ":DllProc:43,0;0^", false},
        {kBuildMenu, "Tool:C:\\t.exe;1", false},
        {kBuildMenu, "In:C:\\i.exe;0^", false},
        {kHelpMenu, "Error Codes:C:\\V\\HelpFiles\\WinErrorCodes.txt;0", false},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.Load(c.menu, {"SUBMENU: S", c.item});
        f.model.Choose(2);
        LineFields fields;
        ASSERT_EQ(f.model.Begin(EditAction::EditItem, &fields), BeginStep::Item) << c.item;
        EXPECT_EQ(fields.program, c.program) << c.item;
        // The submenu mark comes from the model and not from the fields, so Begin must have run
        // before this is built.
        ItemForm form{fields.name, fields.commandLine, fields.function, fields.parameters,
                      fields.accelerator, fields.grayed ? 1 : 0, f.model.inSubmenu()};
        ASSERT_EQ(f.model.Update(form), EditResult::Done) << c.item;
        EXPECT_EQ(f.model.lines()[2].item, c.item);
    }
}

TEST(MenuEditorModel, HeadersAreEditedAsTitles) {
    Fixture f;
    f.Load(kAddinsMenu, {"SUBMENU: Projects", "P:" + kSundry + ":DllProc:1,0;0^"});
    f.model.Choose(1);
    LineFields fields;
    // Asked to edit an item, the model sees a header line and switches the action itself, so
    // Update writes a title instead of an item.
    ASSERT_EQ(f.model.Begin(EditAction::EditItem, &fields), BeginStep::Header);
    EXPECT_EQ(f.model.action(), EditAction::EditHeader);
    EXPECT_EQ(fields.name, "Projects");
    ItemForm form;
    form.name = "Work";
    ASSERT_EQ(f.model.Update(form), EditResult::Done);
    EXPECT_EQ(f.model.lines()[1].item, "SUBMENU: Work");

    // A new header below the anchor never carries "^", even with SubMenu checked.
    f.model.Choose(0);
    ASSERT_EQ(f.model.Begin(EditAction::AddSubmenu, nullptr), BeginStep::Reset); // the anchor: empty form
    f.model.Choose(2);
    ASSERT_EQ(f.model.Begin(EditAction::AddSubmenu, nullptr), BeginStep::Header);
    form.name = "More";
    form.submenuChecked = true;
    ASSERT_EQ(f.model.Update(form), EditResult::Done);
    EXPECT_EQ(f.model.lines()[3].item, "SUBMENU: More");
}

TEST(MenuEditorModel, SubmenuMarksOfNewLines) {
    Fixture f;
    f.Load(kBuildMenu, {"A:a.exe;0", "SUBMENU: S", "B:b.exe;0^"});
    // Above a header the new line stays on the top level.
    f.model.Choose(1);
    ASSERT_EQ(f.model.AddSeparator(true), EditResult::Done);
    EXPECT_EQ(f.model.lines()[2].item, "---- (Separator) ----");
    // Below the header it goes into the submenu.
    f.model.Choose(3);
    ASSERT_EQ(f.model.AddSeparator(true), EditResult::Done);
    EXPECT_EQ(f.model.lines()[4].item, "---- (Separator) ----^");
    ASSERT_EQ(f.Add(4, "C", "", true), EditResult::Done);
    EXPECT_EQ(f.model.lines()[5].item, "C:C:\\Tools\\C.exe;0^");
    EXPECT_EQ(f.model.DisplayText(5), "      C");
    // D goes between two marked lines, C and B, yet gets no "^" because its box is unchecked. The
    // neighbours alone do not decide it.
    ASSERT_EQ(f.Add(5, "D"), EditResult::Done);
    EXPECT_EQ(f.model.lines()[6].item, "D:C:\\Tools\\D.exe;0");
}

TEST(MenuEditorModel, MovesStopAtTheAnchorAndTheEnd) {
    Fixture f;
    f.Load(kToolsMenu, {"A:a.exe;0", "B:b.exe;0^", "C:c.exe;0"});
    f.model.Choose(1);
    EXPECT_FALSE(f.model.MoveUp());
    f.model.Choose(3);
    EXPECT_FALSE(f.model.MoveDown());
    f.model.Choose(0);
    EXPECT_FALSE(f.model.MoveDown());
    // B moves from 2 to 1, back to 2 and then to 3, with the selection following it. The "^" and
    // the id travel along, giving A, C, B.
    f.model.Choose(2);
    ASSERT_TRUE(f.model.MoveUp());
    EXPECT_EQ(f.model.chosen(), 1);
    ASSERT_TRUE(f.model.MoveDown());
    ASSERT_TRUE(f.model.MoveDown());
    EXPECT_EQ(f.model.chosen(), 3);
    EXPECT_EQ(f.model.ItemsToStore(), (std::vector<std::string>{"A:a.exe;0", "C:c.exe;0", "B:b.exe;0^"}));
    EXPECT_EQ(f.model.lines()[3].id, 4102); // keeps its id as item data
}

TEST(MenuEditorModel, UpdatesAndActionsThatAreRefused) {
    // Each form is tried on a menu holding the anchor alone, so the line count afterwards tells
    // whether anything was added.
    struct Case {
        const char *what;
        int menu;
        ItemForm form;
        EditResult result;
    } const cases[] = {
        {"no name", kBuildMenu, {"", "C:\\a.exe", "", "", "", 0, false}, EditResult::Missing},
        {"no command line", kBuildMenu, {"A", "", "", "", "", 0, false}, EditResult::Missing},
        {"add-in without function", kAddinsMenu, {"A", "x.dll", "", "1,0", "", 0, false}, EditResult::Missing},
        {"add-in without parameters", kAddinsMenu, {"A", "x.dll", "F", "", "", 0, false}, EditResult::Missing},
        {"add-in program needs neither", kAddinsMenu, {"A", "C:\\a.exe", "", "", "", 0, false}, EditResult::Done},
        {"longer than a stored value", kBuildMenu, {"A", std::string(250, 'x'), "", "", "", 0, false},
         EditResult::TooLong},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.Load(c.menu, {});
        f.model.Choose(0);
        f.model.Begin(EditAction::AddItem, nullptr);
        EXPECT_EQ(f.model.Update(c.form), c.result) << c.what;
        EXPECT_EQ(f.model.Count(), c.result == EditResult::Done ? 2u : 1u) << c.what;
    }

    // From here the model has a loaded item but no chosen line. Adding and deleting report the
    // lack of a selection, while editing is skipped quietly.
    Fixture f;
    f.Load(kBuildMenu, {"A:a.exe;0"});
    EXPECT_EQ(f.model.Begin(EditAction::AddItem, nullptr), BeginStep::NoSelection);
    EXPECT_EQ(f.model.Begin(EditAction::EditItem, nullptr), BeginStep::Skip);
    EXPECT_EQ(f.model.AddSeparator(false), EditResult::NoSelection);
    EXPECT_EQ(f.model.Delete(), EditResult::NoSelection);
    f.model.Choose(0);
    EXPECT_EQ(f.model.Delete(), EditResult::Nothing); // the anchor stays
    // The anchor cannot be edited. Begin answers with a reset, and the update after it changes
    // nothing.
    EXPECT_EQ(f.model.Begin(EditAction::EditItem, nullptr), BeginStep::Reset);
    EXPECT_EQ(f.model.Update({"X", "x.exe", "", "", "", 0, false}), EditResult::Nothing);
    EXPECT_EQ(f.model.lines()[0].item, "Anchor\tAlt+F2");
}

TEST(MenuEditorModel, AMenuHoldsNoMoreItemsThanItHasIds) {
    Fixture f;
    // One place is left, so the first separator still fits and the second is refused.
    f.Load(kToolsMenu, std::vector<std::string>(kMaxUserMenuItems - 1, "---- (Separator) ----"));
    f.model.Choose(0);
    EXPECT_EQ(f.model.AddSeparator(false), EditResult::Done);
    f.model.Choose(0);
    EXPECT_EQ(f.model.AddSeparator(false), EditResult::Full);
    EXPECT_EQ(f.model.ItemsToStore().size(), static_cast<std::size_t>(kMaxUserMenuItems));
}

// A missing state is stored as ";0", placed before a trailing "^": "A:a.exe^" becomes
// "A:a.exe;0^". Separators and headers have no state and pass through unchanged.
TEST(MenuEditorModel, StoredItemsAlwaysCarryAState) {
    struct Case {
        const char *line, *stored;
    } const cases[] = {
        {"A:a.exe", "A:a.exe;0"},
        {"A:a.exe^", "A:a.exe;0^"},
        {"A:a.exe;1", "A:a.exe;1"},
        {"A:a.exe;1^", "A:a.exe;1^"},
        {"---- (Separator) ----^", "---- (Separator) ----^"},
        {"SUBMENU: S", "SUBMENU: S"},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.Load(kHelpMenu, {c.line});
        EXPECT_EQ(f.model.ItemsToStore(), std::vector<std::string>{c.stored}) << c.line;
    }
}

// The modifier flags fill the high word and the key code the low word. Shift+Ctrl+F5 has flags 1 +
// 4 + 8 = 13, so its code is 13 * 65536 + 116 = 852084. Zero stands for no shortcut.
TEST(MenuEditorModel, ShortcutCodesCarryModifiersAndKey) {
    EXPECT_EQ(AcceleratorCode("Shift+Ctrl+F5"), ((1u + 4 + 8) << 16) | 116);
    EXPECT_EQ(AcceleratorCode("Alt+I"), ((1u + 16) << 16) | 'I');
    EXPECT_EQ(AcceleratorCode("F1"), (1u << 16) | 112);
    EXPECT_EQ(AcceleratorCode("(None)"), 0u);
    EXPECT_EQ(AcceleratorCode(""), 0u);
}
