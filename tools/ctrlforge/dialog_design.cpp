/*
 * Edits a dialog design held as a list of controls and turns it into text: a Windows resource
 * template, assembly code with a dialog procedure, and a design file that can be read back. The
 * editing functions work on the caller's design and name a control by its index in the list, which
 * is also the drawing order that hit testing and output follow. Names and ids typed by the user
 * are checked here because they go unquoted into the generated text. Saving and loading share one
 * line format, so a change to either side needs the same change in the other.
 */
#include "tools/ctrlforge/dialog_design.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "tools/script_text.h"

namespace vantor::ctrlforge {
namespace {

struct KindInfo {
    const char* label;
    const char* prefix; // of names and texts
    // Empty for kinds whose new controls start without text; otherwise the control's number is
    // appended, as in "Button1".
    const char* textStem;
    int width, height;
};

// The table is indexed by the enum value, so its rows must stand in the order of ControlKind. The
// labels are also the kind names in saved designs: SaveDesign writes them and LoadDesign compares
// against them, so changing one makes older design files unreadable.
const KindInfo& Info(ControlKind kind) {
    static const KindInfo kInfo[kControlKinds] = {
        {"Button", "IDC_BUTTON", "Button", 50, 14},   {"Edit", "IDC_EDIT", "", 80, 12},
        {"Static", "IDC_STATIC", "Static", 60, 10},   {"CheckBox", "IDC_CHECK", "Check", 60, 10},
        {"Radio", "IDC_RADIO", "Radio", 60, 10},      {"GroupBox", "IDC_GROUP", "Group", 100, 60},
        {"ListBox", "IDC_LIST", "", 80, 60},          {"ComboBox", "IDC_COMBO", "", 80, 60},
    };
    return kInfo[static_cast<int>(kind)];
}

bool NameUsed(const DialogDesign& design, const std::string& name) {
    for (const DesignControl& c : design.controls)
        if (c.name == name)
            return true;
    return false;
}

// Moves the control without changing its size. With a width of 50 in a dialog 200 wide, an x of
// 190 becomes 150. If the control is larger than the dialog the upper limit is negative, and the
// outer max then puts it at 0.
void KeepInside(const DialogDesign& design, DesignControl& c) {
    c.x = std::max(0, std::min(c.x, design.width - c.width));
    c.y = std::max(0, std::min(c.y, design.height - c.height));
}

std::string Quoted(const std::string& text) { return tools::RcString(text); }

std::string Box(const DesignControl& c) {
    return std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.width) + ", " +
           std::to_string(c.height);
}

// Builds the control's line inside BEGIN and END of the template. The place of the text, name and
// box differs by statement, and Box gives the x, y, width, height order they all share.
std::string ControlLine(const DesignControl& c) {
    switch (c.kind) {
    case ControlKind::Button:
        return "PUSHBUTTON " + Quoted(c.text) + ", " + c.name + ", " + Box(c);
    case ControlKind::Edit:
        // EDITTEXT has no text: a field with a text is written as the control it is.
        if (!c.text.empty())
            return "CONTROL " + Quoted(c.text) + ", " + c.name +
                   ", \"Edit\", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, " + Box(c);
        // EDITTEXT brings its border and tab stop by default, while the CONTROL form above has to
        // name both styles.
        return "EDITTEXT " + c.name + ", " + Box(c) + ", ES_AUTOHSCROLL";
    case ControlKind::Static:
        return "LTEXT " + Quoted(c.text) + ", " + c.name + ", " + Box(c);
    case ControlKind::CheckBox:
        return "AUTOCHECKBOX " + Quoted(c.text) + ", " + c.name + ", " + Box(c);
    case ControlKind::RadioButton:
        return "AUTORADIOBUTTON " + Quoted(c.text) + ", " + c.name + ", " + Box(c);
    case ControlKind::GroupBox:
        return "GROUPBOX " + Quoted(c.text) + ", " + c.name + ", " + Box(c);
    // The list statements take no text, so the items are left out here; EmitAsmCode adds them at
    // run time.
    case ControlKind::ListBox:
        return "LISTBOX " + c.name + ", " + Box(c) + ", LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP";
    case ControlKind::ComboBox:
        return "COMBOBOX " + c.name + ", " + Box(c) + ", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP";
    }
    return {};
}

bool IsList(ControlKind kind) { return kind == ControlKind::ListBox || kind == ControlKind::ComboBox; }

// Accepts 1 to 64 characters. A name is written as it is into the template, the assembly code and
// the comma-separated design file, so a blank or comma in it would break all three. The casts to
// unsigned char matter because the character tests are undefined for negative values.
bool IsScriptName(const std::string& name) {
    if (name.empty() || name.size() > 64 || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

// A whole number from 1 to 65535, or -1.
long IdNumber(const std::string& text) {
    // Five digits at most keep std::stol far from overflow; 65536 still gets this far and is
    // turned down by the range test below.
    if (text.empty() || text.size() > 5)
        return -1;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return -1;
    long id = std::stol(text);
    return id >= 1 && id <= 65535 ? id : -1;
}

// The label of one list item's string: the control's name and the item's number.
std::string ItemLabel(const DesignControl& c, std::size_t item) {
    return "sz" + c.name + "_" + std::to_string(item + 1);
}

// The kinds that get their own branch in the WM_COMMAND part of the generated dialog procedure.
bool Answers(ControlKind kind) {
    return kind == ControlKind::Button || kind == ControlKind::CheckBox || kind == ControlKind::RadioButton;
}

} // namespace

const char* KindLabel(ControlKind kind) { return Info(kind).label; }

// Appends a control with the defaults of its kind and returns its index. The new control is last
// in the list and so lies on top for HitTest.
int AddControl(DialogDesign& design, ControlKind kind, int x, int y) {
    const KindInfo& info = Info(kind);
    DesignControl c;
    c.kind = kind;
    // Takes the lowest free number, so gaps are filled: with IDC_BUTTON1 and IDC_BUTTON3 present,
    // the new button is IDC_BUTTON2.
    int n = 1;
    while (NameUsed(design, info.prefix + std::to_string(n)))
        ++n;
    c.name = info.prefix + std::to_string(n);
    if (*info.textStem)
        c.text = info.textStem + std::to_string(n);
    // Ids go one above the highest in use, the dialog's own included, and gaps are not filled: a
    // dialog 1000 with controls 1001 and 1005 gives 1006.
    c.id = design.id;
    for (const DesignControl& other : design.controls)
        c.id = std::max(c.id, other.id);
    ++c.id;
    // Shrinking to the dialog comes before KeepInside, which only moves a control and could not
    // make an oversized one fit.
    c.width = std::min(info.width, design.width);
    c.height = std::min(info.height, design.height);
    c.x = x;
    c.y = y;
    KeepInside(design, c);
    design.controls.push_back(c);
    return static_cast<int>(design.controls.size()) - 1;
}

int HitTest(const DialogDesign& design, int x, int y) {
    // Runs backwards so that the control added last wins where several overlap. The right and
    // bottom edges are outside: x 10 with width 50 is hit from 10 to 59.
    for (int i = static_cast<int>(design.controls.size()) - 1; i >= 0; --i) {
        const DesignControl& c = design.controls[i];
        if (x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height)
            return i;
    }
    return -1;
}

void MoveControl(DialogDesign& design, int index, int x, int y) {
    if (index < 0 || index >= static_cast<int>(design.controls.size()))
        return;
    DesignControl& c = design.controls[index];
    c.x = x;
    c.y = y;
    KeepInside(design, c);
}

// Controls after the removed one move down by one, so indices held by the caller must be adjusted.
// An index out of range changes nothing.
void RemoveControl(DialogDesign& design, int index) {
    if (index >= 0 && index < static_cast<int>(design.controls.size()))
        design.controls.erase(design.controls.begin() + index);
}

// The #define lines come first because the template below refers to the dialog and its controls by
// name.
std::string EmitRcTemplate(const DialogDesign& d) {
    std::string out = "#define " + d.name + " " + std::to_string(d.id) + "\r\n";
    for (const DesignControl& c : d.controls)
        out += "#define " + c.name + " " + std::to_string(c.id) + "\r\n";
    out += "\r\n" + d.name + " DIALOGEX 0, 0, " + std::to_string(d.width) + ", " + std::to_string(d.height) + "\r\n";
    out += "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\r\n";
    out += "CAPTION " + Quoted(d.caption) + "\r\n";
    out += "FONT 8, \"MS Sans Serif\"\r\n";
    out += "BEGIN\r\n";
    for (const DesignControl& c : d.controls)
        out += "    " + ControlLine(c) + "\r\n";
    out += "END\r\n";
    return out;
}

// Writes the ids as equates, the strings of list items, and a dialog procedure whose button
// branches are left empty for the user's code.
std::string EmitAsmCode(const DialogDesign& d) {
    std::string out = "; ids of " + d.name + "\r\n";
    out += d.name + " equ " + std::to_string(d.id) + "\r\n";
    for (const DesignControl& c : d.controls)
        out += c.name + " equ " + std::to_string(c.id) + "\r\n";
    // The items of list and combo boxes: their strings, added when the dialog opens.
    std::string strings, fill;
    for (const DesignControl& c : d.controls) {
        if (!IsList(c.kind))
            continue;
        std::vector<std::string> items = ListItems(c.text);
        const char* add = c.kind == ControlKind::ListBox ? "LB_ADDSTRING" : "CB_ADDSTRING";
        for (std::size_t i = 0; i < items.size(); ++i) {
            strings += ItemLabel(c, i) + " db " + tools::AsmString(items[i]) + ", 0\r\n";
            fill += "        invoke SendDlgItemMessage, hWin, " + c.name + ", " + add + ", 0, addr " + ItemLabel(c, i) +
                    "\r\n";
        }
        // Selects the first item, which must come after the CB_ADDSTRING calls because the item
        // has to exist by then.
        if (c.kind == ControlKind::ComboBox && !items.empty())
            fill += "        invoke SendDlgItemMessage, hWin, " + c.name + ", CB_SETCURSEL, 0, 0\r\n";
    }
    // The text switches back to .code after the strings so that the procedure does not land in the
    // data section.
    if (!strings.empty())
        out += "\r\n.data\r\n" + strings + ".code\r\n";
    out += "\r\nDlgProc proc hWin:DWORD, uMsg:DWORD, wParam:DWORD, lParam:DWORD\r\n";
    out += "    .if uMsg == WM_INITDIALOG\r\n" + fill;
    out += "    .elseif uMsg == WM_COMMAND\r\n";
    out += "        mov eax, wParam\r\n";
    // For WM_COMMAND the low word of wParam holds the control id and the high word the
    // notification code, which has to be masked off before comparing.
    out += "        and eax, 0FFFFh\r\n";
    // Tells whether a branch has been written yet: the first opens with .if, later ones use
    // .elseif, and .endif is written only if there was one.
    bool first = true;
    for (const DesignControl& c : d.controls) {
        if (!Answers(c.kind))
            continue;
        out += std::string(first ? "        .if" : "        .elseif") + " eax == " + c.name + "\r\n";
        first = false;
    }
    if (!first)
        out += "        .endif\r\n";
    out += "    .elseif uMsg == WM_CLOSE\r\n";
    out += "        invoke EndDialog, hWin, 0\r\n";
    // FALSE tells the dialog manager that the message was not handled and leaves it the default
    // processing; the handled branches fall through to TRUE.
    out += "    .else\r\n";
    out += "        mov eax, FALSE\r\n";
    out += "        ret\r\n";
    out += "    .endif\r\n";
    out += "    mov eax, TRUE\r\n";
    out += "    ret\r\n";
    out += "DlgProc endp\r\n";
    return out;
}

// The new box is worked out from start, not from the control's present box, so dx and dy are the
// whole distance dragged and repeated calls during one drag do not add up.
void ResizeControl(DialogDesign& design, int index, const DesignControl& start, Handle handle, int dx, int dy) {
    if (index < 0 || index >= static_cast<int>(design.controls.size()) || handle == Handle::None)
        return;
    bool left = handle == Handle::Left || handle == Handle::TopLeft || handle == Handle::BottomLeft;
    bool right = handle == Handle::Right || handle == Handle::TopRight || handle == Handle::BottomRight;
    bool top = handle == Handle::Top || handle == Handle::TopLeft || handle == Handle::TopRight;
    bool bottom = handle == Handle::Bottom || handle == Handle::BottomLeft || handle == Handle::BottomRight;
    // Works with edges rather than sizes, so the side opposite the handle stays put. Dragging the
    // left edge of a control at x 10, width 50 by -20 gives x0 = 0 and x1 = 60, hence a width of
    // 60. The inner limit keeps the minimum size, the outer one the dialog's border.
    int x0 = start.x, y0 = start.y, x1 = start.x + start.width, y1 = start.y + start.height;
    if (left)
        x0 = std::max(0, std::min(x0 + dx, x1 - kMinControlSize));
    if (right)
        x1 = std::min(design.width, std::max(x1 + dx, x0 + kMinControlSize));
    if (top)
        y0 = std::max(0, std::min(y0 + dy, y1 - kMinControlSize));
    if (bottom)
        y1 = std::min(design.height, std::max(y1 + dy, y0 + kMinControlSize));
    DesignControl& c = design.controls[index];
    c.x = x0;
    c.y = y0;
    c.width = x1 - x0;
    c.height = y1 - y0;
}

// Returns an empty string when the name was set, otherwise the message to show, with the design
// unchanged.
std::string RenameControl(DialogDesign& design, int index, const std::string& name) {
    if (index < 0 || index >= static_cast<int>(design.controls.size()))
        return "No control is selected.";
    if (!IsScriptName(name))
        return "A name starts with a letter or _ and holds only letters, digits and _.";
    if (name == design.name)
        return "The dialog is called " + name + ".";
    // The control itself is skipped, so confirming its present name is no error.
    for (int i = 0; i < static_cast<int>(design.controls.size()); ++i)
        if (i != index && design.controls[i].name == name)
            return "Another control is called " + name + ".";
    design.controls[index].name = name;
    return {};
}

// Reports like RenameControl: empty on success, else a message and no change.
std::string SetControlId(DialogDesign& design, int index, const std::string& id) {
    if (index < 0 || index >= static_cast<int>(design.controls.size()))
        return "No control is selected.";
    long number = IdNumber(id);
    if (number < 0)
        return "An id is a number from 1 to 65535.";
    for (int i = 0; i < static_cast<int>(design.controls.size()); ++i)
        if (i != index && design.controls[i].id == number)
            return design.controls[i].name + " has the id " + id + ".";
    design.controls[index].id = static_cast<int>(number);
    return {};
}

// Splits at '|', trims blanks and tabs, and drops items that are empty after that: "Red| |Blue "
// gives "Red" and "Blue".
std::vector<std::string> ListItems(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    // The <= lets the part after the last bar through. When no bar is left, bar is the text's
    // length, so start ends one past it and the loop stops.
    while (start <= text.size()) {
        std::size_t bar = std::min(text.find('|', start), text.size());
        std::string item = text.substr(start, bar - start);
        std::size_t b = item.find_first_not_of(" \t"), e = item.find_last_not_of(" \t");
        if (b != std::string::npos)
            items.push_back(item.substr(b, e - b + 1));
        start = bar + 1;
    }
    return items;
}

namespace {

constexpr char kDesignHeader[] = "[CtrlForge design]";

// Comma-separated fields; the last one takes the rest of the line, commas and all.
std::vector<std::string> SplitFields(const std::string& text, std::size_t count) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Stops splitting one field early so the rest stays whole: with a count of 2, "a,b,c" gives
    // "a" and "b,c". Too few commas give fewer fields, which callers must check, but there is
    // always at least one.
    while (fields.size() + 1 < count) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            break;
        fields.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}

bool Number(const std::string& text, int low, int high, int& out) {
    // Six characters are enough for -10000 and keep std::stoi from overflowing.
    if (text.empty() || text.size() > 6)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])) && !(i == 0 && text[i] == '-' && text.size() > 1))
            return false;
    // Written even when the range test then fails, so out counts only if the result is true.
    out = std::stoi(text);
    return out >= low && out <= high;
}

} // namespace

// The text goes last in a Control line because it may contain commas, which SplitFields leaves
// alone in the last field. A line end in it would start a new line that LoadDesign could not read.
std::string SaveDesign(const DialogDesign& d) {
    // Text of one line each: line ends in a caption or text (none can be typed) become blanks.
    auto line = [](std::string text) {
        std::replace(text.begin(), text.end(), '\r', ' ');
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    };
    std::string out = std::string(kDesignHeader) + "\r\n";
    out += "Dialog=" + d.name + "," + std::to_string(d.id) + "," + std::to_string(d.width) + "," +
           std::to_string(d.height) + "\r\n";
    out += "Caption=" + line(d.caption) + "\r\n";
    for (const DesignControl& c : d.controls)
        out += std::string("Control=") + KindLabel(c.kind) + "," + c.name + "," + std::to_string(c.id) + "," +
               std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.width) + "," +
               std::to_string(c.height) + "," + line(c.text) + "\r\n";
    return out;
}

// Reads into a local design and hands it over only at the end, so a failed load leaves the
// caller's design as it was. Returns an empty string on success, else a message.
std::string LoadDesign(const std::string& text, DialogDesign& design) {
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line != kDesignHeader)
        return "This is not a CtrlForge design.";
    DialogDesign d;
    d.controls.clear();
    int number = 0;
    while (std::getline(in, line)) {
        // Counts the lines after the header, blank ones included; the message adds 1 to give the
        // line's place in the whole text.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::size_t eq = line.find('=');
        // Without '=' the whole line becomes the key and the value stays empty.
        std::string key = line.substr(0, eq), value = eq == std::string::npos ? "" : line.substr(eq + 1);
        const std::string bad = "Line " + std::to_string(number + 1) + " of the design cannot be read.";
        if (line.empty()) {
            continue;
        } else if (key == "Dialog") {
            std::vector<std::string> f = SplitFields(value, 4);
            if (f.size() != 4 || !IsScriptName(f[0]) || !Number(f[1], 1, 65535, d.id) ||
                !Number(f[2], 10, 2000, d.width) || !Number(f[3], 10, 2000, d.height))
                return bad;
            d.name = f[0];
        } else if (key == "Caption") {
            d.caption = value;
        } else if (key == "Control") {
            std::vector<std::string> f = SplitFields(value, 8);
            DesignControl c;
            int kind = -1;
            for (int k = 0; k < kControlKinds; ++k)
                if (f[0] == KindLabel(static_cast<ControlKind>(k)))
                    kind = k;
            // The field count is tested first, so the later fields are looked at only if they
            // exist.
            if (f.size() != 8 || kind < 0 || !IsScriptName(f[1]) || !Number(f[2], 1, 65535, c.id) ||
                !Number(f[3], -10000, 10000, c.x) || !Number(f[4], -10000, 10000, c.y) ||
                !Number(f[5], kMinControlSize, 10000, c.width) || !Number(f[6], kMinControlSize, 10000, c.height))
                return bad;
            c.kind = static_cast<ControlKind>(kind);
            c.name = f[1];
            c.text = f[7];
            for (const DesignControl& other : d.controls)
                if (other.name == c.name)
                    return bad;
            d.controls.push_back(c);
        } else {
            return bad;
        }
    }
    // Fitting waits until all lines are read, because a Dialog line may follow the controls and
    // change the size. Sizes are cut before KeepInside, as in AddControl.
    for (DesignControl& c : d.controls) {
        c.width = std::min(c.width, d.width);
        c.height = std::min(c.height, d.height);
        KeepInside(d, c);
    }
    design = d;
    return {};
}

} // namespace vantor::ctrlforge
