// Find and replace on whatever text a SearchTarget stands for: the current edit
// control in the editor, a plain string in the unit tests. The flags and ranges are
// those of a rich edit control's extended find.
#pragma once
#include <string>

namespace vantor {

// Same values as FR_DOWN, FR_WHOLEWORD and FR_MATCHCASE.
enum SearchFlags : unsigned {
    kSearchDown = 1,
    kSearchWholeWord = 2,
    kSearchMatchCase = 4,
    kSearchRegex = 0x100, // not a rich edit flag: the target searches by regular expression
};

// The search and replacement texts are 100-character fields; longer selections are cut.
constexpr std::size_t kSearchTextMax = 100;

struct TextRange {
    long start = 0;
    long end = 0;
    bool operator==(const TextRange &o) const { return start == o.start && end == o.end; }
};

// The document a search runs on, and the one question it may ask.
class SearchTarget {
public:
    virtual ~SearchTarget() = default;
    // Extended find: forward over [min, max] with kSearchDown (max -1: to the end),
    // else backward from min down to max. start -1 when nothing matches.
    virtual TextRange Find(const std::string &what, long min, long max, unsigned flags) = 0;
    virtual long Length() = 0;
    virtual TextRange Selection() = 0;
    virtual void Select(TextRange range) = 0;
    // Undoable; the caret ends after the inserted text.
    virtual void ReplaceSelection(const std::string &text) = 0;
    // The characters [start, end).
    virtual std::string TextOf(long start, long end) = 0;
    // Replaces [start, end) by text as one edit and one undo step.
    virtual void ReplaceRange(long start, long end, const std::string &text) = 0;
    // What replaces the match: the replacement as typed, or with a regular expression's
    // $ groups filled in from the unchanged text.
    virtual std::string ReplacementFor(TextRange match, const std::string &with, unsigned flags) { return with; }
    // Scrolls the selected match into view and centres its line.
    virtual void ShowMatch() = 0;
    // "There Are No More Matches..." : true to restart from the other end.
    virtual bool AskRestart(bool searchUp) = 0;
};

// The search record and the texts and flags that stay from one search to the next.
struct FindState {
    std::string searchText;
    std::string replaceText;
    unsigned flags = kSearchDown;
    bool searchUp = false;
    long lastResult = -1; // start of the last match, -1 when the last search found nothing
    TextRange range{0, -1}; // search range; end -1 means to the end of the text
    TextRange match;        // the match found; also holds the selection a search starts from
};

// What the find or replace dialog shows when a button is pressed.
struct DialogInput {
    std::string what;
    std::string with;
    bool wholeWord = false;
    bool matchCase = false;
    bool up = false;
    bool regex = false;
};

// The question asked when a search runs off the end of the text.
std::string RestartQuestion(bool searchUp);

// Cuts a text to the length of the search fields.
std::string FitSearchText(const std::string &text);

// F8: the selection, forward, neither whole word nor case, from just after the selection start.
void PrepareFindNext(FindState &state, const std::string &selectedText, TextRange selection);
// F9: the selection, backward from the selection start.
void PrepareFindPrevious(FindState &state, const std::string &selectedText, TextRange selection);
// F3 / Shift+F3: the last search again, down or up from the selection, with its whole-word and
// case flags; with no search yet, the word at the caret as a whole word.
void PrepareRepeatFind(FindState &state, bool up, const std::string &wordAtCaret, TextRange selection);
// The word (letters, digits and _ @ $ ?) that the caret at column touches in line; empty if none.
std::string WordAroundColumn(const std::string &line, std::size_t column);
// A press of "Find Next", "&Replace" or "Replace &All"; withReplacement reads the replacement too.
void PrepareDialogSearch(FindState &state, const DialogInput &input, TextRange selection, bool withReplacement);

// Searches with the record as it stands and selects the match; asks to restart at the end.
// True when a match was selected, false when the user declined to restart (or there is
// no search text).
bool FindNextMatch(FindState &state, SearchTarget &target);

// "&Replace": replaces the selection when it is a match of the search text, then searches on.
bool ReplaceAndFindNext(FindState &state, SearchTarget &target);
// "Replace &All": every match from the selection on (down) or back from it (up) is replaced
// in one edit; at the end the restart question may start another pass over the whole text,
// until the user declines. Returns the number of replacements.
int ReplaceAllMatches(FindState &state, SearchTarget &target);

} // namespace vantor
