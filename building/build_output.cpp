/*
 * Builds the header text and recognises one kind of linker chunk, testing its length before
 * indexing it.
 */
#include "building/build_output.h"

namespace vantor {

std::string BuildHeader(const std::string& projectName) { return kBuildHeaderHead + projectName + "\r\n\r\n"; }

bool IsImportLibraryChunk(std::string_view chunk) { return chunk.size() >= 8 && chunk[3] == 'C' && chunk[7] == 't'; }

} // namespace vantor
