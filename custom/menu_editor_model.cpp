#include "custom/menu_editor_model.h"

#include <utility>

namespace vantor {
namespace {

constexpr char kIndent[] = "      ";      // a line inside a submenu
constexpr char kTabShown[] = "    ";      // a tab in an item's text
constexpr std::uint8_t kModifierMask = 1 | 4 | 8 | 16; // virtual key, Shift, Ctrl, Alt

bool EndsInMark(const std::string &s) {
    return !s.empty() && s.back() == '^';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Removes a state (";" and a digit, with or without a following "^"), or else a lone final "^".
void StripState(std::string &s) {
    const std::size_t n = s.size();
    if (n >= 3 && s[n - 3] == ';' && IsDigit(s[n - 2]) && s[n - 1] == '^')
        s.resize(n - 3);
    else if (n >= 2 && s[n - 2] == ';' && IsDigit(s[n - 1]))
        s.resize(n - 2);
    else if (EndsInMark(s))
        s.pop_back();
}

// An Addins command line naming a program rather than a DLL, judged as running it is.
bool NamesProgram(const std::string &commandLine) {
    return commandLine.size() >= 3 && commandLine[commandLine.size() - 3] == 'e';
}

LineKind KindOfItem(const std::string &item) {
    switch (ParseMenuEntry(item).kind) {
    case EntryKind::Command:
        return LineKind::Item;
    case EntryKind::Submenu:
        return LineKind::Submenu;
    case EntryKind::Separator:
        return LineKind::Separator;
    default:
        return LineKind::Other;
    }
}

void ReplaceTabs(std::string &s) {
    std::string out;
    for (char c : s) {
        if (c == '\t')
            out += kTabShown;
        else
            out += c;
    }
    s = std::move(out);
}

} // namespace

std::uint32_t AcceleratorCode(const std::string &name) {
    AccelEntry entry;
    if (name.empty() || !ParseAcceleratorName(name, &entry))
        return 0;
    return (static_cast<std::uint32_t>(entry.modifiers) << 16) | entry.key;
}

std::vector<std::uint32_t> MnemonicCodes(const std::vector<std::string> &titles) {
    std::vector<std::uint32_t> codes;
    for (const std::string &title : titles) {
        for (std::size_t i = 0; i + 1 < title.size(); ++i) {
            if (title[i] != '&')
                continue;
            if (title[i + 1] == '&') { // "&&" is a literal ampersand
                ++i;
                continue;
            }
            char letter = title[i + 1];
            if (letter >= 'a' && letter <= 'z')
                letter = static_cast<char>(letter - 'a' + 'A');
            if (std::uint32_t code = AcceleratorCode(std::string("Alt+") + letter))
                codes.push_back(code);
            break;
        }
    }
    return codes;
}

std::string EditorDisplayText(const std::string &rawItem) {
    const std::string item = NormalizeSeparator(rawItem);
    const MenuEntry e = ParseMenuEntry(item);
    std::string text;
    switch (e.kind) {
    case EntryKind::Command:
        text = e.text;
        ReplaceTabs(text);
        break;
    case EntryKind::Submenu:
        return e.text; // a header always stands on the menu's own level
    case EntryKind::Separator:
        text = item;
        if (EndsInMark(text))
            text.pop_back();
        break;
    default:
        text = item; // shown as stored, so saving the list keeps it
        break;
    }
    return EndsInMark(item) ? kIndent + text : text;
}

void MenuEditorModel::Load(int menu, const std::string &anchor, const std::vector<StoredItem> &items, int menuCount) {
    Clear();
    menu_ = menu;
    const int base = UserMenu(menu).idBase;
    lines_.push_back({0, anchor});
    counter_ = base + 1;
    if (menuCount <= base)
        return;
    for (const StoredItem &stored : items) {
        if (stored.id <= base || stored.id > menuCount)
            continue;
        lines_.push_back({stored.id, NormalizeSeparator(stored.text)});
        counter_ = stored.id + 1;
    }
}

void MenuEditorModel::Clear() {
    lines_.clear();
    menu_ = 0;
    counter_ = 0;
    action_ = EditAction::None;
    chosen_ = -1;
    oldAccelerator_ = 0;
    refused_ = false;
    inSubmenu_ = false;
    program_ = false;
}

LineKind MenuEditorModel::KindOf(std::size_t index) const {
    if (index >= lines_.size())
        return LineKind::Other;
    return index == 0 ? LineKind::Anchor : KindOfItem(lines_[index].item);
}

bool MenuEditorModel::EndsInSubmenuMark(std::size_t index) const {
    return index > 0 && index < lines_.size() && EndsInMark(lines_[index].item);
}

bool MenuEditorModel::Grayed(std::size_t index) const {
    return KindOf(index) == LineKind::Item && ParseMenuEntry(lines_[index].item).grayed;
}

std::string MenuEditorModel::DisplayText(std::size_t index) const {
    if (index >= lines_.size())
        return {};
    if (index == 0) {
        std::string text = lines_[0].item;
        ReplaceTabs(text);
        return text;
    }
    return EditorDisplayText(lines_[index].item);
}

std::string MenuEditorModel::StorageLine(std::size_t index) const {
    if (index >= lines_.size())
        return {};
    if (index == 0)
        return lines_[0].item;
    return ItemValueName(lines_[index].id) + lines_[index].item;
}

LineFields MenuEditorModel::FieldsOf(std::size_t index) const {
    LineFields f;
    if (KindOf(index) != LineKind::Item)
        return f;
    const std::string &item = lines_[index].item;
    std::string parts[4];
    std::size_t field = 0;
    for (std::size_t i = 0; i < item.size(); ++i) {
        const char c = item[i];
        if (c == ':' && !(i + 1 < item.size() && item[i + 1] == '\\') && field < 3) {
            ++field;
            continue;
        }
        parts[field] += c;
    }
    const std::size_t tab = parts[0].find('\t');
    f.name = parts[0].substr(0, tab);
    if (tab != std::string::npos)
        f.accelerator = parts[0].substr(tab + 1);
    f.grayed = ParseMenuEntry(item).grayed;
    f.commandLine = parts[1];
    StripState(f.commandLine);
    if (menu_ == kAddinsMenu) {
        f.program = NamesProgram(f.commandLine);
        if (!f.program) {
            f.function = parts[2];
            f.parameters = parts[3];
            StripState(f.function);
            StripState(f.parameters);
        }
    }
    return f;
}

void MenuEditorModel::Choose(int index) {
    refused_ = false;
    chosen_ = index >= 0 && static_cast<std::size_t>(index) < lines_.size() ? index : -1;
}

BeginStep MenuEditorModel::Begin(EditAction action, LineFields *fields) {
    action_ = action;
    if (chosen_ < 0)
        return action == EditAction::EditItem ? BeginStep::Skip : BeginStep::NoSelection;
    // A new line has no shortcut of its own yet: the chosen line's must stay taken.
    oldAccelerator_ = 0;
    inSubmenu_ = false;
    program_ = false;
    const LineKind kind = KindOf(static_cast<std::size_t>(chosen_));
    if (action == EditAction::AddItem)
        return BeginStep::Reset;
    if (kind == LineKind::Anchor)
        return BeginStep::Reset;
    if (action == EditAction::AddSubmenu)
        return BeginStep::Header;
    if (action != EditAction::EditItem || kind == LineKind::Separator || kind == LineKind::Other)
        return BeginStep::Reset;
    if (kind == LineKind::Submenu) {
        action_ = EditAction::EditHeader;
        if (fields) {
            *fields = LineFields();
            fields->name = ParseMenuEntry(lines_[chosen_].item).text;
        }
        return BeginStep::Header;
    }
    LineFields f = FieldsOf(static_cast<std::size_t>(chosen_));
    oldAccelerator_ = AcceleratorCode(f.accelerator);
    inSubmenu_ = EndsInSubmenuMark(static_cast<std::size_t>(chosen_));
    program_ = f.program;
    if (fields)
        *fields = f;
    return BeginStep::Item;
}

std::string MenuEditorModel::OldAcceleratorName() const {
    if (oldAccelerator_ == 0)
        return {};
    for (const std::string &name : AcceleratorNames())
        if (AcceleratorCode(name) == oldAccelerator_)
            return name;
    return {};
}

bool MenuEditorModel::ChooseAccelerator(const std::string &name) {
    refused_ = false;
    const std::uint32_t code = AcceleratorCode(name);
    // The edited item's own shortcut is no conflict with itself.
    if (code != 0 && code != oldAccelerator_ && InUse(code))
        refused_ = true;
    return !refused_;
}

EditResult MenuEditorModel::Update(const ItemForm &form) {
    if (menu_ == 0 || chosen_ < 0 || action_ == EditAction::None || action_ == EditAction::Delete ||
        action_ == EditAction::Separator)
        return EditResult::Nothing;
    if (form.name.empty())
        return EditResult::Missing;
    const bool header = action_ == EditAction::AddSubmenu || action_ == EditAction::EditHeader;
    const bool edit = action_ == EditAction::EditItem || action_ == EditAction::EditHeader;
    if (edit && chosen_ == 0)
        return EditResult::Nothing;
    std::string item;
    std::string accelerator;
    std::uint32_t code = 0;
    if (header) {
        item = SubmenuHeaderString(form.name);
    } else {
        if (form.commandLine.empty())
            return EditResult::Missing;
        const bool program = edit ? program_ : NamesProgram(form.commandLine);
        const bool addinDll = menu_ == kAddinsMenu && !program;
        if (addinDll && (form.function.empty() || form.parameters.empty()))
            return EditResult::Missing;
        // A refused choice leaves the item's own shortcut as it was.
        accelerator = refused_ ? OldAcceleratorName() : form.accelerator;
        code = AcceleratorCode(accelerator);
        if (code == 0)
            accelerator.clear();
        ItemParts parts;
        parts.text = form.name;
        parts.accelerator = accelerator;
        parts.commandLine = form.commandLine;
        if (addinDll) {
            parts.function = form.function;
            parts.parameters = form.parameters;
        }
        parts.state = form.state;
        parts.inSubmenu = action_ == EditAction::EditItem && inSubmenu_;
        item = ComposeItemString(parts);
    }
    // Longer values are skipped when the menu is read back, which would lose the item.
    if (item.size() + (form.submenuChecked ? 1 : 0) > kItemBufferSize)
        return EditResult::TooLong;
    const bool changedKey = !header && code != oldAccelerator_;
    if (changedKey && oldAccelerator_ != 0)
        Retire(oldAccelerator_);
    if (!header)
        oldAccelerator_ = code;
    if (edit) {
        EditorLine &line = lines_[chosen_];
        line.item = item;
        if (changedKey)
            Use(code, line.id);
        return EditResult::Done;
    }
    return InsertLine(item, header ? LineKind::Submenu : LineKind::Item, form.submenuChecked, accelerator);
}

EditResult MenuEditorModel::AddSeparator(bool submenuChecked) {
    action_ = EditAction::Separator;
    if (menu_ == 0)
        return EditResult::Nothing;
    return InsertLine(SeparatorString(false), LineKind::Separator, submenuChecked, std::string());
}

EditResult MenuEditorModel::InsertLine(std::string item, LineKind kind, bool submenuChecked,
                                       const std::string &accelerator) {
    if (chosen_ < 0)
        return EditResult::NoSelection;
    if (lines_.size() - 1 >= static_cast<std::size_t>(kMaxUserMenuItems))
        return EditResult::Full;
    const std::size_t at = static_cast<std::size_t>(chosen_) + 1;
    if (submenuChecked && kind != LineKind::Submenu) {
        if (KindOf(at) == LineKind::Submenu) {
            if (EndsInMark(item))
                item.pop_back();
        } else if (!EndsInMark(item)) {
            item += '^';
        }
    }
    if (const std::uint32_t code = AcceleratorCode(accelerator))
        Use(code, counter_);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), EditorLine{counter_, item});
    ++counter_;
    chosen_ = static_cast<int>(at);
    return EditResult::Done;
}

EditResult MenuEditorModel::Delete() {
    action_ = EditAction::Delete;
    if (chosen_ == 0)
        return EditResult::Nothing;
    if (chosen_ < 0)
        return EditResult::NoSelection;
    if (const std::uint32_t code = AcceleratorCode(FieldsOf(static_cast<std::size_t>(chosen_)).accelerator))
        Retire(code);
    // A header's items would otherwise join the submenu above it: they move to the top level.
    if (KindOf(static_cast<std::size_t>(chosen_)) == LineKind::Submenu) {
        for (std::size_t i = static_cast<std::size_t>(chosen_) + 1; i < lines_.size() && EndsInMark(lines_[i].item); ++i)
            lines_[i].item.pop_back();
    }
    lines_.erase(lines_.begin() + chosen_);
    chosen_ = -1; // the list shows no selection now: a second delete must not hit the next line
    oldAccelerator_ = 0;
    inSubmenu_ = false;
    return EditResult::Done;
}

bool MenuEditorModel::MoveUp() {
    if (menu_ == 0 || chosen_ < 2)
        return false;
    Swap(static_cast<std::size_t>(chosen_), static_cast<std::size_t>(chosen_ - 1));
    --chosen_;
    return true;
}

bool MenuEditorModel::MoveDown() {
    if (menu_ == 0 || chosen_ < 1 || static_cast<std::size_t>(chosen_) + 1 >= lines_.size())
        return false;
    Swap(static_cast<std::size_t>(chosen_), static_cast<std::size_t>(chosen_ + 1));
    ++chosen_;
    return true;
}

void MenuEditorModel::Swap(std::size_t a, std::size_t b) {
    std::swap(lines_[a], lines_[b]);
}

std::vector<std::string> MenuEditorModel::ItemsToStore() const {
    std::vector<std::string> items;
    for (std::size_t i = 1; i < lines_.size(); ++i) {
        std::string s = lines_[i].item;
        const LineKind kind = KindOfItem(s);
        if (kind != LineKind::Separator && kind != LineKind::Submenu) {
            const std::size_t n = s.size();
            if (EndsInMark(s)) {
                if (!(n >= 3 && s[n - 3] == ';'))
                    s.insert(n - 1, ";0");
            } else if (!(n >= 2 && s[n - 2] == ';')) {
                s += ";0";
            }
        }
        items.push_back(s);
    }
    return items;
}

bool MenuEditorModel::InUse(std::uint32_t code) const {
    for (std::uint32_t reserved : reserved_)
        if (reserved == code)
            return true;
    if (!inUse_)
        return false;
    const std::uint8_t modifiers = static_cast<std::uint8_t>(code >> 16);
    const std::uint16_t key = static_cast<std::uint16_t>(code & 0xFFFF);
    for (const AccelEntry &e : *inUse_)
        if ((e.modifiers & kModifierMask) == modifiers && e.key == key)
            return true;
    return false;
}

void MenuEditorModel::Retire(std::uint32_t code) {
    if (!inUse_)
        return;
    const std::uint8_t modifiers = static_cast<std::uint8_t>(code >> 16);
    const std::uint16_t key = static_cast<std::uint16_t>(code & 0xFFFF);
    // From the end: user entries follow the built-in ones, which stay taken.
    for (auto e = inUse_->rbegin(); e != inUse_->rend(); ++e)
        if ((e->modifiers & kModifierMask) == modifiers && e->key == key) {
            e->modifiers = 0; // inert: matches no choice
            e->key = 0;
            return;
        }
}

void MenuEditorModel::Use(std::uint32_t code, int command) {
    if (!inUse_ || code == 0)
        return;
    inUse_->push_back({static_cast<std::uint8_t>(code >> 16), static_cast<std::uint16_t>(code & 0xFFFF),
                       static_cast<std::uint16_t>(command)});
}

} // namespace vantor
