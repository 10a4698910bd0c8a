#include "sessions/sessions_feature.h"

#include "host/feature_hooks.h"
#include "sessions/session_win.h"

namespace vantor {

void RegisterSessionsFeature(CommandTable&, FeatureHooks& hooks) {
    hooks.tabsOfferedAtClose.push_back(StoreSessions);
    hooks.commandLineFileOpened.push_back([](const std::string& keepCurrent) { RestoreStartupSession(keepCurrent); });
}

} // namespace vantor
