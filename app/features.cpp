#include "app/features.h"

#include "building/building_feature.h"
#include "code_intelligence/code_intelligence_feature.h"
#include "custom/custom_feature.h"
#include "documents/documents_feature.h"
#include "host/command_table.h"
#include "printing/printing_feature.h"
#include "project/project_feature.h"
#include "search/search_feature.h"
#include "text_tools/text_tools_feature.h"
#include "tool_libraries/tool_libraries_feature.h"

namespace vantor {

void DeclareEditorCommands(CommandTable& t) {
    DeclareFrameCommands(t);
    DeclareDocumentsCommands(t);
    DeclareTextToolsCommands(t);
    DeclareSearchCommands(t);
    DeclareCodeIntelligenceCommands(t);
    DeclarePrintingCommands(t);
    DeclareProjectCommands(t);
    DeclareBuildingCommands(t);
    DeclareCustomCommands(t);
    DeclareToolLibrariesCommands(t);
}

CommandTable& EditorCommands() {
    static CommandTable table = [] {
        CommandTable t;
        DeclareEditorCommands(t);
        return t;
    }();
    return table;
}

CommandStates ComputeCommandStates(const CommandSnapshot& s) { return EditorCommands().States(s); }

} // namespace vantor
