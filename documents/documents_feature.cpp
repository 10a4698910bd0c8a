/*
 * Declares the document commands in the command table under one owner name and gives the save
 * commands rules for when they are enabled. Each rule works only from the command snapshot it is
 * passed and holds no state of its own. The remaining commands are declared without a rule.
 */
#include "documents/documents_feature.h"

#include "host/command_table.h"
#include "resources/command_ids.h"

namespace vantor {

void DeclareDocumentsCommands(CommandTable& t) {
    const char* owner = "documents";
    // A hex view saves only through "Save Hex As", and only once it is changed.
    t.Declare(IDM_FILE_SAVE, owner, [](const CommandSnapshot& s, int id, CommandStates& out) {
        out.Enable(id, s.docKind != 2 && s.modified, true);
    });
    // Unlike Save, this needs no change first: an unmodified document can be written under another
    // name.
    t.Declare(IDM_FILE_SAVE_AS, owner,
              [](const CommandSnapshot& s, int id, CommandStates& out) { out.Enable(id, s.docKind != 2, false); });
    t.Declare(IDM_FILE_SAVE_ALL, owner,
              [](const CommandSnapshot& s, int id, CommandStates& out) { out.Enable(id, s.docKind != 2, true); });
    t.Declare(IDM_FILE_SAVE_HEX_AS, owner, [](const CommandSnapshot& s, int id, CommandStates& out) {
        out.Enable(id, s.docKind == 2 && s.modified, false);
    });
    for (int id : {IDM_FILE_NEW, IDM_FILE_OPEN, IDM_FILE_OPEN_HEX, IDM_OPT_DISPLAY_REGISTRY, IDM_OPT_DIR_ROOT,
                   IDM_OPT_DIR_MASM, IDM_OPT_DIR_PROJECTS, IDM_OPT_DIR_INCLUDE, IDM_OPT_DIR_USER1, IDM_OPT_DIR_USER2,
                   IDM_OPT_DIR_BACKUP})
        t.Declare(id, owner);
    t.DeclareRange(IDM_RECENT_FIRST, IDM_RECENT_LAST, owner);
}

} // namespace vantor
