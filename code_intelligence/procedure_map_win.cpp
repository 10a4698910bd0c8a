/*
 * Holds a ProcedureMap for each edit window once its caret procedure is asked for. That first
 * question reads the whole text; afterwards each change notification reads the new lines
 * immediately, leaving later questions a plain lookup.
 */
#include "code_intelligence/procedure_map_win.h"

#include <map>

#include "codeedit/editctl.h"
#include "code_intelligence/procedure_map.h"

namespace vantor {
namespace {

std::map<HWND, ProcedureMap> &Maps() {
    static std::map<HWND, ProcedureMap> maps;
    return maps;
}

// Reads the lines [first, newEnd) of the control's text into the change begun on map.
void ReadLines(HWND edit, ProcedureMap &map, int first, int newEnd) {
    const int count = editctl::GetLineCount(edit);
    const int from = editctl::LineIndex(edit, first);
    const int to = newEnd < count ? editctl::LineIndex(edit, newEnd) : editctl::GetTextLength(edit);
    if (from >= 0 && to >= from)
        editctl::ReadText(edit, from, to - from, [&](std::string_view piece) {
            map.Feed(piece);
            return true;
        });
    // Called even if nothing was read, so that the change is always closed.
    map.EndChange(newEnd >= count);
}

} // namespace

std::string CaretProcedureOf(HWND edit, int line) {
    if (!edit)
        return {};
    auto &maps = Maps();
    auto it = maps.find(edit);
    if (it == maps.end()) {
        it = maps.emplace(edit, ProcedureMap()).first;
        const int count = editctl::GetLineCount(edit);
        // The new map is empty, so the whole text counts as lines inserted at 0.
        it->second.BeginChange(0, 0, count);
        ReadLines(edit, it->second, 0, count);
    }
    return it->second.ProcedureAt(line);
}

void OnEditLinesChanged(const codeedit::LinesChangedInfo &info) {
    auto &maps = Maps();
    auto it = maps.find(info.nmhdr.hwndFrom);
    if (it == maps.end())
        return; // made when first asked
    it->second.BeginChange(info.first, info.oldEnd, info.newEnd);
    ReadLines(info.nmhdr.hwndFrom, it->second, info.first, info.newEnd);
}

// Windows can reuse a handle value, and a map left behind would answer for the new control with
// the old text's procedures.
void ForgetProcedureMap(HWND edit) {
    Maps().erase(edit);
}

} // namespace vantor
