// Reading what the MASM32 tools (and assemblers that speak their dialect) print:
// which lines are errors, warnings or the follow-up lines under them, and the
// file position each names. Plain text in, plain data out.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

enum class MessageKind : int { kNone = 0, kError, kWarning, kFollowUp };

struct ToolMessage {
    MessageKind kind = MessageKind::kNone;
    std::string file; // as printed; empty when the line names no position
    int line = 0;     // as printed (from 1); 0 without a position
};

// One line of tool output, without its line break.
ToolMessage ParseToolLine(std::string_view line);

// A message found in a build's output, with the line of the build window that
// shows it (-1 when it arrived after the shown text was full).
struct LoggedMessage {
    ToolMessage message;
    int shownLine = -1;
};

// The build window's text as a model: what the editor writes (header, captions,
// verdicts) is shown as it is; what a tool prints is shown until the shown text
// reaches its limit, after which only message lines are shown. Every line of
// tool output is parsed, however much there is. Line breaks are handed on as a
// single CR, as the edit control keeps them, so the line numbers here are the
// control's.
class BuildLog {
public:
    explicit BuildLog(std::size_t shownLimit);

    // Text of the editor's own; it ends any unfinished tool line first.
    void AddNote(std::string_view text);
    // Starts counting the errors and warnings of one tool run.
    void BeginTool();
    void AddToolOutput(std::string_view bytes);
    // The tool has ended: its last line counts even without a line break.
    void EndTool();

    int ToolErrors() const { return toolErrors_; }
    int ToolWarnings() const { return toolWarnings_; }
    // Text added to the shown text since the last call.
    std::string TakeShown();
    // Messages found since the last call.
    std::vector<LoggedMessage> TakeMessages();
    // Lines of tool output that were not shown.
    std::size_t HiddenLines() const { return hiddenLines_; }
    std::size_t ShownSize() const { return shownSize_; }

private:
    void Show(std::string_view text);
    void EndLine(bool withBreak);

    std::size_t shownLimit_;
    std::size_t shownSize_ = 0;
    int shownBreaks_ = 0;
    bool lastShownCr_ = false;
    std::string pendingShown_;
    std::vector<LoggedMessage> pendingMessages_;

    std::string line_;            // the tool line being read
    bool inLine_ = false;         // some of it has arrived
    bool lineShown_ = false;      // its start went to the shown text
    int lineFirstShownLine_ = 0;  // the shown line it starts on
    bool afterCr_ = false;        // the last byte read was a CR
    int toolErrors_ = 0;
    int toolWarnings_ = 0;
    std::size_t hiddenLines_ = 0;
};

// Words of a command line as CreateProcess splits them: blanks separate, double
// quotes group (and are dropped).
std::vector<std::string> SplitCommandLine(std::string_view commandLine);
// The folders given with /I or -I (joined or as the next word), in order.
std::vector<std::string> IncludeFoldersOf(std::string_view commandLine);
// Where a file named by a message may be: the name itself when it is a full
// path, else the project folder, then each include folder (each with or
// without its trailing backslash), in that order.
std::vector<std::string> CandidatePaths(const std::string& file, const std::string& projectFolder,
                                        const std::vector<std::string>& includeFolders);

} // namespace vantor
