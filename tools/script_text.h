// Texts written into generated resource scripts and MASM sources.
#pragma once
#include <string>

namespace vantor::tools {

// A resource-script string literal: quotes around, a quote inside doubled, and the
// characters the resource compiler reads as escapes (backslash, tab, line ends) escaped.
std::string RcString(const std::string& text);

// A MASM string literal: quotes around, a quote inside doubled; a backslash is plain text.
std::string AsmString(const std::string& text);

} // namespace vantor::tools
