/*
 * Binds the page setup and print commands to their Windows handlers, and gives the frame the hooks
 * that set up and release printing.
 */
#include "printing/printing_feature.h"

#include "host/command_table.h"
#include "host/feature_hooks.h"
#include "printing/printing_win.h"
#include "resources/command_ids.h"

namespace vantor {

void RegisterPrintingFeature(CommandTable& t, FeatureHooks& hooks) {
    t.Bind(IDM_FILE_PAGE_SETUP, [](int) { ShowPageSetup(); });
    t.Bind(IDM_FILE_PRINT, [](int) { PrintDocument(); });
    // frame: creation, layout, messages, close
    hooks.initPrinting = InitPrinting;
    hooks.releasePrinting = ReleasePrinting;
}

} // namespace vantor
