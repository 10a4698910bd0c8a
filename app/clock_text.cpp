#include "app/clock_text.h"

namespace vantor {

std::string ComposeClockText(const std::string& time, const std::string& date) {
    constexpr std::size_t kDateColumn = 16;
    std::string text = "  " + time;
    text.append(text.size() < kDateColumn ? kDateColumn - text.size() : 1, ' ');
    return text + date;
}

} // namespace vantor
