#include "app/features.h"

#include "app/commands.h"
#include "building/building_feature.h"
#include "code_intelligence/code_intelligence_feature.h"
#include "custom/custom_feature.h"
#include "documents/documents_feature.h"
#include "host/command_table.h"
#include "host/feature_hooks.h"
#include "printing/printing_feature.h"
#include "project/project_feature.h"
#include "search/search_feature.h"
#include "sessions/sessions_feature.h"
#include "text_tools/text_tools_feature.h"
#include "tool_libraries/tool_libraries_feature.h"

namespace vantor {

FeatureHooks& Hooks() {
    static FeatureHooks hooks;
    return hooks;
}

void RegisterFeatures() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    CommandTable& t = EditorCommands();
    FeatureHooks& h = Hooks();
    RegisterFrameCommands(t);
    RegisterDocumentsFeature(t, h);
    RegisterTextToolsFeature(t, h);
    RegisterSearchFeature(t, h);
    RegisterCodeIntelligenceFeature(t, h);
    RegisterPrintingFeature(t, h);
    RegisterProjectFeature(t, h);
    RegisterBuildingFeature(t, h);
    RegisterCustomFeature(t, h);
    RegisterToolLibrariesFeature(t, h);
    RegisterSessionsFeature(t, h);
}

} // namespace vantor
