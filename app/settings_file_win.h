// Options "Export Settings..." and "Import Settings...": every value of the settings key in
// one .ini file; an import takes effect at once.
#pragma once

namespace vantor {

void ExportSettingsFile();
void ImportSettingsFile();

} // namespace vantor
