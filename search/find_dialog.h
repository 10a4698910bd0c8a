// Find and replace in the current document: the two modeless dialogs and the
// F8 / F9 searches for the selected text.
#pragma once
#include <windows.h>

#include "search/find_replace.h"
#include "search/text_matcher.h"

namespace vantor {

void ShowFindDialog();    // 6029
void FindNext();          // 6030
void FindPrevious();      // 6031
void ShowReplaceDialog(); // 6032
void RepeatFind(bool up); // F3, Shift+F3

// The texts, flags and record that stay from one search to the next.
FindState &SearchState();

// The current edit control as a search target: EM_FINDTEXTEX (or a regular expression
// over the control's text), the selection, and the restart question through the prompter.
class EditSearchTarget : public SearchTarget {
public:
    explicit EditSearchTarget(HWND edit) : edit_(edit) {}
    TextRange Find(const std::string &what, long min, long max, unsigned flags) override;
    long Length() override;
    TextRange Selection() override;
    void Select(TextRange range) override;
    void ReplaceSelection(const std::string &text) override;
    std::string TextOf(long start, long end) override;
    void ReplaceRange(long start, long end, const std::string &text) override;
    std::string ReplacementFor(TextRange match, const std::string &with, unsigned flags) override;
    void ShowMatch() override;
    bool AskRestart(bool searchUp) override;

private:
    const std::string &Text();

    HWND edit_;
    // The control's text while it is unchanged, for regular-expression searches.
    std::string text_;
    bool textValid_ = false;
    DocumentRegex regex_;
};

// Compiles the dialog's expression; false after telling the user what is wrong with it.
bool CheckDialogRegex(HWND owner, const std::string &pattern, bool matchCase, bool wholeWord);

} // namespace vantor
