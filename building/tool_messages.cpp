/*
 * Turns the raw bytes of the build tools into text for the window and a list of classified
 * messages, and works out where the files they name may lie. AddToolOutput cuts the bytes into
 * lines, and EndLine classifies a finished line with ParseToolLine, counts it and stores it with
 * its line number in the shown text. TakeShown and TakeMessages hand over what has gathered while
 * the totals run on. Output belongs between BeginTool, which clears the tool's counts, and
 * EndTool, which closes a last line without a break.
 */
#include "building/tool_messages.h"

#include <algorithm>

namespace vantor {
namespace {

// Longer lines are read only this far: no message is that long.
constexpr std::size_t kParsedLineLimit = 4096;
// Message lines still reach the window up to this multiple of the shown limit.
constexpr std::size_t kMessageRoomFactor = 2;

// These tests cover ASCII only and do not depend on the locale; bytes above 127 are not word
// characters.
bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// word is lower case.
bool StartsNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(text[i]) != word[i])
            return false;
    return true;
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return at;
}

// "error" / "warning" as a message word: a whole word followed by a code such
// as A2008, RC2104 or LNK1120, or by a colon. "errors", "error.asm" and
// "error(s)" are not.
bool IsMessageWord(std::string_view rest, std::string_view word) {
    if (!StartsNoCase(rest, word))
        return false;
    std::size_t at = word.size();
    if (at < rest.size() && IsWordChar(rest[at]))
        return false;
    at = SkipBlanks(rest, at);
    if (at < rest.size() && rest[at] == ':')
        return true;
    std::size_t letters = at;
    while (letters < rest.size() && IsLetter(rest[letters]))
        ++letters;
    std::size_t digits = letters;
    while (digits < rest.size() && IsDigit(rest[digits]))
        ++digits;
    if (letters == at || digits == letters)
        return false;
    // The code must end as a word, so "A2008x" is refused.
    return digits == rest.size() || !IsWordChar(rest[digits]);
}

// Lines that add a place to an earlier message. They are recognised only behind a file position,
// since the same words elsewhere may be ordinary text.
constexpr std::string_view kFollowUps[] = {"included by", "main line code", "macro called from"};

MessageKind Classify(std::string_view rest, bool withPosition) {
    rest.remove_prefix(SkipBlanks(rest, 0));
    if (IsMessageWord(rest, "error"))
        return MessageKind::kError;
    if (IsMessageWord(rest, "warning"))
        return MessageKind::kWarning;
    // "fatal error LNK1104" counts as a plain error; "fatal" alone is not a message.
    if (StartsNoCase(rest, "fatal") && rest.size() > 5 && IsBlank(rest[5]) &&
        IsMessageWord(rest.substr(SkipBlanks(rest, 5)), "error"))
        return MessageKind::kError;
    if (withPosition)
        for (std::string_view phrase : kFollowUps)
            if (StartsNoCase(rest, phrase))
                return MessageKind::kFollowUp;
    return MessageKind::kNone;
}

std::string_view Trim(std::string_view text) {
    std::size_t start = SkipBlanks(text, 0);
    std::size_t end = text.size();
    while (end > start && IsBlank(text[end - 1]))
        --end;
    return text.substr(start, end - start);
}

// Expects digits only. A number above 0x7FFFFFFF gives 0, which the caller refuses; testing after
// each digit keeps the sum far from overflowing.
int ParseLineNumber(std::string_view digits) {
    long long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > 0x7FFFFFFF)
            return 0;
    }
    return static_cast<int>(value);
}

// "file(12) : ...", "file (12): ...", "macro(1)[file]: ...": the position and
// what follows the colon.
bool ParsePosition(std::string_view line, ToolMessage& out) {
    for (std::size_t open = line.find('('); open != std::string_view::npos; open = line.find('(', open + 1)) {
        std::size_t close = open + 1;
        while (close < line.size() && IsDigit(line[close]))
            ++close;
        if (close == open + 1 || close >= line.size() || line[close] != ')')
            continue;
        std::size_t after = close + 1;
        if (after < line.size() && line[after] == '[') {
            after = line.find(']', after);
            if (after == std::string_view::npos)
                continue;
            ++after;
        }
        after = SkipBlanks(line, after);
        if (after >= line.size() || line[after] != ':')
            continue;
        std::string_view file = Trim(line.substr(0, open));
        if (file.empty())
            continue;
        MessageKind kind = Classify(line.substr(after + 1), true);
        if (kind == MessageKind::kNone)
            return false;
        int number = ParseLineNumber(line.substr(open + 1, close - open - 1));
        if (number < 1)
            return false;
        out.kind = kind;
        out.file = std::string(file);
        out.line = number;
        return true;
    }
    return false;
}

} // namespace

ToolMessage ParseToolLine(std::string_view line) {
    ToolMessage message;
    if (ParsePosition(line, message))
        return message;
    // Without a position the message word opens the line or follows a colon:
    // "LINK : fatal error LNK1104: ...", "x.obj : error LNK2001: ...".
    message.kind = Classify(line, false);
    // Goes from colon to colon, so the one in a drive letter does no harm: in "c:\x.obj : error
    // LNK2001: y" the second colon leads to the error.
    for (std::size_t colon = line.find(':'); message.kind == MessageKind::kNone && colon != std::string_view::npos;
         colon = line.find(':', colon + 1))
        message.kind = Classify(line.substr(colon + 1), false);
    if (message.kind == MessageKind::kFollowUp)
        message.kind = MessageKind::kNone;
    return message;
}

BuildLog::BuildLog(std::size_t shownLimit) : shownLimit_(shownLimit) {}

// The totals cover the whole log and are not reduced by TakeShown, so counting the breaks gives
// line numbers in the complete text. Lines here end in a single CR.
void BuildLog::Show(std::string_view text) {
    pendingShown_.append(text.data(), text.size());
    shownSize_ += text.size();
    for (char c : text)
        shownBreaks_ += c == '\r';
}

// Notes are shown whatever the limit is. An unfinished tool line is closed first, and both CR LF
// and a lone LF become one CR.
void BuildLog::AddNote(std::string_view text) {
    if (inLine_)
        EndLine(false);
    afterCr_ = false;
    std::string normal;
    normal.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') {
            if (i > 0 && text[i - 1] == '\r')
                continue;
            c = '\r';
        }
        normal += c;
    }
    Show(normal);
}

void BuildLog::BeginTool() {
    toolErrors_ = 0;
    toolWarnings_ = 0;
    afterCr_ = false;
}

// The bytes may be split anywhere, even inside a word or between CR and LF; inLine_, line_ and
// afterCr_ carry the state over to the next call.
void BuildLog::AddToolOutput(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = at;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        if (end > at) {
            afterCr_ = false;
            std::string_view part = bytes.substr(at, end - at);
            if (!inLine_) {
                inLine_ = true;
                // Decided once at the start of a line, so a line that begins below the limit is
                // shown whole.
                lineShown_ = shownSize_ < shownLimit_;
                lineFirstShownLine_ = shownBreaks_;
                line_.clear();
            }
            // Only the copy used for parsing is cut; the window gets the full part.
            if (line_.size() < kParsedLineLimit)
                line_.append(part.data(), std::min(part.size(), kParsedLineLimit - line_.size()));
            if (lineShown_)
                Show(part);
        }
        if (end == bytes.size())
            break;
        char c = bytes[end];
        // A CR ends the line at once, so the LF that may follow must not end another one. Two LFs
        // in a row still give an empty line.
        if (c == '\n' && afterCr_) {
            afterCr_ = false; // the LF of a CR LF
        } else {
            EndLine(true);
            afterCr_ = c == '\r';
        }
        at = end + 1;
    }
}

void BuildLog::EndTool() {
    if (inLine_)
        EndLine(false);
    afterCr_ = false;
}

void BuildLog::EndLine(bool withBreak) {
    // An empty line had no first part to set these values, so they are set now.
    if (!inLine_) {
        lineShown_ = shownSize_ < shownLimit_;
        lineFirstShownLine_ = shownBreaks_;
        line_.clear();
    }
    ToolMessage message = ParseToolLine(line_);
    if (message.kind == MessageKind::kError)
        ++toolErrors_;
    else if (message.kind == MessageKind::kWarning)
        ++toolWarnings_;
    bool shown = lineShown_;
    // Past the limit, message lines are still let through up to twice its size: with a limit of
    // 1000, one at 1500 appears and one at 2000 does not. Its line number is taken anew, as it is
    // shown only now.
    if (!shown && message.kind != MessageKind::kNone && shownSize_ < shownLimit_ * kMessageRoomFactor) {
        lineFirstShownLine_ = shownBreaks_;
        Show(line_);
        shown = true;
    }
    if (shown && withBreak)
        Show("\r");
    if (!shown)
        ++hiddenLines_;
    // A message that did not fit in the window is still listed and counted, with -1 as its line.
    if (message.kind != MessageKind::kNone)
        pendingMessages_.push_back({std::move(message), shown ? lineFirstShownLine_ : -1});
    inLine_ = false;
    lineShown_ = false;
    line_.clear();
}

std::string BuildLog::TakeShown() {
    std::string out;
    out.swap(pendingShown_);
    return out;
}

std::vector<LoggedMessage> BuildLog::TakeMessages() {
    std::vector<LoggedMessage> out;
    out.swap(pendingMessages_);
    return out;
}

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : commandLine) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (IsBlank(c) && !quoted) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

std::vector<std::string> IncludeFoldersOf(std::string_view commandLine) {
    std::vector<std::string> words = SplitCommandLine(commandLine);
    std::vector<std::string> folders;
    // Word 0 is the program. Both "/Ifolder" and "/I folder" are accepted, with "-" or a small i
    // as well; a last "/I" with nothing after it is ignored.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w.size() < 2 || (w[0] != '/' && w[0] != '-') || Lower(w[1]) != 'i')
            continue;
        if (w.size() > 2)
            folders.push_back(w.substr(2));
        else if (i + 1 < words.size())
            folders.push_back(words[++i]);
    }
    return folders;
}

namespace {

// A leading slash or backslash counts as full, which includes network paths; "c:a.asm" does not.
bool IsFullPath(const std::string& path) {
    if (path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' && (path[2] == '\\' || path[2] == '/'))
        return true;
    return !path.empty() && (path[0] == '\\' || path[0] == '/');
}

std::string Join(const std::string& folder, const std::string& file) {
    if (folder.empty())
        return file;
    char last = folder.back();
    return (last == '\\' || last == '/') ? folder + file : folder + "\\" + file;
}

} // namespace

// Gives the places in the order to try them, the project folder first and then the include folders
// as passed in. Whether a file exists is not tested here.
std::vector<std::string> CandidatePaths(const std::string& file, const std::string& projectFolder,
                                        const std::vector<std::string>& includeFolders) {
    if (file.empty())
        return {};
    if (IsFullPath(file))
        return {file};
    std::vector<std::string> paths;
    if (!projectFolder.empty())
        paths.push_back(Join(projectFolder, file));
    for (const std::string& folder : includeFolders)
        if (!folder.empty())
            paths.push_back(Join(folder, file));
    return paths;
}

} // namespace vantor
