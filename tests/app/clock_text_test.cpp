#include <gtest/gtest.h>

#include "app/clock_text.h"

TEST(ClockText, DateStartsAtColumnSixteen) {
    struct Case {
        const char* time;
        const char* date;
        const char* text;
    };
    const Case cases[] = {
        {"01:02:03 PM", "12-21-2026", "  01:02:03 PM   12-21-2026"},
        {"13:02:03", "12-21-2026", "  13:02:03      12-21-2026"},
        // A longer time keeps one blank before the date.
        {"01:02:03 nachm.", "21-12-2026", "  01:02:03 nachm. 21-12-2026"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vantor::ComposeClockText(c.time, c.date), c.text);
    EXPECT_EQ(vantor::ComposeClockText("01:02:03 PM", "x").find('x'), 16u);
}
