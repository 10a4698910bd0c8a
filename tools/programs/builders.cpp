/*
 * Turns the texts typed into a builder's form into MASM source. Each generator trims the name,
 * splits the list and checks its input before writing anything, returning at the first error with
 * ok still false. It then appends the .const, .data, .data? and .code sections to the result's
 * text and sets ok last. The sections refer to each other by labels built from the user's name, so
 * a label's spelling must change in all of them together.
 */
#include "tools/programs/builders.h"

#include <cctype>
#include <cstdlib>
#include <iterator>

namespace vantor::programs {

namespace {

// Also keeps ids in 16 bits: a first id may be at most 65535 - 64 = 65471, so the last of 64
// entries gets 65534.
constexpr int kMaxItems = 64;
const char kEol[] = "\r\n";

// Drops blanks and tabs only; line breaks stay, and CheckCaptions refuses them in list items. A
// text of nothing but blanks gives an empty string.
std::string Trim(const std::string &s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    std::size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::string Upper(std::string s) {
    // The cast matters because toupper is undefined for negative char values other than EOF.
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A whole decimal number from min to max, or an error naming the field.
bool Number(const std::string &text, const char *field, long min, long max, long &out, std::string &error) {
    std::string t = Trim(text);
    // Empty text fails, and a minus sign counts only in front of something else: "-5" passes,
    // while "-", "5-" and "+5" do not.
    bool digits = !t.empty();
    for (std::size_t i = 0; i < t.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(t[i])) && !(i == 0 && t[i] == '-' && t.size() > 1))
            digits = false;
    // The length limit counts leading zeros and the sign. Ten digits can still exceed a 32-bit
    // long, but strtol then returns LONG_MAX, which is above the limits used here. out may be
    // overwritten even when the range check fails, so callers use it only after true.
    if (digits && t.size() <= 10) {
        out = std::strtol(t.c_str(), nullptr, 10);
        if (out >= min && out <= max)
            return true;
    }
    error = std::string(field) + " must be a number from " + std::to_string(min) + " to " + std::to_string(max) + ".";
    return false;
}

bool CheckName(const std::string &name, std::string &error) {
    if (IsMasmName(name))
        return true;
    error = "The name must start with a letter and hold only letters, digits and _.";
    return false;
}

bool CheckCaptions(const std::vector<std::string> &items, std::string &error) {
    if (items.empty() || items.size() > kMaxItems) {
        error = "Give from 1 to " + std::to_string(kMaxItems) + " captions, separated by commas.";
        return false;
    }
    // A line break inside a caption would split the db line it is written to. Bytes above 127
    // pass, thanks to the unsigned comparison.
    for (const std::string &c : items)
        for (char ch : c)
            if (static_cast<unsigned char>(ch) < 32) {
                error = "Captions cannot hold control characters.";
                return false;
            }
    return true;
}

// "label" padded to the column where the directive starts.
std::string Decl(const std::string &label, const std::string &rest) {
    std::string line = label;
    // Pads to column 16: "IDC_BTN1" gets 8 blanks. A label of 16 characters or more still gets
    // one, so it never runs into the directive. An empty label gives 16 blanks, which the
    // toolbar's later entries use.
    line.append(label.size() < 16 ? 16 - label.size() : 1, ' ');
    return line + rest + kEol;
}

// The standard bitmap's pictures by the names buttons usually have.
const struct {
    // Must be upper case, since ToolbarImages compares it with the upper-cased button name. The
    // table's order is also the order in which spare pictures are handed out.
    const char *button;
    const char *image;
} kStandardImages[] = {
    {"CUT", "STD_CUT"},       {"COPY", "STD_COPY"},        {"PASTE", "STD_PASTE"},           {"UNDO", "STD_UNDO"},
    {"REDO", "STD_REDOW"},    {"DELETE", "STD_DELETE"},    {"NEW", "STD_FILENEW"},           {"OPEN", "STD_FILEOPEN"},
    {"SAVE", "STD_FILESAVE"}, {"PREVIEW", "STD_PRINTPRE"}, {"PROPERTIES", "STD_PROPERTIES"}, {"HELP", "STD_HELP"},
    {"FIND", "STD_FIND"},     {"REPLACE", "STD_REPLACE"},  {"PRINT", "STD_PRINT"},
};

} // namespace

// Buttons named after a standard picture get it; the others take the pictures no button of
// the bar took by name, in order, then start over.
std::vector<std::string> ToolbarImages(const std::vector<std::string> &buttons) {
    std::vector<std::string> images(buttons.size());
    std::vector<bool> taken(std::size(kStandardImages), false);
    // This pass must cover all buttons before the spares are gathered, or an early button could
    // take a picture that a later one claims by name. "Foo, Cut, Bar" gives STD_COPY, STD_CUT,
    // STD_PASTE.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t k = 0; k < std::size(kStandardImages); ++k)
            if (Upper(buttons[i]) == kStandardImages[k].button) {
                images[i] = kStandardImages[k].image;
                taken[k] = true;
            }
    std::vector<std::string> spare;
    for (std::size_t k = 0; k < std::size(kStandardImages); ++k)
        if (!taken[k])
            spare.push_back(kStandardImages[k].image);
    // With every picture claimed by name, the remainder below would divide by zero; one entry
    // prevents that.
    if (spare.empty())
        spare.push_back(kStandardImages[0].image);
    std::size_t next = 0;
    // Separators keep their empty string and use up no spare picture.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (images[i].empty() && buttons[i] != "-")
            images[i] = spare[next++ % spare.size()];
    return images;
}

namespace {

// For the tab control and toolbar, whose window classes come from comctl32. It carries its own
// line end, so no kEol follows it.
const char kCommctrlNote[] = "; needs comctl32.inc and comctl32.lib, and InitCommonControls at start\r\n";

} // namespace

std::vector<std::string> SplitList(const std::string &text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    // The <= lets the text after a final comma, or an empty text, go through as one empty item,
    // which is dropped. "OK,, Cancel," thus gives "OK" and "Cancel". A caption cannot contain a
    // comma itself.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        std::string item = Trim(text.substr(start, comma - start));
        if (!item.empty())
            items.push_back(item);
        start = comma + 1;
    }
    return items;
}

// Accepts 1 to 32 characters, starting with a letter. "-" is refused, so the toolbar code tests
// for its separator first.
bool IsMasmName(const std::string &name) {
    if (name.empty() || name.size() > 32 || !std::isalpha(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

std::string MasmString(const std::string &text) {
    std::string out = "\"";
    // Say "hi" becomes "Say ""hi""" with the outer quotes added.
    for (char c : text) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

BuildResult MakeButtonCode(const ButtonForm &form) {
    BuildResult r;
    std::string name = Trim(form.name);
    std::vector<std::string> captions = SplitList(form.captions);
    long id = 0, left = 0, top = 0, width = 0, height = 0, gap = 0;
    // The || chain stops at the first failure, so r.error describes the first bad field in this
    // order. The numbers are all set only when the whole chain passes.
    if (!CheckName(name, r.error) || !CheckCaptions(captions, r.error) ||
        !Number(form.firstId, "First ID", 1, 65535 - kMaxItems, id, r.error) ||
        !Number(form.left, "Left", -10000, 10000, left, r.error) ||
        !Number(form.top, "Top", -10000, 10000, top, r.error) ||
        !Number(form.width, "Width", 1, 10000, width, r.error) ||
        !Number(form.height, "Height", 1, 10000, height, r.error) ||
        !Number(form.gap, "Spacing", 0, 10000, gap, r.error))
        return r;
    const std::string upper = Upper(name);
    std::string &t = r.text;
    t += "; ---- " + std::to_string(captions.size()) + " push button(s), made by Button Builder ----" + kEol;
    t += std::string(".const") + kEol;
    // Labels count from 1 but values from the first id: with the default form, IDC_BTN1 is 1001
    // and IDC_BTN2 is 1002. The later loops must number their labels the same way.
    for (std::size_t i = 0; i < captions.size(); ++i)
        t += Decl("IDC_" + upper + std::to_string(i + 1), "equ " + std::to_string(id + static_cast<long>(i)));
    t += std::string(kEol) + ".data" + kEol;
    t += Decl("sz" + name + "Class", "db \"BUTTON\",0");
    for (std::size_t i = 0; i < captions.size(); ++i)
        t += Decl("sz" + name + std::to_string(i + 1), "db " + MasmString(captions[i]) + ",0");
    t += std::string(kEol) + ".data?" + kEol;
    for (std::size_t i = 0; i < captions.size(); ++i)
        t += Decl("h" + name + std::to_string(i + 1), "dd ?");
    t += std::string(kEol) + ".code" + kEol;
    t += std::string("; in the parent's WM_CREATE (hWnd: the parent)") + kEol;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // One button's size along the chosen direction plus the gap. With the default form the
        // second button is at x = 10 + 1 * (80 + 8) = 98; with vertical set it is at y = 10 + 1 *
        // (24 + 8) = 42.
        long step = static_cast<long>(i) * ((form.vertical ? height : width) + gap);
        long x = form.vertical ? left : left + step, y = form.vertical ? top + step : top;
        const std::string n = std::to_string(i + 1);
        t += "        invoke  CreateWindowEx, 0, addr sz" + name + "Class, addr sz" + name + n + "," + kEol;
        t += std::string("                WS_CHILD or WS_VISIBLE or WS_TABSTOP or BS_PUSHBUTTON,") + kEol;
        t += "                " + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(width) + ", " +
             std::to_string(height) + ", hWnd, IDC_" + upper + n + ", hInstance, NULL" + kEol;
        t += "        mov     h" + name + n + ", eax" + kEol;
    }
    t += std::string("; in WM_COMMAND: LOWORD wParam is the IDC_ of the button pressed") + kEol;
    r.ok = true;
    return r;
}

BuildResult MakeTabCode(const TabForm &form) {
    BuildResult r;
    std::string name = Trim(form.name);
    std::vector<std::string> captions = SplitList(form.captions);
    long id = 0, left = 0, top = 0, width = 0, height = 0;
    // The id may go up to 65535 here, because the tabs are items of one control and take no ids of
    // their own.
    if (!CheckName(name, r.error) || !CheckCaptions(captions, r.error) ||
        !Number(form.id, "ID", 1, 65535, id, r.error) || !Number(form.left, "Left", -10000, 10000, left, r.error) ||
        !Number(form.top, "Top", -10000, 10000, top, r.error) ||
        !Number(form.width, "Width", 1, 10000, width, r.error) ||
        !Number(form.height, "Height", 1, 10000, height, r.error))
        return r;
    const std::string upper = Upper(name);
    std::string &t = r.text;
    t += "; ---- tab control with " + std::to_string(captions.size()) + " tab(s), made by Tab Control Builder ----" +
         kEol;
    t += kCommctrlNote;
    t += std::string(".const") + kEol;
    t += Decl("IDC_" + upper, "equ " + std::to_string(id));
    t += std::string(kEol) + ".data" + kEol;
    t += Decl("sz" + name + "Class", "db \"SysTabControl32\",0");
    for (std::size_t i = 0; i < captions.size(); ++i)
        t += Decl("sz" + name + "Item" + std::to_string(i + 1), "db " + MasmString(captions[i]) + ",0");
    t += std::string(kEol) + ".data?" + kEol;
    t += Decl("h" + name, "dd ?");
    // One structure serves all tabs: the code below points its pszText at the next caption before
    // each insertion.
    t += Decl("tci" + name, "TC_ITEM <>");
    t += std::string(kEol) + ".code" + kEol;
    t += std::string("; in the parent's WM_CREATE (hWnd: the parent)") + kEol;
    t += "        invoke  CreateWindowEx, 0, addr sz" + name + "Class, NULL," + std::string(kEol);
    t += std::string("                WS_CHILD or WS_VISIBLE or WS_CLIPSIBLINGS or WS_TABSTOP,") + kEol;
    t += "                " + std::to_string(left) + ", " + std::to_string(top) + ", " + std::to_string(width) + ", " +
         std::to_string(height) + ", hWnd, IDC_" + upper + ", hInstance, NULL" + kEol;
    t += "        mov     h" + name + ", eax" + kEol;
    // Set once before the insertions, since it tells the control that pszText is the valid member
    // and stays the same for each tab.
    t += "        mov     tci" + name + ".imask, TCIF_TEXT" + kEol;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        t += "        mov     tci" + name + ".pszText, offset sz" + name + "Item" + std::to_string(i + 1) + kEol;
        // The insertion index counts from 0 although the caption labels count from 1, so
        // szTabItem1 becomes tab 0.
        t += "        invoke  SendMessage, h" + name + ", TCM_INSERTITEM, " + std::to_string(i) + ", addr tci" + name +
             kEol;
    }
    t += std::string("; in WM_NOTIFY: TCN_SELCHANGE, then TCM_GETCURSEL gives the tab chosen") + kEol;
    r.ok = true;
    return r;
}

BuildResult MakeToolbarCode(const ToolbarForm &form) {
    BuildResult r;
    std::string name = Trim(form.name);
    std::vector<std::string> buttons = SplitList(form.buttons);
    long id = 0, firstId = 0;
    if (!CheckName(name, r.error) || !CheckCaptions(buttons, r.error) ||
        !Number(form.id, "Toolbar ID", 1, 65535, id, r.error) ||
        !Number(form.firstId, "First button ID", 1, 65535 - kMaxItems, firstId, r.error))
        return r;
    // Stricter than CheckCaptions, because each name becomes part of an IDM_ symbol.
    for (const std::string &b : buttons)
        if (b != "-" && !IsMasmName(b)) {
            r.error = "Button names are used in the ids: letters, digits and _ only (\"" + b + "\").";
            return r;
        }
    // Compared in upper case because the symbols are: "Open" and "OPEN" would both define
    // IDM_TBR_OPEN. Separators define no symbol and may repeat.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
            if (buttons[i] != "-" && Upper(buttons[i]) == Upper(buttons[j])) {
                r.error = "Two buttons are named \"" + buttons[i] + "\".";
                return r;
            }
    const std::string upper = Upper(name);
    std::string &t = r.text;
    t += "; ---- toolbar with " + std::to_string(buttons.size()) + " entries, made by Toolbar Builder ----" + kEol;
    t += kCommctrlNote;
    t += std::string("; images: the standard small bitmap (STD_ indexes), change iBitmap to suit") + kEol;
    t += std::string(".const") + kEol;
    t += Decl("IDC_" + upper, "equ " + std::to_string(id));
    // Only real buttons use up an id. In the default list Save is 3003 and Cut, after the
    // separator, is 3004.
    long next = firstId;
    for (const std::string &b : buttons)
        if (b != "-")
            t += Decl("IDM_" + upper + "_" + Upper(b), "equ " + std::to_string(next++));
    t += std::string(kEol) + ".data" + kEol;
    t += Decl("sz" + name + "Class", "db \"ToolbarWindow32\",0");
    t += Decl("tbab" + name, "TBADDBITMAP <HINST_COMMCTRL, IDB_STD_SMALL_COLOR>");
    std::vector<std::string> images = ToolbarImages(buttons);
    std::size_t image = 0;
    bool first = true;
    // The entries must follow each other in memory as one array, so only the first has a label,
    // the address given to TB_ADDBUTTONS. images has an entry for separators too, so its index
    // advances on every pass.
    for (const std::string &b : buttons) {
        const std::string &picture = images[image++];
        std::string label = first ? "tbb" + name : "";
        first = false;
        if (b == "-")
            t += Decl(label, "TBBUTTON <0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, 0, 0, 0>");
        else
            t += Decl(label, "TBBUTTON <" + picture + ", IDM_" + upper + "_" + Upper(b) +
                                 ", TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0, 0>");
    }
    t += std::string(kEol) + ".data?" + kEol;
    t += Decl("h" + name, "dd ?");
    t += std::string(kEol) + ".code" + kEol;
    t += std::string("; in the parent's WM_CREATE (hWnd: the parent)") + kEol;
    t += "        invoke  CreateWindowEx, 0, addr sz" + name + "Class, NULL," + std::string(kEol);
    t += std::string("                WS_CHILD or WS_VISIBLE or TBSTYLE_FLAT or TBSTYLE_TOOLTIPS,") + kEol;
    t += "                0, 0, 0, 0, hWnd, IDC_" + upper + ", hInstance, NULL" + kEol;
    t += "        mov     h" + name + ", eax" + kEol;
    // Must be sent before any buttons are added, as it tells the toolbar the size of the TBBUTTON
    // structure in use.
    t += "        invoke  SendMessage, h" + name + ", TB_BUTTONSTRUCTSIZE, sizeof TBBUTTON, 0" + kEol;
    // The 15 equals the number of rows in kStandardImages.
    t += "        invoke  SendMessage, h" + name + ", TB_ADDBITMAP, 15, addr tbab" + name + kEol;
    // The count includes separators, as they are TBBUTTON entries too: the default list gives 7.
    t += "        invoke  SendMessage, h" + name + ", TB_ADDBUTTONS, " + std::to_string(buttons.size()) + ", addr tbb" +
         name + kEol;
    t += std::string("; in WM_SIZE: SendMessage the toolbar TB_AUTOSIZE; in WM_COMMAND: the IDM_ ids") + kEol;
    r.ok = true;
    return r;
}

} // namespace vantor::programs
