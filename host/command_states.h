// Enabled, checked and text states of menu items and toolbar buttons, computed by the
// command table's look rules from a snapshot of the editor's state. Platform-neutral;
// the Win32 side gathers the snapshot and applies the result.
#pragma once
#include <string>
#include <vector>

namespace vantor {

struct CommandSnapshot {
    bool canUndo = false;
    bool canRedo = false;
    bool clipboardHasText = false;
    long selectionLength = 0;
    bool syntaxOn = true; // effective state of the current tab
    bool filterOn = true;
    bool closeBuildOn = true;
    bool autoIndentOn = true;
    bool leadingZerosOn = true;
    bool constrainCursorOn = false;
    bool projectTreeShown = true;
    bool quickCodeShown = false;
    bool userCodeShown = true;
    bool propertiesShown = false;
    bool autoRefreshOn = true;
    int docKind = 0; // 0 plain, 1 source, 2 hex view
    bool modified = false;
    bool buildRunning = false;
    bool buildHasMessages = false; // the last build printed an error or warning to go to
};

struct MenuItemState {
    int id;
    bool enabled = true;
    bool checked = false;
    std::string text; // empty: the text stays as it is
};

struct ButtonState {
    int id;
    bool enabled = true;
    bool checked = false;
    bool indeterminate = false;
    int image = -1; // -1: the image stays as it is
};

struct CommandStates {
    std::vector<MenuItemState> items;
    std::vector<ButtonState> buttons;

    const MenuItemState* Item(int id) const;
    const ButtonState* Button(int id) const;

    // The shapes the look rules take.
    // A menu item enabled or greyed, and its toolbar button with it when there is one.
    void Enable(int id, bool enabled, bool withButton);
    // A menu item whose text follows a switch.
    void SwitchText(int id, bool on, const char* onText, const char* offText, bool checked = false);
    // A menu item checked or not.
    void Check(int id, bool checked);
    // A toolbar button's check, half-grey and picture (-1 keeps the picture).
    void SetButton(int id, bool checked, bool indeterminate = false, int image = -1);
};

// What every declared command looks like for the snapshot.
CommandStates ComputeCommandStates(const CommandSnapshot& s);

// Toggle texts whose wording follows a switch.
inline constexpr const char kAutoIndentOnText[] = "&Auto Indent On      Ctrl+F1";
inline constexpr const char kAutoIndentOffText[] = "&Auto Indent Off     Ctrl+F1";
inline constexpr const char kLeadingZerosOnText[] = "Line Leading &Zeros On";
inline constexpr const char kLeadingZerosOffText[] = "Line Leading &Zeros Off";
inline constexpr const char kConstrainOnText[] = "&Constrain Cursor On";
inline constexpr const char kConstrainOffText[] = "&Constrain Cursor Off";
inline constexpr const char kColumnSelectText[] = "Column &Select Off";
inline constexpr const char kHideQuickCodeText[] = "Hide &Quick Code";
inline constexpr const char kShowQuickCodeText[] = "Show &Quick Code";
inline constexpr const char kHideUserCodeText[] = "Hide &User Code";
inline constexpr const char kShowUserCodeText[] = "Show &User Code";
inline constexpr const char kHideProjectTreeText[] = "Hide &Project Tree";
inline constexpr const char kShowProjectTreeText[] = "Show &Project Tree";
inline constexpr const char kHidePropertiesText[] = "Hide &Properties List";
inline constexpr const char kShowPropertiesText[] = "Show &Properties List";

// Toolbar image indexes of the buttons whose picture follows a switch.
inline constexpr int kImageSyntaxOn = 21;
inline constexpr int kImageSyntaxOff = 27;
inline constexpr int kImageQuickCodeShown = 24;
inline constexpr int kImageQuickCodeHidden = 15;
inline constexpr int kImageUserCodeShown = 25;
inline constexpr int kImageUserCodeHidden = 16;

} // namespace vantor
