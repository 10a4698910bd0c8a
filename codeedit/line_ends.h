// Line-end conversions at the control's boundary: inside, a line break is one CR.
#pragma once
#include <string>
#include <string_view>

namespace codeedit {

// CR LF, LF and lone CR all become CR.
std::string NormalizeLineEnds(std::string_view text);
// Every CR becomes CR LF (the form written to files).
std::string ExpandLineEnds(std::string_view text);

} // namespace codeedit
