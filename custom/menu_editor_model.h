// What the menu editor holds while the user rearranges one user menu: the lines (an
// anchor line, then the stored items in order), the pending action, the chosen line, the
// id counter and the in-use shortcut table. Plain data; custom/menu_editor_win.cpp is the
// dialog that shows it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "custom/user_menu_items.h"

namespace vantor {

// The pending action, named after the button that starts it.
enum class EditAction : int {
    None = 0,
    AddItem = 303,
    EditItem = 304,
    Delete = 305,
    Separator = 306,
    AddSubmenu = 307,
    EditHeader = 315,
};

enum class LineKind { Anchor, Item, Submenu, Separator, Other };

struct EditorLine {
    int id = 0;       // the command id the line was loaded or added with
    std::string item; // the item string (the storage line without "Menu " and the id)
};

// The fields of one line as the edit action shows them.
struct LineFields {
    std::string name;        // the text before the tab
    std::string accelerator; // the key name after the tab, empty for none
    std::string commandLine;
    std::string function;   // add-in DLL items only
    std::string parameters; // add-in DLL items only
    bool grayed = false;
    bool program = false; // an Addins item that starts a program: no function or parameters
};

// What the dialog read from its controls when Update was pressed.
struct ItemForm {
    std::string name;
    std::string commandLine;
    std::string function;
    std::string parameters;
    std::string accelerator; // the chosen key name; empty for "(None)"
    int state = -1;          // 0 ENABLED, 1 GRAYED, -1 no selection
    bool submenuChecked = false;
};

enum class EditResult {
    Nothing,    // nothing to do, lists unchanged
    Done,       // the lines changed: save and show them
    NoSelection, // "No item was selected."
    Missing,    // "Missing entries!"
    TooLong,    // the item would not fit in the stored value: refused
    Full,       // the menu already holds as many items as it has ids
};

// How far starting an action went, so the dialog knows which form to show.
enum class BeginStep {
    Skip,        // nothing to do (304 without a chosen line)
    NoSelection, // "No item was selected."
    Reset,       // the empty form only (anchor, separator, or 303)
    Header,      // the submenu form: 307, or 304 on a header (then the name field gets the title)
    Item,        // 304 on an item: the fields are filled
};

// The code a shortcut choice carries: modifier byte in the upper 16 bits, key in the lower.
std::uint32_t AcceleratorCode(const std::string &name);
// The Alt+letter codes that open the menus with these titles ("&File" gives Alt+F): a user
// shortcut on one of them would shadow that menu.
std::vector<std::uint32_t> MnemonicCodes(const std::vector<std::string> &titles);

// How a stored item shows in the editor's list.
std::string EditorDisplayText(const std::string &item);

class MenuEditorModel {
public:
    // inUse is the accelerator work buffer: choices are checked against it and the
    // editor keeps it current while it runs.
    explicit MenuEditorModel(std::vector<AccelEntry> *inUse) : inUse_(inUse) {}

    // menu 1-4; menuCount is "Menu Cnt" (0 when missing); items are the values read, in id order.
    void Load(int menu, const std::string &anchor, const std::vector<StoredItem> &items, int menuCount);
    void Clear(); // no menu chosen

    int menu() const { return menu_; }
    int counter() const { return counter_; }
    EditAction action() const { return action_; }
    int chosen() const { return chosen_; }
    bool refused() const { return refused_; }
    bool inSubmenu() const { return inSubmenu_; }
    bool program() const { return program_; }
    const std::vector<EditorLine> &lines() const { return lines_; }
    std::size_t Count() const { return lines_.size(); }

    LineKind KindOf(std::size_t index) const;
    bool EndsInSubmenuMark(std::size_t index) const;
    bool Grayed(std::size_t index) const;
    std::string DisplayText(std::size_t index) const;
    std::string StorageLine(std::size_t index) const; // "Menu " + id + item
    LineFields FieldsOf(std::size_t index) const;

    // Choosing a line; any index outside the lines chooses none.
    void Choose(int index);
    // Starts an action (303, 304, 307). For 304 on a header the action becomes 315.
    // Fills the fields to show for 304 on an item, and remembers the item's shortcut.
    BeginStep Begin(EditAction action, LineFields *fields);
    // A shortcut chosen in the combo; false (and the refusal flag set) when it is taken.
    bool ChooseAccelerator(const std::string &name);
    void ClearRefusal() { refused_ = false; }
    // The name of the shortcut the edited item had ("(None)"'s place: empty), which the
    // combo goes back to after a refusal; a refused choice keeps it at Update.
    std::string OldAcceleratorName() const;
    // Codes that are refused although no item holds them: the menu bar's Alt+letter keys.
    void ReserveCodes(std::vector<std::uint32_t> codes) { reserved_ = std::move(codes); }

    EditResult Update(const ItemForm &form);
    EditResult AddSeparator(bool submenuChecked);
    // Deletes the chosen line and frees its own shortcut (not whatever the combo shows
    // now, which may be a refused key that another item holds).
    EditResult Delete();
    bool MoveUp();
    bool MoveDown();

    // The strings to store from base + 1 on: every item (not separators or headers) has a state.
    std::vector<std::string> ItemsToStore() const;

private:
    EditResult InsertLine(std::string item, LineKind kind, bool submenuChecked, const std::string &accelerator);
    bool InUse(std::uint32_t code) const;
    void Retire(std::uint32_t code);
    void Use(std::uint32_t code, int command);
    void Swap(std::size_t a, std::size_t b);

    std::vector<AccelEntry> *inUse_;
    std::vector<std::uint32_t> reserved_;
    std::vector<EditorLine> lines_;
    int menu_ = 0;
    int counter_ = 0;
    EditAction action_ = EditAction::None;
    int chosen_ = -1;
    std::uint32_t oldAccelerator_ = 0;
    bool refused_ = false;
    bool inSubmenu_ = false;
    bool program_ = false;
};

} // namespace vantor
