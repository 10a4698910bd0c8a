#include "app/command_line.h"

#include <algorithm>

#include "core/text_helpers.h"

namespace vantor {
namespace {

constexpr std::size_t kMaxExtension = 4;
constexpr std::size_t kFoldedExtension = 3;

// Text from the start (after a leading quote) up to and including the last backslash before end.
std::string FolderPart(const std::string& line, std::size_t end) {
    std::size_t start = (!line.empty() && line[0] == '"') ? 1 : 0;
    if (end <= start)
        return {};
    std::size_t slash = line.rfind('\\', end - 1);
    if (slash == std::string::npos || slash < start)
        return {};
    return line.substr(start, slash + 1 - start);
}

} // namespace

CommandLine ParseCommandLine(const std::string& commandLine) {
    CommandLine result;
    std::string line = commandLine;
    std::size_t fileStart = std::string::npos;

    const std::size_t length = line.size();
    bool quotedProgramOnly = length >= 2 && line[0] == '"' && line[length - 2] == '"';
    if (!quotedProgramOnly) {
        if (!line.empty() && line[0] == '"')
            line.erase(std::remove(line.begin(), line.end(), '"'), line.end());
        std::size_t colon = line.size() > 2 ? line.find(':', 2) : std::string::npos;
        if (colon != std::string::npos)
            fileStart = colon - 1;
    }

    if (fileStart != std::string::npos) {
        std::string path = line.substr(fileStart);
        if (!path.empty() && path.back() == '"')
            path.pop_back();
        std::size_t slash = path.rfind('\\');
        std::string title = slash == std::string::npos ? path : path.substr(slash + 1);
        if (path.size() <= kMaxPath && title.size() <= kMaxTitle) {
            result.hasFile = true;
            result.docPath = path;
            result.docTitle = title;
            std::size_t dot = title.find('.');
            if (dot != std::string::npos) {
                result.docExt = title.substr(dot + 1, kMaxExtension);
                FoldLower(result.docExt, kFoldedExtension);
            }
        }
    }

    result.programFolder = FolderPart(line, fileStart == std::string::npos ? line.size() : fileStart);
    if (result.programFolder.size() > kMaxPath)
        result.programFolder.clear();
    return result;
}

} // namespace vantor
