// The messages of the last build: error marks in the build window and in every
// open document, jumps from a build-window line into the file it names, and
// the Next / Previous Error commands.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "building/tool_messages.h"

namespace vantor {

// A new build starts: forget the last one's messages; names resolve against
// these folders.
void ResetBuildMessages(const std::string& projectFolder, const std::vector<std::string>& includeFolders);
// Messages as they arrive; error lines are marked in the build window.
void AddBuildMessages(std::vector<LoggedMessage> messages);
// The last build has an error or warning to go to.
bool HasBuildMessages();
// Marks the error lines of every open document (kind 5).
void MarkErrorsInOpenDocuments();
// 0-based line of the first error the current document has; -1 when none.
int FirstErrorLineOfCurrentDocument();
// A click on a build-window line: jumps when it is a message line. False otherwise.
bool JumpFromOutputLine(int line);

// F4 and Shift+F4: the next (forward) or previous error or warning of the last
// build, wrapping at either end. A pane with its own list of places takes the key
// before it gets here while that pane has the focus.
void StepThroughMessages(bool forward);

} // namespace vantor
