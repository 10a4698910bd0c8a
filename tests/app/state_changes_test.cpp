#include "app/state_changes.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

std::vector<int> ItemIds(const CommandStates &s) {
    std::vector<int> ids;
    for (const MenuItemState &i : s.items)
        ids.push_back(i.id);
    return ids;
}
std::vector<int> ButtonIds(const CommandStates &s) {
    std::vector<int> ids;
    for (const ButtonState &b : s.buttons)
        ids.push_back(b.id);
    return ids;
}

TEST(StateChanges, OnlyWhatDiffersIsApplied) {
    CommandSnapshot snap;
    const CommandStates first = ComputeCommandStates(snap);
    ASSERT_FALSE(first.items.empty());
    // Nothing recorded yet: everything.
    EXPECT_EQ(ChangedCommandStates(nullptr, first).items.size(), first.items.size());
    // The same snapshot again, as after a caret move: nothing.
    CommandStates applied = first;
    CommandStates again = ChangedCommandStates(&applied, ComputeCommandStates(snap));
    EXPECT_TRUE(again.items.empty());
    EXPECT_TRUE(again.buttons.empty());

    // A selection appears: the items and buttons that follow it, and no others.
    snap.selectionLength = 3;
    const CommandStates now = ComputeCommandStates(snap);
    CommandStates changed = ChangedCommandStates(&applied, now);
    ASSERT_FALSE(changed.items.empty());
    for (const MenuItemState &item : changed.items) {
        const MenuItemState *was = first.Item(item.id);
        ASSERT_NE(was, nullptr);
        EXPECT_TRUE(was->enabled != item.enabled || was->checked != item.checked || was->text != item.text) << item.id;
    }
    for (const MenuItemState &item : now.items) {
        const MenuItemState *was = first.Item(item.id);
        bool differs = was->enabled != item.enabled || was->checked != item.checked || was->text != item.text;
        EXPECT_EQ(changed.Item(item.id) != nullptr, differs) << item.id;
    }
    // Once recorded, the same states are not applied a second time.
    RecordAppliedStates(applied, changed);
    EXPECT_TRUE(ChangedCommandStates(&applied, now).items.empty());
    EXPECT_TRUE(ChangedCommandStates(&applied, now).buttons.empty());

    // A text that follows a switch, and a toolbar image.
    snap.autoIndentOn = !snap.autoIndentOn;
    snap.syntaxOn = !snap.syntaxOn;
    changed = ChangedCommandStates(&applied, ComputeCommandStates(snap));
    EXPECT_FALSE(changed.items.empty());
    EXPECT_FALSE(changed.buttons.empty());
}

TEST(StateChanges, SomeStatesAppliedElsewhereAreRecorded) {
    CommandStates applied;
    applied.items = {{1, true, false, ""}, {2, true, false, ""}};
    applied.buttons = {{1, true, false, false, -1}};
    CommandStates some;
    some.items = {{2, false, false, ""}, {3, true, true, "x"}};
    RecordAppliedStates(applied, some);
    CommandStates now;
    now.items = {{1, true, false, ""}, {2, false, false, ""}, {3, true, true, "x"}};
    now.buttons = {{1, true, false, false, 5}};
    CommandStates changed = ChangedCommandStates(&applied, now);
    EXPECT_EQ(ItemIds(changed), std::vector<int>{});
    EXPECT_EQ(ButtonIds(changed), std::vector<int>{1});
    // Lists in another order are matched by id.
    now.items = {{3, true, true, "x"}, {1, false, false, ""}, {2, false, false, ""}};
    EXPECT_EQ(ItemIds(ChangedCommandStates(&applied, now)), std::vector<int>{1});
}

} // namespace
} // namespace vantor
