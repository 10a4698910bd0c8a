#include "host/command_table.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vantor;

namespace {

// A table shaped like the editor's: a block with a single command and a shortcut block inside it.
struct Fixture {
    CommandTable table;
    std::vector<std::string> ran;

    Fixture() {
        table.DeclareRange(100, 199, "block");
        table.Declare(150, "single");
        table.DeclareAlias(160, 163, 10, "keys");
        table.Declare(10, "target");
        table.Declare(11, "target");
        table.Declare(12, "target");
        table.Declare(13, "target");
        table.DeclareInert(20, "inert");
        table.Bind(100, [this](int id) { ran.push_back("block " + std::to_string(id)); });
        table.Bind(150, [this](int id) { ran.push_back("single " + std::to_string(id)); });
        for (int id = 10; id <= 13; ++id)
            table.Bind(id, [this](int id) { ran.push_back("target " + std::to_string(id)); });
    }
};

TEST(CommandTable, EachIdReachesTheNarrowestEntry) {
    const struct {
        int id;
        bool taken;
        const char* ran;
    } cases[] = {
        {100, true, "block 100"}, {149, true, "block 149"},   {150, true, "single 150"}, {151, true, "block 151"},
        {160, true, "target 10"}, {163, true, "target 13"},   {164, true, "block 164"},  {199, true, "block 199"},
        {20, true, ""},           {200, false, ""},           {99, false, ""},           {-5, false, ""},
    };
    for (const auto& c : cases) {
        Fixture f;
        EXPECT_EQ(f.table.Run(c.id), c.taken) << c.id;
        const std::string ran = f.ran.empty() ? "" : f.ran.front();
        EXPECT_EQ(ran, c.ran) << c.id;
        EXPECT_LE(f.ran.size(), 1u) << c.id;
    }
    Fixture f;
    EXPECT_TRUE(f.table.Problems().empty());
    EXPECT_TRUE(f.table.Unbound().empty());
}

TEST(CommandTable, MistakesAreRecordedNotTaken) {
    Fixture f;
    f.table.Declare(150, "again");           // the same id twice
    f.table.DeclareRange(190, 250, "over");  // half inside the block
    f.table.DeclareRange(100, 199, "twin");  // the same block twice
    f.table.Bind(500, [](int) {});           // nothing declared there
    f.table.Bind(150, [](int) {});           // bound twice
    f.table.Bind(160, [](int) {});           // an alias runs its target
    f.table.Bind(20, [](int) {});            // inert on purpose
    f.table.DeclareRange(300, 300, "empty"); // a block of one is a command
    EXPECT_EQ(f.table.Problems().size(), 8u);
    // None of them changed what runs.
    EXPECT_TRUE(f.table.Run(150));
    EXPECT_TRUE(f.table.Run(195));
    EXPECT_FALSE(f.table.Run(230));
    EXPECT_EQ(f.ran, (std::vector<std::string>{"single 150", "block 195"}));
    EXPECT_EQ(f.table.Find(150)->owner, "single");
}

TEST(CommandTable, UnboundEntriesAreListed) {
    CommandTable t;
    t.Declare(1, "a");
    t.Declare(2, "a");
    t.DeclareAlias(3, 3, 1, "a");
    t.DeclareInert(4, "a");
    t.Bind(1, [](int) {});
    const auto unbound = t.Unbound();
    ASSERT_EQ(unbound.size(), 1u);
    EXPECT_EQ(unbound[0]->first, 2);
    EXPECT_FALSE(t.Run(2));
}

TEST(CommandTable, StatesComeFromEachLookInDeclarationOrder) {
    CommandTable t;
    t.Declare(7, "a", [](const CommandSnapshot& s, int id, CommandStates& out) { out.Enable(id, s.canUndo, true); });
    t.Declare(8, "a");
    t.DeclareInert(9, "a", [](const CommandSnapshot&, int id, CommandStates& out) { out.Check(id, true); });
    CommandSnapshot snap;
    snap.canUndo = true;
    const CommandStates on = t.States(snap);
    ASSERT_EQ(on.items.size(), 2u);
    EXPECT_EQ(on.items[0].id, 7);
    EXPECT_TRUE(on.items[0].enabled);
    EXPECT_EQ(on.items[1].id, 9);
    EXPECT_TRUE(on.items[1].checked);
    ASSERT_NE(on.Button(7), nullptr);
    EXPECT_EQ(on.Button(8), nullptr); // no look: the resource's state stands
    snap.canUndo = false;
    EXPECT_FALSE(t.States(snap).Item(7)->enabled);
    EXPECT_FALSE(t.States(snap).Button(7)->enabled);
}

} // namespace
