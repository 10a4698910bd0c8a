// The colour changer as plain data: which entry each swatch shows, what a click on a
// label puts into the sample, the one-step undo and the defaults. The dialog procedure
// (colour_changer_win.cpp) shows the result.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/settings.h"

namespace vantor {

// Swatches 201-226 show "Colors Misc" entries 0-25, 227-240 "Colors Syntax" entries 0-13;
// the label of swatch n is n + 100.
inline constexpr int kFirstSwatch = 201;
inline constexpr int kLastMiscSwatch = 226;
inline constexpr int kFirstSyntaxSwatch = 227;
inline constexpr int kLastSwatch = 240;
inline constexpr int kSwatchCount = kLastSwatch - kFirstSwatch + 1;
inline constexpr int kLabelOffset = 100;
inline constexpr int kFirstLabel = kFirstSwatch + kLabelOffset;
inline constexpr int kLastLabel = kLastSwatch + kLabelOffset;
inline constexpr int kDialogsSwatch = 207; // the dialog background: the changer repaints itself
inline constexpr int kDialogsEntry = 6;

bool IsSwatch(int id);
bool IsLabel(int id);
bool IsGroupSwatch(int id);

// The entry a swatch edits.
struct ColourSlot {
    bool syntax = false; // false: "Colors Misc"
    int index = 0;
};
ColourSlot SlotOfSwatch(int swatchId);
std::uint32_t& EntryOf(Settings& s, ColourSlot slot);
std::uint32_t EntryOf(const Settings& s, ColourSlot slot);

// A picked colour keeps the entry's style bits (the high byte).
std::uint32_t WithChosenRgb(std::uint32_t entry, std::uint32_t rgb);

// The texts beside the swatches, swatch 201 first.
extern const char* const kColourLabelTexts[kSwatchCount];

// The fixed assembler fragment that shows every colour role; 29 lines, each ending in CR LF.
extern const char kColourSampleText[];
inline constexpr int kSampleHiliteLine = 2; // the include line: highlights and the selection
inline constexpr int kSampleSelectionLength = 20;

// A group's words for the sample: a comma met after more than 25 characters on the line
// becomes a line break; at most 1,023 characters.
inline constexpr std::size_t kGroupSampleLimit = 1023;
std::string GroupSampleText(std::string_view list);

// What a click on a label shows in the sample.
struct LabelEffect {
    bool sampleText = false;   // the sample fragment
    bool redrawDialog = false; // the "Dialogs" label repaints the changer instead
    int hiliteKind = 0;        // line 2 highlighted with this kind (1-4 colours, 5 error)
    bool selectLine = false;   // the first 20 characters of line 2 selected
    int group = 0;             // the words of keyword group 1-14
};
LabelEffect EffectOfLabel(int labelId);

// The last change, for "Undo Chg".
struct ColourUndo {
    int swatch = 0; // 0: nothing to undo
    std::uint32_t value = 0;
    ColourSlot slot;
};

class ColourChangerModel {
public:
    explicit ColourChangerModel(Settings& settings) : s_(settings) {}

    // A click on a swatch: remembers its entry for undo before the colour dialog opens,
    // so a cancelled dialog still leaves the change undoable.
    void BeginChange(int swatchId);
    // The entry's current RGB, for the colour dialog.
    std::uint32_t CurrentRgb(int swatchId) const;
    // The colour the dialog returned.
    void ApplyChosen(int swatchId, std::uint32_t rgb);
    bool CanUndo() const { return undo_.swatch != 0; }
    // Puts the remembered value back; returns the swatch it belonged to, 0 when nothing was recorded.
    int Undo();
    // Copies the three default blocks over the live ones; the undo record stays.
    void RestoreDefaults();

private:
    Settings& s_;
    ColourUndo undo_;
};

} // namespace vantor
