// Every id the menus and accelerator tables carry must reach a command some feature declared;
// an id with no entry would do nothing when chosen, and nothing else would say so.
#include "app/features.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/command_table.h"
#include "tests/support/rc_commands.h"

using namespace vantor;

namespace {

std::string ReadScript(const std::string& name) {
    std::ifstream in(std::string(VANTOR_SOURCE_DIR) + "/resources/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Describe(const test::RcCommand& c) {
    std::string where = c.resource;
    for (const std::string& popup : c.popups)
        where += " > " + popup;
    return "menus.rc:" + std::to_string(c.line) + " " + where + " \"" + (c.text.empty() ? c.key : c.text) + "\" " +
           c.idText;
}

TEST(CommandCatalogue, EveryMenuItemAndShortcutHasAnEntry) {
    CommandTable table;
    DeclareEditorCommands(table);
    const test::RcDefines defines = test::ReadEditorDefines(std::string(VANTOR_SOURCE_DIR) + "/resources");
    const std::string script = ReadScript("menus.rc");
    ASSERT_FALSE(script.empty());
    std::vector<test::RcCommand> all = test::ReadMenuCommands(script, defines);
    const std::vector<test::RcCommand> keys = test::ReadAcceleratorCommands(script, defines);
    ASSERT_GT(all.size(), 100u);
    ASSERT_GT(keys.size(), 30u);
    all.insert(all.end(), keys.begin(), keys.end());
    std::string missing;
    for (const test::RcCommand& c : all) {
        if (c.id == 0)
            missing += Describe(c) + ": the id names nothing\n";
        else if (!table.Find(c.id))
            missing += Describe(c) + ": no feature declares " + std::to_string(c.id) + "\n";
    }
    EXPECT_TRUE(missing.empty()) << missing;
}

TEST(CommandCatalogue, DeclarationsAreSound) {
    CommandTable table;
    DeclareEditorCommands(table);
    std::string problems;
    for (const std::string& p : table.Problems())
        problems += p + "\n";
    EXPECT_TRUE(problems.empty()) << problems;
    // Every alias leads to a command that runs.
    for (const CommandEntry& e : table.Entries()) {
        if (!e.target)
            continue;
        for (int id = e.target; id <= e.target + (e.last - e.first); ++id) {
            const CommandEntry* to = table.Find(id);
            ASSERT_NE(to, nullptr) << e.first;
            EXPECT_EQ(to->target, 0) << e.first << " leads to another alias";
            EXPECT_FALSE(to->inert) << e.first << " leads to an inert id";
        }
    }
}

} // namespace
