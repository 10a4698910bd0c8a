/*
 * Declares the text tools' commands under one owner name and gives those with a changing state a
 * rule. Each rule reads a CommandSnapshot, not the editor, and writes its answer to CommandStates.
 */
#include "text_tools/text_tools_feature.h"

#include "host/command_table.h"
#include "resources/command_ids.h"

namespace vantor {

void DeclareTextToolsCommands(CommandTable& t) {
    const char* owner = "text tools";
    // Either history is enough: with nothing to undo but something to redo, clearing stays
    // enabled.
    t.Declare(IDM_EDIT_CLEAR_UNDO, owner, [](const CommandSnapshot& s, int id, CommandStates& out) {
        out.Enable(id, s.canUndo || s.canRedo, false);
    });
    t.Declare(IDM_EDIT_UNDO, owner,
              [](const CommandSnapshot& s, int id, CommandStates& out) { out.Enable(id, s.canUndo, true); });
    t.Declare(IDM_EDIT_REDO, owner,
              [](const CommandSnapshot& s, int id, CommandStates& out) { out.Enable(id, s.canRedo, true); });
    t.Declare(IDM_EDIT_PASTE, owner,
              [](const CommandSnapshot& s, int id, CommandStates& out) { out.Enable(id, s.clipboardHasText, true); });
    t.Declare(IDM_EDIT_EMPTY_CLIPBOARD, owner,
              [](const CommandSnapshot& s, int id, CommandStates& out) { out.Enable(id, s.clipboardHasText, false); });
    // The rule captures nothing and gets the id as an argument, so one lambda serves all three.
    for (int id : {IDM_EDIT_CUT, IDM_EDIT_COPY, IDM_EDIT_DELETE})
        t.Declare(id, owner, [](const CommandSnapshot& s, int id, CommandStates& out) {
            out.Enable(id, s.selectionLength != 0, true);
        });
    for (int id : {IDM_EDIT_SELECT_ALL, IDM_EDIT_SHIFT_RIGHT, IDM_EDIT_SHIFT_LEFT, IDM_EDIT_SHIFT_COLUMN,
                   IDM_FORMAT_TABS_TO_SPACES, IDM_TOOLS_KEY_TRANSLATOR})
        t.Declare(id, owner);
}

} // namespace vantor
