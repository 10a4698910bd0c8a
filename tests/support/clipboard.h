// CF_TEXT on the clipboard, for tests that check what a command copied or give it text to paste.
#pragma once
#include <string>

namespace vantor::test {

// Empty when the clipboard cannot be opened or holds no text.
std::string ClipboardText();
bool SetClipboardText(const std::string &text);

} // namespace vantor::test
