/*
 * Declares the search commands under one owner name, apart from the code that carries them out.
 * Two of them also get a function that works out their enabled state from a snapshot.
 */
#include "search/search_feature.h"

#include "host/command_table.h"
#include "resources/command_ids.h"

namespace vantor {

void DeclareSearchCommands(CommandTable& t) {
    const char* owner = "search";
    // Find Next and Find Previous search for the selected text.
    for (int id : {IDM_EDIT_FIND_NEXT, IDM_EDIT_FIND_PREV})
        t.Declare(id, owner, [](const CommandSnapshot& s, int id, CommandStates& out) {
            // An empty selection leaves nothing to search for.
            out.Enable(id, s.selectionLength != 0, true);
        });
    for (int id : {IDM_EDIT_FIND, IDM_EDIT_REPLACE, IDM_EDIT_FIND_IN_FILES, IDM_EDIT_REPLACE_IN_FILES,
                   IDM_KEY_FIND_NEXT, IDM_KEY_FIND_PREVIOUS})
        t.Declare(id, owner);
}

} // namespace vantor
