// The control builder's model: a dialog surface with controls placed on it, in dialog
// units, and the resource-script and assembler text made from it.
#pragma once
#include <string>
#include <vector>

namespace vantor::ctrlforge {

enum class ControlKind { Button, Edit, Static, CheckBox, RadioButton, GroupBox, ListBox, ComboBox };
inline constexpr int kControlKinds = 8;

struct DesignControl {
    ControlKind kind = ControlKind::Button;
    std::string name; // IDC_BUTTON1...
    int id = 0;
    std::string text;
    int x = 0, y = 0, width = 0, height = 0;
};

struct DialogDesign {
    std::string name = "IDD_DIALOG1";
    int id = 1000;
    std::string caption = "Dialog";
    int width = 200, height = 120;
    std::vector<DesignControl> controls;
};

// "Button", "Edit"... as the palette shows them.
const char* KindLabel(ControlKind kind);

// Places a control of that kind with its top left at (x, y), kept inside the dialog, with a
// name and id no other control has. Returns its index.
int AddControl(DialogDesign& design, ControlKind kind, int x, int y);
// The topmost control under (x, y), or -1.
int HitTest(const DialogDesign& design, int x, int y);
// Moves a control's top left to (x, y), kept inside the dialog.
void MoveControl(DialogDesign& design, int index, int x, int y);
void RemoveControl(DialogDesign& design, int index);

// The smallest size a control can be resized to, in dialog units.
inline constexpr int kMinControlSize = 4;

// The sizing handles around a selected control.
enum class Handle { None, Left, Top, Right, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };
// The control's box after its handle was dragged by (dx, dy) dialog units from start: the
// opposite edges stay, the size keeps its minimum and the box stays inside the dialog.
void ResizeControl(DialogDesign& design, int index, const DesignControl& start, Handle handle, int dx, int dy);

// A control's name must be a MASM and resource-script name that no other control or the
// dialog uses; its id a number from 1 to 65535 that no other control has. Both return the
// reason for a refusal, empty when the change was made.
std::string RenameControl(DialogDesign& design, int index, const std::string& name);
std::string SetControlId(DialogDesign& design, int index, const std::string& id);

// The items of a list or combo box: its text split at "|", blanks around each item dropped.
std::vector<std::string> ListItems(const std::string& text);

// The design as a text file, and back. LoadDesign returns the reason when the text is not a
// design, and leaves design untouched then.
std::string SaveDesign(const DialogDesign& design);
std::string LoadDesign(const std::string& text, DialogDesign& design);

// The dialog as a resource script: #define lines for the ids, then the DIALOGEX block.
std::string EmitRcTemplate(const DialogDesign& design);
// The ids as equates and a dialog procedure that answers each button.
std::string EmitAsmCode(const DialogDesign& design);

} // namespace vantor::ctrlforge
