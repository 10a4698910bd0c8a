// The properties list, the goto dialog's procedure list and the caret procedure taken from
// the document's declarations instead of the outline's fixed patterns: every form the
// assembler accepts, in any case and anywhere in the file.
#pragma once
#include <string>

#include "code_intelligence/asm_declarations.h"
#include "code_intelligence/outline.h"

namespace vantor {

// The entries of a category (0-6, 4 also for the procedure list, 8 the procedure that holds
// request.targetLine) in file order; the list box sorts them where its style says.
OutlineResult OutlineFromDeclarations(const FileDeclarations &decls, const OutlineRequest &request);

} // namespace vantor
