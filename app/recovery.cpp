#include "app/recovery.h"

namespace vantor {

namespace {

constexpr char kMagic[] = "Vantor recovery 1\r\n";

bool TakeLine(const std::string &bytes, std::size_t &pos, const char *key, std::string &value) {
    std::size_t keyLength = std::char_traits<char>::length(key);
    std::size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos || bytes.compare(pos, keyLength, key) != 0)
        return false;
    value = bytes.substr(pos + keyLength, end - pos - keyLength);
    pos = end + 2;
    return true;
}

} // namespace

std::string ComposeRecoveryFile(const RecoveredDocument &doc) {
    // Paths and labels hold no line breaks; the length guards the text against a cut file.
    return std::string(kMagic) + "path=" + doc.path + "\r\ntitle=" + doc.title +
           "\r\nlength=" + std::to_string(doc.text.size()) + "\r\n\r\n" + doc.text;
}

std::optional<RecoveredDocument> ParseRecoveryFile(const std::string &bytes) {
    if (bytes.compare(0, sizeof kMagic - 1, kMagic) != 0)
        return std::nullopt;
    std::size_t pos = sizeof kMagic - 1;
    RecoveredDocument doc;
    std::string length;
    if (!TakeLine(bytes, pos, "path=", doc.path) || !TakeLine(bytes, pos, "title=", doc.title) ||
        !TakeLine(bytes, pos, "length=", length) || bytes.compare(pos, 2, "\r\n") != 0)
        return std::nullopt;
    pos += 2;
    if (length.empty() || length.size() > 10 || length.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    unsigned long long n = std::stoull(length);
    if (n != bytes.size() - pos || doc.path.empty())
        return std::nullopt;
    doc.text = bytes.substr(pos);
    return doc;
}

std::uint64_t RecoveryTextHash(const std::string &text) {
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h ^ text.size();
}

std::string RestoreQuestion(std::size_t count) {
    return "Vantor closed unexpectedly. Restore " + std::to_string(count) + " unsaved documents?";
}

} // namespace vantor
