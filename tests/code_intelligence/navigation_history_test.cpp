/*
 * Pushes places and takes them back with Back, which removes the newest place and returns false
 * once none is left.
 */
#include "code_intelligence/navigation_history.h"

#include <gtest/gtest.h>

using namespace vantor;

TEST(NavigationHistory, GoesBackNewestFirstAndKeepsTheNewestPlaces) {
    NavigationHistory h;
    NavigationPlace p;
    EXPECT_FALSE(h.Back(&p));
    h.Push({"a.asm", 1});
    h.Push({"a.asm", 1}); // the same place twice is one step back
    h.Push({"b.inc", 7});
    ASSERT_TRUE(h.Back(&p));
    EXPECT_EQ(p, (NavigationPlace{"b.inc", 7}));
    ASSERT_TRUE(h.Back(&p));
    EXPECT_EQ(p, (NavigationPlace{"a.asm", 1}));
    EXPECT_FALSE(h.Back(&p));

    for (int i = 0; i < 250; ++i)
        h.Push({"x.asm", i});
    EXPECT_EQ(h.Size(), NavigationHistory::kCapacity);
    // The 250 pushes overfill the history, so the oldest are dropped: Back yields 249 first and
    // 250 - kCapacity last.
    for (int i = 249; i >= 250 - static_cast<int>(NavigationHistory::kCapacity); --i) {
        ASSERT_TRUE(h.Back(&p));
        EXPECT_EQ(p.position, i);
    }
    EXPECT_FALSE(h.Back(&p));
}
