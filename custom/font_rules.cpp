#include "custom/font_rules.h"

#include <cstring>

namespace vantor {
namespace {

constexpr std::int32_t kBoldWeight = 700;
constexpr std::int32_t kPrintBoldWeight = 600;
constexpr std::int32_t kPrintHeightLimit = -9;

} // namespace

bool IsFontKind(int kind) { return kind >= 1 && kind <= kFontKindCount; }

FontImage DefaultPrintFont() {
    FontImage f;
    f.height = -10;
    f.weight = 600;
    std::strncpy(f.faceName, "Courier New", sizeof f.faceName - 1);
    return f;
}

FontImage& PrintFont() {
    static FontImage font = DefaultPrintFont();
    return font;
}

void AdjustPrintFont(FontImage& font) {
    if (font.weight == kBoldWeight)
        font.weight = kPrintBoldWeight;
    if (font.height < kPrintHeightLimit)
        font.height += 1;
}

FontImage& FontRecord(Settings& s, FontKind kind) {
    switch (kind) {
    case FontKind::Edit:
        return s.fontEdit;
    case FontKind::Line:
        return s.fontLine;
    case FontKind::Tree:
        return s.fontTree;
    case FontKind::Print:
        break;
    }
    return PrintFont();
}

} // namespace vantor
