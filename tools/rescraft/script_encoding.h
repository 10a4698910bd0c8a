// Resource scripts come in several encodings: Visual Studio writes UTF-16 with a
// byte-order mark, others UTF-8 with or without one, older tools the ANSI code page.
// A script is read in the encoding it has and written back in the same one.
#pragma once
#include <string>

namespace vantor::rescraft {

enum class ScriptEncoding { Ansi, Utf8, Utf8Bom, Utf16Le, Utf16Be };

// From the byte-order mark; without one, UTF-8 when the bytes are valid UTF-8 with at
// least one character beyond ASCII, else the ANSI code page.
ScriptEncoding DetectScriptEncoding(const std::string &bytes);
const char *ScriptEncodingName(ScriptEncoding encoding);

// The text as UTF-16 code units, the byte-order mark dropped. False when the bytes are
// not whole in that encoding (an odd length of UTF-16, broken UTF-8). ANSI is not
// handled here: the code page belongs to the system.
bool DecodeScript(const std::string &bytes, ScriptEncoding encoding, std::u16string &text);
// The bytes of text in the encoding, with its byte-order mark where it has one.
std::string EncodeScript(const std::u16string &text, ScriptEncoding encoding);

bool IsValidUtf8(const std::string &bytes);

} // namespace vantor::rescraft
