#include "tools/ctrlforge/dialog_design.h"

#include <algorithm>

namespace vantor::ctrlforge {
namespace {

struct KindInfo {
    const char* label;
    const char* prefix; // of names and texts
    const char* textStem;
    int width, height;
};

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

void KeepInside(const DialogDesign& design, DesignControl& c) {
    c.x = std::max(0, std::min(c.x, design.width - c.width));
    c.y = std::max(0, std::min(c.y, design.height - c.height));
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char ch : text)
        out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return out + "\"";
}

std::string Box(const DesignControl& c) {
    return std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.width) + ", " +
           std::to_string(c.height);
}

std::string ControlLine(const DesignControl& c) {
    switch (c.kind) {
    case ControlKind::Button:
        return "PUSHBUTTON " + Quoted(c.text) + ", " + c.name + ", " + Box(c);
    case ControlKind::Edit:
        return "EDITTEXT " + c.name + ", " + Box(c) + ", ES_AUTOHSCROLL";
    case ControlKind::Static:
        return "LTEXT " + Quoted(c.text) + ", " + c.name + ", " + Box(c);
    case ControlKind::CheckBox:
        return "AUTOCHECKBOX " + Quoted(c.text) + ", " + c.name + ", " + Box(c);
    case ControlKind::RadioButton:
        return "AUTORADIOBUTTON " + Quoted(c.text) + ", " + c.name + ", " + Box(c);
    case ControlKind::GroupBox:
        return "GROUPBOX " + Quoted(c.text) + ", " + c.name + ", " + Box(c);
    case ControlKind::ListBox:
        return "LISTBOX " + c.name + ", " + Box(c) + ", LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP";
    case ControlKind::ComboBox:
        return "COMBOBOX " + c.name + ", " + Box(c) + ", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP";
    }
    return {};
}

bool Answers(ControlKind kind) {
    return kind == ControlKind::Button || kind == ControlKind::CheckBox || kind == ControlKind::RadioButton;
}

} // namespace

const char* KindLabel(ControlKind kind) { return Info(kind).label; }

int AddControl(DialogDesign& design, ControlKind kind, int x, int y) {
    const KindInfo& info = Info(kind);
    DesignControl c;
    c.kind = kind;
    int n = 1;
    while (NameUsed(design, info.prefix + std::to_string(n)))
        ++n;
    c.name = info.prefix + std::to_string(n);
    if (*info.textStem)
        c.text = info.textStem + std::to_string(n);
    c.id = design.id;
    for (const DesignControl& other : design.controls)
        c.id = std::max(c.id, other.id);
    ++c.id;
    c.width = std::min(info.width, design.width);
    c.height = std::min(info.height, design.height);
    c.x = x;
    c.y = y;
    KeepInside(design, c);
    design.controls.push_back(c);
    return static_cast<int>(design.controls.size()) - 1;
}

int HitTest(const DialogDesign& design, int x, int y) {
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

void RemoveControl(DialogDesign& design, int index) {
    if (index >= 0 && index < static_cast<int>(design.controls.size()))
        design.controls.erase(design.controls.begin() + index);
}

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

std::string EmitAsmCode(const DialogDesign& d) {
    std::string out = "; ids of " + d.name + "\r\n";
    out += d.name + " equ " + std::to_string(d.id) + "\r\n";
    for (const DesignControl& c : d.controls)
        out += c.name + " equ " + std::to_string(c.id) + "\r\n";
    out += "\r\nDlgProc proc hWin:DWORD, uMsg:DWORD, wParam:DWORD, lParam:DWORD\r\n";
    out += "    .if uMsg == WM_INITDIALOG\r\n";
    out += "    .elseif uMsg == WM_COMMAND\r\n";
    out += "        mov eax, wParam\r\n";
    out += "        and eax, 0FFFFh\r\n";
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
    out += "    .else\r\n";
    out += "        mov eax, FALSE\r\n";
    out += "        ret\r\n";
    out += "    .endif\r\n";
    out += "    mov eax, TRUE\r\n";
    out += "    ret\r\n";
    out += "DlgProc endp\r\n";
    return out;
}

} // namespace vantor::ctrlforge
