/*
 * Declares the page setup and print commands in the command table, under "printing".
 */
#include "printing/printing_feature.h"

#include "host/command_table.h"
#include "resources/command_ids.h"

namespace vantor {

void DeclarePrintingCommands(CommandTable& t) {
    t.Declare(IDM_FILE_PAGE_SETUP, "printing");
    t.Declare(IDM_FILE_PRINT, "printing");
}

} // namespace vantor
