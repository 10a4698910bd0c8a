// Build output text: the header and the tool-output chunk rule.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace vantor {

inline constexpr const char kBuildHeaderHead[] = "P R O J E C T  ";
inline constexpr std::size_t kToolChunkSize = 1023;  // bytes read from a tool's pipe at a time

// "P R O J E C T  " + name + two line ends.
std::string BuildHeader(const std::string& projectName);

// The linker's indented "   Creating library ..." line: 4th char 'C', 8th 't'.
// Such a chunk gets a carriage return appended before it is shown.
bool IsImportLibraryChunk(std::string_view chunk);

} // namespace vantor
