#include "custom/editor_fonts_win.h"

#include <cstring>

#include "host/dpi_win.h"
#include "host/edit_fonts.h"
#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "host/tabs.h"
#include "custom/colour_changer_win.h"
#include "custom/font_rules.h"
#include "project/project_tree.h"

namespace vantor {
namespace {

static_assert(sizeof(LOGFONTA) == sizeof(FontImage), "stored fonts are LOGFONTA images");

LOGFONTA ToLogFont(const FontImage& image) {
    LOGFONTA lf = {};
    std::memcpy(&lf, &image, sizeof lf);
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    return lf;
}

FontImage ToImage(const LOGFONTA& lf) {
    FontImage image;
    std::memcpy(static_cast<void*>(&image), &lf, sizeof image);
    image.faceName[sizeof image.faceName - 1] = '\0';
    return image;
}

void FocusCurrentEdit() {
    if (HWND edit = CurrentEdit())
        SetFocus(edit);
}

// The tree and its list take the new font at once; the old one goes after they let go of it.
void ReplaceTreeFont() {
    EditorState& ed = Editor();
    LOGFONTA lf = ToLogFont(AppSettings().fontTree);
    lf.lfHeight = FontHeightForDpi(lf.lfHeight);
    HFONT font = CreateFontIndirectA(&lf);
    for (HWND pane : {ProjectTree(), ProjectList()})
        if (pane)
            SendMessageA(pane, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (ed.treeFont)
        DeleteObject(ed.treeFont);
    ed.treeFont = font;
}

} // namespace

void SendFontsToControls() {
    const codeedit::FontSet& set = *EditFonts();
    for (int i = 1; i < TabCount(); ++i)
        if (HWND edit = TabEdit(i))
            editctl::SetFonts(edit, set);
    if (HWND sample = ColourChangerSample())
        editctl::SetFonts(sample, set);
}

void ApplyFontSettings() {
    ShrinkLineMarker();
    ReplaceEditFonts(true, true, [](const codeedit::FontSet&) { SendFontsToControls(); });
    ReplaceTreeFont();
}

void ChooseEditorFont(int kind) {
    if (!IsFontKind(kind))
        return;
    const FontKind which = static_cast<FontKind>(kind);
    FontImage& record = FontRecord(AppSettings(), which);
    LOGFONTA lf = ToLogFont(record);
    // Screen fonts are stored at 96 DPI; the dialog shows them as they look now.
    if (which != FontKind::Print)
        lf.lfHeight = FontHeightForDpi(lf.lfHeight);
    CHOOSEFONTA cf = {};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = Editor().mainWindow;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST;
    if (which == FontKind::Print) {
        cf.Flags |= CF_LIMITSIZE;
        cf.nSizeMin = kPrintFontMinPoints;
        cf.nSizeMax = kPrintFontMaxPoints;
    }
    if (!Prompts().ChooseFontDialog(cf)) {
        FocusCurrentEdit();
        return;
    }
    ShrinkLineMarker();
    record = ToImage(lf);
    if (which != FontKind::Print)
        record.height = StoredFontHeight(lf.lfHeight);
    switch (which) {
    case FontKind::Edit:
    case FontKind::Line:
        // Every control is handed the new set before the old handles are deleted.
        ReplaceEditFonts(which == FontKind::Edit, which == FontKind::Line,
                         [](const codeedit::FontSet&) { SendFontsToControls(); });
        break;
    case FontKind::Tree:
        ReplaceTreeFont();
        SendFontsToControls();
        break;
    case FontKind::Print:
        AdjustPrintFont(record);
        SendFontsToControls();
        break;
    }
    FocusCurrentEdit();
}

} // namespace vantor
