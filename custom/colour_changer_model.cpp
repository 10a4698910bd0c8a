#include "custom/colour_changer_model.h"

namespace vantor {
namespace {

constexpr std::uint32_t kRgbMask = 0x00FFFFFF;
constexpr std::size_t kBreakAfter = 25;
// Labels that act differently from "show the sample".
constexpr int kDialogsLabel = kDialogsSwatch + kLabelOffset;
constexpr int kFirstHiliteLabel = 312; // "Hilight Line #1" .. "Error Selection"
constexpr int kLastHiliteLabel = 316;
constexpr int kBackSelectionLabel = 302;
constexpr int kTextSelectionLabel = 309;

} // namespace

const char* const kColourLabelTexts[kSwatchCount] = {
    // Background Colors
    "Edit Window", "Selection", "Selection Bar", "Line Numbers", "Seperator", "Tree And List", "Dialogs",
    // Text Colors
    "Editor", "Selection", "Line Numbers", "Tree And List",
    // Highlight Line Colors
    "Hilight Line #1", "Hilight Line #2", "Hilight Line #3", "Hilight Line #4", "Error Selection",
    // Syntax Colors
    "Commments", "String", "Quote", "Comma", "Math", "Decision", "Operator", "Label", "API'S", "API Proc call",
    "Group 01", "Group 02", "Group 03", "Group 04", "Group 05", "Group 06", "Group 07", "Group 08", "Group 09",
    "Group 10", "Group 11", "Group 12", "Group 13", "Group 14"};

const char kColourSampleText[] = "      title   Editor\r\n"
                                 "         comment '==========='\r\n"
                                 "         include  Build.asm\r\n"
                                 ".code\r\n"
                                 "\r\n"
                                 "; H A V E  A  N I C E  D A Y!\r\n"
                                 "start:\r\n"
                                 "      INVOKE     GetModuleHandle, NULL\r\n"
                                 "         mov     hInst, eax\r\n"
                                 "\r\n"
                                 "WndProc PROC uses ebx hwnd:DWORD\r\n"
                                 "LOCAL    rect:RECT\r\n"
                                 "      INVOKE     GetSystemMetrics, SM_CYCAPTION\r\n"
                                 "         mov     eax, lParam      ; Get width\r\n"
                                 "         and     eax, 0ffffh      ; Lowword\r\n"
                                 "         shr     eax, 2           ; /4\r\n"
                                 "         mov     [sbParts+4], eax\r\n"
                                 "      .if ExtType == 'a' && ExtType + 1 == 's'\r\n"
                                 "            mov     eax, dword ptr[esi+edx+4]\r\n"
                                 "           push     ebx\r\n"
                                 "            pop     w1\r\n"
                                 "      .endif\r\n"
                                 "        call     ChgFont\r\n"
                                 "        fdiv     ST(0), ST(1)\r\n"
                                 "Ret0:\r\n"
                                 "         xor    eax, eax\r\n"
                                 "         ret\r\n"
                                 "WndProc ENDP\r\n"
                                 "\r\n";

bool IsSwatch(int id) { return id >= kFirstSwatch && id <= kLastSwatch; }
bool IsLabel(int id) { return id >= kFirstLabel && id <= kLastLabel; }
bool IsGroupSwatch(int id) { return id >= kFirstSyntaxSwatch && id <= kLastSwatch; }

ColourSlot SlotOfSwatch(int swatchId) {
    if (IsGroupSwatch(swatchId))
        return {true, swatchId - kFirstSyntaxSwatch};
    return {false, swatchId - kFirstSwatch};
}

std::uint32_t& EntryOf(Settings& s, ColourSlot slot) {
    return slot.syntax ? s.colorsSyntax[static_cast<std::size_t>(slot.index)]
                       : s.colorsMisc[static_cast<std::size_t>(slot.index)];
}

std::uint32_t EntryOf(const Settings& s, ColourSlot slot) {
    return slot.syntax ? s.colorsSyntax[static_cast<std::size_t>(slot.index)]
                       : s.colorsMisc[static_cast<std::size_t>(slot.index)];
}

std::uint32_t WithChosenRgb(std::uint32_t entry, std::uint32_t rgb) {
    return (entry & ~kRgbMask) | (rgb & kRgbMask);
}

std::string GroupSampleText(std::string_view list) {
    std::string text;
    std::size_t sinceBreak = 0;
    for (char c : list) {
        if (text.size() >= kGroupSampleLimit)
            break;
        if (c == ',' && sinceBreak > kBreakAfter) {
            text += '\r';
            sinceBreak = 0;
            continue;
        }
        text += c;
        ++sinceBreak;
    }
    return text;
}

LabelEffect EffectOfLabel(int labelId) {
    LabelEffect effect;
    if (!IsLabel(labelId))
        return effect;
    int swatch = labelId - kLabelOffset;
    if (IsGroupSwatch(swatch)) {
        effect.group = swatch - kFirstSyntaxSwatch + 1;
        return effect;
    }
    if (labelId == kDialogsLabel) {
        effect.redrawDialog = true;
        return effect;
    }
    effect.sampleText = true;
    if (labelId >= kFirstHiliteLabel && labelId <= kLastHiliteLabel)
        effect.hiliteKind = labelId - kFirstHiliteLabel + 1;
    effect.selectLine = labelId == kBackSelectionLabel || labelId == kTextSelectionLabel;
    return effect;
}

void ColourChangerModel::BeginChange(int swatchId) {
    if (!IsSwatch(swatchId))
        return;
    ColourSlot slot = SlotOfSwatch(swatchId);
    undo_ = {swatchId, EntryOf(s_, slot), slot};
}

std::uint32_t ColourChangerModel::CurrentRgb(int swatchId) const {
    if (!IsSwatch(swatchId))
        return 0;
    return EntryOf(static_cast<const Settings&>(s_), SlotOfSwatch(swatchId)) & kRgbMask;
}

void ColourChangerModel::ApplyChosen(int swatchId, std::uint32_t rgb) {
    if (!IsSwatch(swatchId))
        return;
    std::uint32_t& entry = EntryOf(s_, SlotOfSwatch(swatchId));
    entry = WithChosenRgb(entry, rgb);
}

int ColourChangerModel::Undo() {
    if (!CanUndo())
        return 0;
    ColourUndo undo = undo_;
    undo_ = {};
    EntryOf(s_, undo.slot) = undo.value;
    return undo.swatch;
}

void ColourChangerModel::RestoreDefaults() {
    s_.colorsMisc = kDefaultMiscColors;
    s_.colorsSyntax = kDefaultSyntaxColors;
    s_.colorsCust = kDefaultCustomColors;
}

} // namespace vantor
