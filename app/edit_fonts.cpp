#include "host/edit_fonts.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "host/dpi_win.h"
#include "core/settings.h"

namespace vantor {
namespace {

codeedit::FontSet gFonts = {};
// Sets made for other zoom heights. Controls that were not given the new set keep
// drawing with the old handles, so they stay alive until the editor closes; one set
// per height bounds what a long zooming session can hold.
std::map<int, codeedit::FontSet> gRetired;

void DeleteSet(codeedit::FontSet& set) {
    for (HFONT* f : {&set.normal, &set.bold, &set.italic, &set.boldItalic, &set.lineNumbers}) {
        if (*f)
            DeleteObject(*f);
        *f = nullptr;
    }
}

HFONT MakeFont(const FontImage& image, int weight, bool italic) {
    LOGFONTA lf = {};
    static_assert(sizeof(lf) == sizeof(image), "stored fonts are LOGFONTA images");
    std::memcpy(&lf, &image, sizeof lf);
    if (weight)
        lf.lfWeight = weight;
    if (italic)
        lf.lfItalic = TRUE;
    lf.lfHeight = FontHeightForDpi(lf.lfHeight);
    return CreateFontIndirectA(&lf);
}

void BuildSet() {
    const Settings& s = AppSettings();
    gFonts.normal = MakeFont(s.fontEdit, 0, false);
    gFonts.bold = MakeFont(s.fontEdit, FW_SEMIBOLD, false);
    gFonts.italic = MakeFont(s.fontEdit, 0, true);
    gFonts.boldItalic = MakeFont(s.fontEdit, FW_SEMIBOLD, true);
    gFonts.lineNumbers = MakeFont(s.fontLine, 0, false);
}

} // namespace

void CreateEditFonts() {
    DestroyEditFonts();
    BuildSet();
}

void ChangeEditFontHeight(int height) {
    const int old = AppSettings().fontEdit.height;
    if (height == old && gFonts.normal)
        return;
    if (gFonts.normal) {
        gRetired[old] = gFonts; // never holds the current height: it is taken out when reused
        gFonts = {};
    }
    AppSettings().fontEdit.height = height;
    auto again = gRetired.find(height);
    if (again != gRetired.end()) {
        gFonts = again->second;
        gRetired.erase(again);
        return;
    }
    BuildSet();
}

void ReplaceEditFonts(bool edit, bool line, const std::function<void(const codeedit::FontSet&)>& handOut) {
    const Settings& s = AppSettings();
    codeedit::FontSet old = {};
    if (edit) {
        old.normal = gFonts.normal;
        old.bold = gFonts.bold;
        old.italic = gFonts.italic;
        old.boldItalic = gFonts.boldItalic;
        gFonts.bold = MakeFont(s.fontEdit, FW_SEMIBOLD, false);
        gFonts.boldItalic = MakeFont(s.fontEdit, FW_SEMIBOLD, true);
        gFonts.italic = MakeFont(s.fontEdit, 0, true);
        gFonts.normal = MakeFont(s.fontEdit, 0, false);
    }
    if (line) {
        old.lineNumbers = gFonts.lineNumbers;
        gFonts.lineNumbers = MakeFont(s.fontLine, 0, false);
    }
    if (handOut)
        handOut(gFonts);
    DeleteSet(old);
    for (auto& entry : gRetired)
        DeleteSet(entry.second);
    gRetired.clear();
}

void DestroyEditFonts() {
    DeleteSet(gFonts);
    for (auto& entry : gRetired)
        DeleteSet(entry.second);
    gRetired.clear();
}

codeedit::FontSet* EditFonts() { return &gFonts; }

int ZoomedFontHeight(int height, int wheelDelta) {
    if (wheelDelta > 0)
        ++height;
    else if (wheelDelta < 0)
        --height;
    return std::clamp(height, kLargestFontHeight, kSmallestFontHeight);
}

} // namespace vantor
