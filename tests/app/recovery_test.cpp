#include "app/recovery.h"

#include <gtest/gtest.h>

using namespace vantor;

TEST(Recovery, FilesRoundTripAndCutOnesAreRefused) {
    RecoveredDocument doc{"C:\\Work\\R&D\\demo.asm", "demo.asm", std::string("start:\r\n\0ret\r\n", 14)};
    std::string bytes = ComposeRecoveryFile(doc);
    auto back = ParseRecoveryFile(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(doc.path, back->path);
    EXPECT_EQ(doc.title, back->title);
    EXPECT_EQ(doc.text, back->text);

    RecoveredDocument empty{"(Untitled 2)", "(Untitled 2)", ""};
    ASSERT_TRUE(ParseRecoveryFile(ComposeRecoveryFile(empty)));

    for (std::size_t cut : {std::size_t(0), std::size_t(10), bytes.size() - 1})
        EXPECT_FALSE(ParseRecoveryFile(bytes.substr(0, cut))) << cut;
    EXPECT_FALSE(ParseRecoveryFile(bytes + "x"));
    std::string spoiled = bytes;
    spoiled.replace(spoiled.find("length=") + 7, 2, "9x");
    EXPECT_FALSE(ParseRecoveryFile(spoiled));
    EXPECT_EQ("Vantor closed unexpectedly. Restore 3 unsaved documents?", RestoreQuestion(3));
}
