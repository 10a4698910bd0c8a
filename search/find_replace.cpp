#include "search/find_replace.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "search/replace_pass.h"

namespace vantor {
namespace {

constexpr const char kNoMoreMatches[] = "There Are No More Matches.\r\nWould You Like To Restart From The";

// True when the selection is exactly a match of the search text under the current flags,
// so "Replace" never overwrites text the user did not search for.
bool SelectionIsMatch(const FindState &state, SearchTarget &target, TextRange sel) {
    if (sel.start >= sel.end || state.searchText.empty())
        return false;
    TextRange found = target.Find(state.searchText, sel.start, sel.end, state.flags | kSearchDown);
    return found == sel;
}

// Replaces the selection when it is a match; the range then continues beside the
// inserted text. Returns whether a replacement was made.
bool ReplaceSelectedMatch(FindState &state, SearchTarget &target) {
    TextRange sel = target.Selection();
    if (!SelectionIsMatch(state, target, sel))
        return false;
    const std::string with = target.ReplacementFor(sel, state.replaceText, state.flags);
    target.ReplaceSelection(with);
    TextRange inserted{sel.start, sel.start + static_cast<long>(with.size())};
    target.Select(inserted);
    state.match = inserted;
    // Down: go on after the inserted text. Up: the text before the replacement is
    // unchanged, so the search goes on from its start.
    state.range.start = state.searchUp ? inserted.start : inserted.end;
    return true;
}

} // namespace

std::string RestartQuestion(bool searchUp) {
    return std::string(kNoMoreMatches) + (searchUp ? " Bottom?" : " Top?");
}

std::string FitSearchText(const std::string &text) {
    return text.size() > kSearchTextMax ? text.substr(0, kSearchTextMax) : text;
}

void PrepareFindNext(FindState &state, const std::string &selectedText, TextRange selection) {
    state.searchText = FitSearchText(selectedText);
    state.flags = kSearchDown;
    state.searchUp = false;
    state.match = selection;
    state.range = TextRange{selection.start + 1, -1};
}

void PrepareFindPrevious(FindState &state, const std::string &selectedText, TextRange selection) {
    state.searchText = FitSearchText(selectedText);
    state.flags = 0;
    state.searchUp = true;
    state.match = selection;
    state.range = TextRange{selection.start, 0};
}

void PrepareRepeatFind(FindState &state, bool up, const std::string &wordAtCaret, TextRange selection) {
    if (state.searchText.empty()) {
        state.searchText = FitSearchText(wordAtCaret);
        state.flags = kSearchWholeWord;
    }
    state.flags = (state.flags & (kSearchWholeWord | kSearchMatchCase)) | (up ? 0u : kSearchDown);
    state.searchUp = up;
    state.match = selection;
    // Down starts past the selection's first character, so the match now selected is passed.
    state.range = up ? TextRange{selection.start, 0} : TextRange{selection.start + 1, -1};
}

namespace {
bool IsSearchWordChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '@' || c == '$' || c == '?' || u >= 0x80;
}
} // namespace

std::string WordAroundColumn(const std::string &line, std::size_t column) {
    column = std::min(column, line.size());
    std::size_t start = column, end = column;
    while (start > 0 && IsSearchWordChar(line[start - 1]))
        --start;
    while (end < line.size() && IsSearchWordChar(line[end]))
        ++end;
    return line.substr(start, end - start);
}

void PrepareDialogSearch(FindState &state, const DialogInput &input, TextRange selection, bool withReplacement) {
    state.flags = 0;
    state.match = selection;
    state.searchText = FitSearchText(input.what);
    state.range = TextRange{selection.start, -1};
    if (input.wholeWord)
        state.flags |= kSearchWholeWord;
    if (input.matchCase)
        state.flags |= kSearchMatchCase;
    if (input.regex)
        state.flags |= kSearchRegex;
    if (input.up) {
        state.searchUp = true;
        state.range.end = 0;
    } else {
        state.searchUp = false;
        state.flags |= kSearchDown;
    }
    if (withReplacement)
        state.replaceText = FitSearchText(input.with);
}

bool FindNextMatch(FindState &state, SearchTarget &target) {
    if (state.searchText.empty()) {
        state.lastResult = -1;
        return false;
    }
    for (;;) {
        TextRange found = target.Find(state.searchText, state.range.start, state.range.end, state.flags);
        state.lastResult = found.start;
        if (found.start < 0) {
            if (!target.AskRestart(state.searchUp))
                return false;
            if (state.searchUp) {
                state.range = TextRange{target.Length(), 0};
            } else {
                target.Select(TextRange{0, 0});
                state.range = TextRange{0, -1};
            }
            continue;
        }
        // The match that is already selected is not found a second time. Only that one:
        // a match right after a replacement or at the top after a restart is a new one.
        if (!state.searchUp && found == target.Selection()) {
            state.range.start = found.start + 1;
            continue;
        }
        state.match = found;
        target.Select(found);
        target.ShowMatch();
        return true;
    }
}

bool ReplaceAndFindNext(FindState &state, SearchTarget &target) {
    ReplaceSelectedMatch(state, target);
    return FindNextMatch(state, target);
}

namespace {

// One pass of Replace All: the matches are gathered on the unchanged text, then applied as
// one edit. Down, each search goes on after the previous match, as it would after replacing
// it; up, the text before a match is untouched by its replacement.
int ReplaceAllPass(FindState &state, SearchTarget &target, bool first) {
    std::vector<Replacement> list;
    const long n = static_cast<long>(state.searchText.size());
    const bool regex = (state.flags & kSearchRegex) != 0; // matches of any length, empty ones too
    if (first && SelectionIsMatch(state, target, target.Selection()) && state.searchUp) {
        TextRange sel = target.Selection();
        list.push_back(Replacement{sel.start, sel.end, target.ReplacementFor(sel, state.replaceText, state.flags)});
        state.range.start = sel.start;
    }
    for (;;) {
        TextRange found = target.Find(state.searchText, state.range.start, state.range.end, state.flags);
        if (found.start < 0 || (!regex && found.end - found.start != n))
            break;
        list.push_back(Replacement{found.start, found.end, target.ReplacementFor(found, state.replaceText, state.flags)});
        if (state.searchUp) {
            if (found.start == 0)
                break;
            state.range.start = found.start;
        } else {
            // After an empty match the next search starts one character on.
            state.range.start = found.end > found.start ? found.end : found.end + 1;
            if (state.range.start > target.Length())
                break;
        }
    }
    if (list.empty())
        return 0;
    if (state.searchUp)
        std::reverse(list.begin(), list.end());
    const SpanOf span = ReplacementSpan(list);
    ReplacedText done = ApplyReplacements(target.TextOf(span.start, span.end), span.start, list);
    target.ReplaceRange(span.start, span.end, done.text);
    // The last replacement made is selected, as if each had been made in turn.
    const Replacement &last = state.searchUp ? list.front() : list.back();
    const long shift = static_cast<long>(done.text.size()) - (span.end - span.start);
    TextRange inserted{last.start, last.start + static_cast<long>(last.text.size())};
    if (!state.searchUp) {
        inserted.start += shift - static_cast<long>(last.text.size()) + (last.end - last.start);
        inserted.end = inserted.start + static_cast<long>(last.text.size());
    }
    target.Select(inserted);
    state.match = inserted;
    state.range.start = state.searchUp ? inserted.start : inserted.end;
    return done.applied;
}

} // namespace

int ReplaceAllMatches(FindState &state, SearchTarget &target) {
    state.lastResult = -1;
    if (state.searchText.empty())
        return 0;
    int count = 0;
    for (bool first = true;; first = false) {
        count += ReplaceAllPass(state, target, first);
        if (!target.AskRestart(state.searchUp))
            break;
        if (state.searchUp) {
            state.range = TextRange{target.Length(), 0};
        } else {
            target.Select(TextRange{0, 0});
            state.range = TextRange{0, -1};
        }
    }
    state.lastResult = -1;
    target.ShowMatch();
    return count;
}

} // namespace vantor
