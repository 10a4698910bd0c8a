#include "custom/colour_changer_win.h"

#include <commctrl.h>

#include <memory>

#include "host/chrome.h"
#include "host/edit_fonts.h"
#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "host/tabs.h"
#include "custom/colour_changer_model.h"
#include "custom/keyword_groups_win.h"
#include "project/project_tree.h"
#include "resources/resource_ids.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

constexpr COLORREF kRgbMask = 0x00FFFFFF;

struct ChangerState {
    HWND dialog = nullptr;
    HWND sample = nullptr;
    HBRUSH brush = nullptr; // "Dialogs" background, remade when the entry changes
    COLORREF brushColour = 0;
    std::unique_ptr<ColourChangerModel> model;
};
ChangerState gChanger;

// The block as CEM_SETCOLORS takes it (COLORREF is unsigned long here, the settings hold uint32_t).
const COLORREF* MiscBlock() { return reinterpret_cast<const COLORREF*>(AppSettings().colorsMisc.data()); }

COLORREF Misc(int entry) { return AppSettings().colorsMisc[static_cast<std::size_t>(entry)] & kRgbMask; }

HBRUSH DialogBrush() {
    COLORREF colour = Misc(kDialogsEntry);
    if (!gChanger.brush || gChanger.brushColour != colour) {
        if (gChanger.brush)
            DeleteObject(gChanger.brush);
        gChanger.brush = CreateSolidBrush(colour);
        gChanger.brushColour = colour;
    }
    return gChanger.brush;
}

// Keyword groups hold for every control, so any one of them can take them.
HWND KeywordTarget() { return CurrentEdit() ? CurrentEdit() : gChanger.sample; }

COLORREF SwatchColour(int id) { return EntryOf(AppSettings(), SlotOfSwatch(id)) & kRgbMask; }

void DrawSwatch(const DRAWITEMSTRUCT& di) {
    HBRUSH fill = CreateSolidBrush(SwatchColour(static_cast<int>(di.CtlID)));
    FillRect(di.hDC, &di.rcItem, fill);
    DeleteObject(fill);
    FrameRect(di.hDC, &di.rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (di.itemState & ODS_FOCUS) {
        RECT inner = di.rcItem;
        InflateRect(&inner, -2, -2);
        DrawFocusRect(di.hDC, &inner);
    }
}

// Command 200: every swatch repaints with its entry; an open properties list is hidden and
// shown again so that it repaints too, since the changer may have been drawn over it.
void RepaintSwatches(HWND dialog) {
    for (int id = kFirstSwatch; id <= kLastSwatch; ++id)
        if (HWND swatch = GetDlgItem(dialog, id)) {
            InvalidateRect(swatch, nullptr, FALSE);
            UpdateWindow(swatch);
        }
    EditorState& ed = Editor();
    if (ed.propertiesShown && ed.propList && IsWindowVisible(ed.propList)) {
        ShowWindow(ed.propList, SW_HIDE);
        ShowWindow(ed.propList, SW_SHOW);
    }
}

void RedrawChanger(HWND dialog) {
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RepaintSwatches(dialog);
}

void ShowSampleText() {
    if (gChanger.sample)
        SetWindowTextA(gChanger.sample, kColourSampleText);
}

void ShowGroupWords(int group) {
    if (!gChanger.sample || group < 1 || group > kKeywordGroupCount)
        return;
    std::string text = GroupSampleText(kKeywordGroups[static_cast<std::size_t>(group - 1)]);
    SetWindowTextA(gChanger.sample, text.c_str());
}

int SampleLineStart(int line) {
    return static_cast<int>(SendMessageA(gChanger.sample, EM_LINEINDEX, line, 0));
}

void OnLabel(HWND dialog, int id) {
    LabelEffect effect = EffectOfLabel(id);
    if (effect.group) {
        ShowGroupWords(effect.group);
        return;
    }
    if (effect.redrawDialog) {
        RedrawChanger(dialog);
        return;
    }
    if (!effect.sampleText || !gChanger.sample)
        return;
    ShowSampleText();
    if (effect.hiliteKind)
        editctl::SetLineHilite(gChanger.sample, kSampleHiliteLine, effect.hiliteKind);
    if (effect.selectLine) {
        int start = SampleLineStart(kSampleHiliteLine);
        SendMessageA(gChanger.sample, EM_SETSEL, start, start + kSampleSelectionLength);
    }
}

void AfterEntryChanged(HWND dialog, int swatch) {
    ApplyColours();
    if (IsGroupSwatch(swatch)) {
        SendKeywordGroups(KeywordTarget(), kKeywordGroupCount);
        ShowGroupWords(SlotOfSwatch(swatch).index + 1);
    } else if (swatch == kDialogsSwatch) {
        RedrawChanger(dialog);
    } else {
        ShowSampleText();
    }
}

void OnSwatch(HWND dialog, int id) {
    gChanger.model->BeginChange(id);
    EnableWindow(GetDlgItem(dialog, IDC_COLOUR_UNDO), TRUE);
    static_assert(sizeof(COLORREF) == sizeof(std::uint32_t), "custom colours are a COLORREF block");
    CHOOSECOLORA cc = {};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = Editor().mainWindow;
    cc.rgbResult = gChanger.model->CurrentRgb(id);
    cc.lpCustColors = reinterpret_cast<COLORREF*>(AppSettings().colorsCust.data());
    cc.Flags = CC_FULLOPEN | CC_RGBINIT;
    bool chosen = Prompts().ChooseColorDialog(cc);
    if (gChanger.dialog != dialog) // closed while the colour dialog was up
        return;
    if (!chosen) {
        SetFocus(dialog);
        return;
    }
    gChanger.model->ApplyChosen(id, cc.rgbResult);
    AfterEntryChanged(dialog, id);
}

void OnDefaults(HWND dialog) {
    if (gChanger.sample)
        SetWindowTextA(gChanger.sample, "");
    gChanger.model->RestoreDefaults();
    SendKeywordGroups(KeywordTarget(), kKeywordGroupCount);
    ApplyColours();
    RedrawChanger(dialog);
}

void OnUndo(HWND dialog) {
    int swatch = gChanger.model->Undo();
    if (!swatch)
        return;
    EnableWindow(GetDlgItem(dialog, IDC_COLOUR_UNDO), FALSE);
    ApplyColours();
    if (IsGroupSwatch(swatch)) {
        SendKeywordGroups(KeywordTarget(), kKeywordGroupCount);
        ShowGroupWords(SlotOfSwatch(swatch).index + 1);
    }
}

void Forget(HWND dialog) {
    if (gChanger.dialog != dialog)
        return;
    if (gChanger.brush)
        DeleteObject(gChanger.brush);
    gChanger = ChangerState{};
    if (Editor().modelessTool == dialog)
        Editor().modelessTool = nullptr;
}

void CloseChanger(HWND dialog) {
    Forget(dialog);
    if (HWND edit = CurrentEdit())
        SetFocus(edit);
    DestroyWindow(dialog);
}

BOOL OnInit(HWND dialog) {
    gChanger.dialog = dialog;
    gChanger.sample = GetDlgItem(dialog, IDC_COLOUR_SAMPLE);
    gChanger.model = std::make_unique<ColourChangerModel>(AppSettings());
    for (int i = 0; i < kSwatchCount; ++i)
        SetDlgItemTextA(dialog, kFirstLabel + i, kColourLabelTexts[i]);
    if (gChanger.sample) {
        editctl::SetFonts(gChanger.sample, *EditFonts());
        editctl::SetColors(gChanger.sample, MiscBlock());
        editctl::ToggleLineNums(gChanger.sample);
    }
    EnableWindow(GetDlgItem(dialog, IDC_COLOUR_UNDO), FALSE);
    MakeColoredButton(dialog, IDC_COLOUR_DEFAULTS, ButtonScheme::Green, true);
    MakeColoredButton(dialog, IDC_COLOUR_UNDO, ButtonScheme::Accept, true);
    MakeColoredButton(dialog, IDC_COLOUR_CLOSE, ButtonScheme::Close, true);
    SendMessageA(dialog, DM_SETDEFID, IDC_COLOUR_CLOSE, 0); // Enter closes, as Esc does
    return TRUE;
}

void OnCommand(HWND dialog, int id, int code) {
    if (code != 0) // STN_CLICKED and BN_CLICKED; double clicks and enable changes are not clicks
        return;
    if (id == IDC_COLOUR_REFRESH)
        RepaintSwatches(dialog);
    else if (IsSwatch(id))
        OnSwatch(dialog, id);
    else if (IsLabel(id))
        OnLabel(dialog, id);
    else if (id == IDC_COLOUR_DEFAULTS)
        OnDefaults(dialog);
    else if (id == IDC_COLOUR_UNDO)
        OnUndo(dialog);
    else if (id == IDC_COLOUR_CLOSE || id == IDCANCEL)
        CloseChanger(dialog);
}

} // namespace

INT_PTR CALLBACK ColourChangerProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        return OnInit(dialog);
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, AppSettings().colorsChrome[kChromeDialogText] & kRgbMask);
        SetBkColor(dc, Misc(kDialogsEntry));
        return reinterpret_cast<INT_PTR>(DialogBrush());
    }
    case WM_DRAWITEM: {
        auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if ((di->CtlType != ODT_STATIC && di->CtlType != ODT_BUTTON) || !IsSwatch(static_cast<int>(di->CtlID)))
            return FALSE;
        DrawSwatch(*di);
        return TRUE;
    }
    case WM_PAINT:
    case WM_MOVE:
        PostMessageA(dialog, WM_COMMAND, IDC_COLOUR_REFRESH, 0);
        return FALSE;
    case WM_COMMAND:
        OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_CLOSE:
        CloseChanger(dialog);
        return TRUE;
    case WM_DESTROY: // also when the main window goes down with the changer open
        Forget(dialog);
        return FALSE;
    default:
        return FALSE;
    }
}

void ShowColourChanger() {
    EditorState& ed = Editor();
    if (gChanger.dialog || ed.modelessTool)
        return;
    Chrome().colourChanger = [] { return gChanger.dialog; };
    HWND owner = CurrentEdit() ? CurrentEdit() : ed.mainWindow;
    HWND dialog = CreateDialogParamA(ed.instance, MAKEINTRESOURCEA(IDD_COLOUR_CHANGER), owner, vantor::GuardedDialogProc<ColourChangerProc>, 0);
    if (!dialog)
        return;
    ed.modelessTool = dialog;
    ShowWindow(dialog, SW_SHOW);
    SendMessageA(dialog, WM_COMMAND, IDC_COLOUR_REFRESH, 0);
}

HWND ColourChangerWindow() { return gChanger.dialog; }
HWND ColourChangerSample() { return gChanger.sample; }

void ApplyColours() {
    EditorState& ed = Editor();
    HBRUSH old = ed.listBrush;
    ed.listBrush = CreateSolidBrush(Misc(5));
    if (old)
        DeleteObject(old);
    BroadcastToControls(codeedit::CEM_SETCOLORS, 0, reinterpret_cast<LPARAM>(MiscBlock()));
    if (gChanger.sample)
        editctl::SetColors(gChanger.sample, MiscBlock());
    const COLORREF text = Misc(10), back = Misc(5);
    if (HWND tree = ProjectTree()) {
        TreeView_SetTextColor(tree, text);
        TreeView_SetBkColor(tree, back);
    }
    if (HWND list = ProjectList()) {
        ListView_SetTextColor(list, text);
        ListView_SetTextBkColor(list, back);
        ListView_SetBkColor(list, back);
        InvalidateRect(list, nullptr, TRUE);
    }
    // The properties panes and the "Lines" tab draw themselves from the block.
    for (HWND pane : {ed.propSelector, ed.propList, TabControl()})
        if (pane)
            InvalidateRect(pane, nullptr, TRUE);
    if (HWND dialog = gChanger.dialog) {
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        SetFocus(dialog);
    }
}

} // namespace vantor
