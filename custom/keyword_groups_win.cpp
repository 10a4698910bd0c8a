#include "custom/keyword_groups_win.h"

#include "codeedit/editctl.h"
#include "core/settings.h"
#include "custom/keyword_groups.h"

namespace vantor {

void SendKeywordGroups(HWND edit, int count) {
    if (!edit)
        return;
    const Settings& s = AppSettings();
    for (int g = 0; g < count && g < kKeywordGroupCount; ++g)
        editctl::SetKeywords(edit, s.colorsSyntax[static_cast<std::size_t>(g)], kKeywordGroups[static_cast<std::size_t>(g)]);
}

} // namespace vantor
