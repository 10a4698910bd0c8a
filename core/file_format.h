// What a file's bytes say about how it must be written back: its line ends, and
// whether it is text at all.
#pragma once
#include <string>
#include <string_view>

namespace vantor {

enum class LineEnd { CrLf, Lf, Cr };

struct LineEndFacts {
    LineEnd dominant = LineEnd::CrLf; // a file without line breaks, and a new one, get CR LF
    bool mixed = false;
};

// Counts CR LF, lone LF and lone CR; the most frequent wins, ties go to CR LF, then LF.
LineEndFacts DetectLineEnds(std::string_view bytes);
// Every line break of text (CR LF, LF or CR) written as to.
std::string WithLineEnds(std::string_view text, LineEnd to);
const char *LineEndName(LineEnd end);
// The status-bar note for a file whose line ends were mixed.
std::string MixedLineEndsNote(LineEnd savedAs);

// A NUL in the first 8 KB, or more control bytes than others there (tab and line
// ends not counted as control): the file is no text to edit.
bool IsBinaryContent(std::string_view bytes);

// The messages and questions that go with them.
std::string CannotOpenText(const std::string &path, const std::string &reason);
std::string BinaryFileQuestion(const std::string &path);
std::string BinaryTooLargeQuestion(const std::string &path);
std::string BinarySaveQuestion(const std::string &path);

} // namespace vantor
