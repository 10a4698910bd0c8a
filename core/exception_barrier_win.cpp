#include "core/exception_barrier.h"

#include <exception>
#include <string>

#include "core/prompt.h"
#include "core/strings.h"

namespace vantor {

namespace {

constexpr char kStoppedText[] =
    "An internal error stopped the last command; the editor goes on and your documents are as they were.";

LONG gShowing = 0;

} // namespace

void ReportStoppedCommand(const char *what) noexcept {
    // A procedure that throws on every paint would otherwise stack up messages.
    if (InterlockedExchange(&gShowing, 1) != 0)
        return;
    try {
        std::string text = kStoppedText;
        if (what && *what)
            text += std::string("\r\n\r\n(") + what + ")";
        Prompts().Message(nullptr, text, kCaption, MB_OK | MB_ICONERROR | MB_TASKMODAL);
    } catch (...) {
        MessageBeep(MB_ICONERROR); // not even the message could be shown
    }
    InterlockedExchange(&gShowing, 0);
}

} // namespace vantor
