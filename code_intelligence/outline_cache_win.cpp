/*
 * Keeps one OutlineCache per edit window in a map that lives as long as the program. A change
 * notification only passes line numbers to the cache; the text is read later, when Result calls
 * back for the lines it needs.
 */
#include "code_intelligence/outline_cache_win.h"

#include <map>

#include "codeedit/editctl.h"
#include "code_intelligence/outline_cache.h"

namespace vantor {
namespace {

std::map<HWND, OutlineCache> &Caches() {
    static std::map<HWND, OutlineCache> caches;
    return caches;
}

} // namespace

OutlineResult CachedOutlineOf(HWND edit, const OutlineRequest &request) {
    const int count = editctl::GetLineCount(edit);
    auto &caches = Caches();
    auto it = caches.find(edit);
    if (it == caches.end() || !it->second.Answers(request)) {
        // The old cache goes first because emplace leaves the value of a key already present as it
        // is.
        if (it != caches.end())
            caches.erase(it);
        it = caches.emplace(edit, OutlineCache(request, count)).first;
    } else if (it->second.LineCount() != count) {
        it->second.Reset(count); // a change went by unnoticed: the whole text again
    }
    return it->second.Result([edit, count](int first, int end, const std::function<bool(std::string_view)> &sink) {
        const LONG from = editctl::LineIndex(edit, first);
        // No line follows the last one to mark its end, so the text length does.
        const LONG to = end < count ? editctl::LineIndex(edit, end) : editctl::GetTextLength(edit);
        if (from >= 0 && to > from)
            editctl::ReadText(edit, from, to - from, sink);
    });
}

void OnOutlineLinesChanged(const codeedit::LinesChangedInfo &info) {
    auto it = Caches().find(info.nmhdr.hwndFrom);
    if (it != Caches().end())
        it->second.Change(info.first, info.oldEnd, info.newEnd);
}

void ForgetOutlineCache(HWND edit) {
    Caches().erase(edit);
}

} // namespace vantor
