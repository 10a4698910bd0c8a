// Build output text: the header, the tool-output chunk rule, the failure
// decision, the error-line search and the click split. Plain text in, plain
// data out, so the build window stays a thin layer over it.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

inline constexpr const char kBuildHeaderHead[] = "P R O J E C T  ";
inline constexpr std::size_t kToolChunkSize = 1023;  // bytes read from a tool's pipe at a time
inline constexpr std::size_t kBuildOutputLimit = 10000;
inline constexpr std::size_t kClickSelectionLimit = 250;
inline constexpr std::size_t kOutputLineLimit = 255;

// "P R O J E C T  " + name + two line ends.
std::string BuildHeader(const std::string& projectName);

// The linker's indented "   Creating library ..." line: 4th char 'C', 8th 't'.
// Such a chunk gets a carriage return appended before it is shown.
bool IsImportLibraryChunk(std::string_view chunk);

// Position of the first whole-word, case-insensitive "error" in text at or
// after from; npos when there is none.
std::size_t FindWholeWordError(std::string_view text, std::size_t from = 0);

// The build failed when the output holds the whole word "error". The header
// line names the project, not a tool's result, so it is not searched: a project
// called "error" would otherwise fail every build.
bool BuildOutputFailed(std::string_view output);

// Source lines (counting from 0) named by the build output's error lines
// "file(line) : error" / "file (line): error" whose file is docTitle (compared
// without regard to case), in the order of the output. Duplicates are kept:
// the caller marks each one.
std::vector<int> FindErrorLines(std::string_view output, const std::string& docTitle);

// What a released click on a build-output line selects, split into the file
// text and the line number given in parentheses. Empty when the selection is
// longer than 250 characters or not of the error form.
struct ErrorLineRef {
    std::string file;
    int line = 0; // as printed (counting from 1)
};
std::optional<ErrorLineRef> SplitErrorLine(std::string_view selection);

// Leading decimal digits of text (no sign); 0 when there are none.
int ParseDecimal(std::string_view text);

} // namespace vantor
