/*
 * Binds each search command to the function that carries it out and hooks the results pane into
 * the frame, so the frame reaches the pane only through these function pointers.
 */
#include "search/search_feature.h"

#include "host/command_table.h"
#include "host/feature_hooks.h"
#include "resources/command_ids.h"
#include "search/find_dialog.h"
#include "search/find_in_files.h"

namespace vantor {

void RegisterSearchFeature(CommandTable& t, FeatureHooks& hooks) {
    t.Bind(IDM_EDIT_FIND, [](int) { ShowFindDialog(); });
    t.Bind(IDM_EDIT_FIND_NEXT, [](int) { FindNext(); });
    t.Bind(IDM_EDIT_FIND_PREV, [](int) { FindPrevious(); });
    t.Bind(IDM_EDIT_REPLACE, [](int) { ShowReplaceDialog(); });
    t.Bind(IDM_EDIT_FIND_IN_FILES, [](int) { ShowFindInFilesDialog(); });
    t.Bind(IDM_EDIT_REPLACE_IN_FILES, [](int) { ShowReplaceInFilesDialog(); });
    // The flag is the direction: false repeats the search forward, true backward.
    t.Bind(IDM_KEY_FIND_NEXT, [](int) { RepeatFind(false); });
    t.Bind(IDM_KEY_FIND_PREVIOUS, [](int) { RepeatFind(true); });
    // frame: creation, layout, messages, close
    hooks.resultsPaneShown = FindResultsShown;
    hooks.resultsPane = FindResultsPane;
    // Appended, not assigned, so handlers other features have added stay in the list.
    hooks.listTakesKey.push_back(FindResultsTakeKey);
}

} // namespace vantor
