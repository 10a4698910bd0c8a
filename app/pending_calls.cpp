// Each body is empty on purpose: see pending_calls.h.
#include "app/pending_calls.h"

namespace vantor::pending {

void ToolCommand(int id) {}
void WorkAreaCommand(int id) {}
void HideToolCompanion(char tool) {}
void ShowToolCompanion(char tool) {}
void CloseToolOfTab(char tool) {}

} // namespace vantor::pending
