// Caption and menu ids of DlgSamples (its Wine test drives them).
#pragma once

namespace vantor::programs {

inline constexpr const char kDlgSamplesCaption[] = "Common Dialog Samples";
inline constexpr const char kDlgSamplesHint[] = "Choose a dialog from the Dialogs menu.";

enum DlgSampleCommand {
    kDlgOpen = 1001,
    kDlgSave,
    kDlgFont,
    kDlgColor,
    kDlgFind,
    kDlgReplace,
    kDlgPageSetup,
    kDlgPrint,
    kDlgExit,
    kDlgResult = 100, // the read-only edit box that reports each answer
};

} // namespace vantor::programs
