// The recovery folder's files: one per modified document, holding its original
// path, its tab label and its text, so a start after a crash can bring it back.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace vantor {

struct RecoveredDocument {
    std::string path;  // the file it belongs to, or the untitled label
    std::string title; // the tab label
    std::string text;  // as the edit window streams it out
};

inline constexpr char kRecoveryFolder[] = "Recovery\\";
inline constexpr char kRecoveryExtension[] = ".vrec";

std::string ComposeRecoveryFile(const RecoveredDocument &doc);
// Empty when the bytes are not a whole recovery file (a write cut short by power loss).
std::optional<RecoveredDocument> ParseRecoveryFile(const std::string &bytes);

// Tells a document's text from the one written last time, so an unchanged one is not
// written again.
std::uint64_t RecoveryTextHash(const std::string &text);

// The question asked at the next start.
std::string RestoreQuestion(std::size_t count);

} // namespace vantor
