// The menu commands of code assistance (go to definition, references, back, completion,
// parameter info).
#pragma once

namespace vantor {

// True when id is one of them (it has then run on the current document).
bool RunCodeCommand(int id);

} // namespace vantor
