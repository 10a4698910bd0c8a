/*
 * Checks how numbered backup copies are named and how the slot for the next copy is picked, using
 * plain strings and numbers instead of real files. Names are built in the order the callers need:
 * title from the path, extension from the title, then folder, title, extension and slot together.
 */
#include "documents/backup_names.h"

#include <gtest/gtest.h>

#include "documents/document_rules.h"

using namespace vantor;

// The slot number goes before the first dot of the title, so Prog.asm.old in slot 1 becomes
// Prog[1].asm.old, and a title without a dot gets the number at its end.
TEST(BackupNames, SlotPaths) {
    struct Case {
        const char *source;
        int slot;
        const char *expected;
    };
    const Case cases[] = {
        {"C:\\Work\\Prog.ASM", 0, "C:\\Work\\BackUp\\Prog[0].asm"},
        {"C:\\Work\\Prog.ASM", 9, "C:\\Work\\BackUp\\Prog[9].asm"},
        {"C:\\Work\\rsrc.rc", 0, "C:\\Work\\BackUp\\rsrc[0].rc"},
        {"C:\\Work\\Win.Inc", 3, "C:\\Work\\BackUp\\Win[3].inc"},
        {"C:\\Work\\Makefile", 2, "C:\\Work\\BackUp\\Makefile[2]"},
        {"C:\\Work\\Prog.asm.old", 1, "C:\\Work\\BackUp\\Prog[1].asm.old"},
        {"D:\\Prog.asm", 0, "D:\\BackUp\\Prog[0].asm"},
    };
    for (const Case &c : cases) {
        std::string title = TitleFromPath(c.source);
        EXPECT_EQ(BackupSlotPath(BackupFolder(c.source), title, ExtensionFromTitle(title), c.slot), c.expected);
    }
}

TEST(BackupNames, SlotChoice) {
    auto listing = [](std::initializer_list<std::uint64_t> times) {
        BackupListing l{};
        int i = 0;
        for (std::uint64_t t : times) {
            // A time of 0 leaves the slot empty but still uses up its position, so {100, 0, 300}
            // fills slots 0 and 2 and leaves slot 1 free.
            if (t != 0)
                l[i] = {true, t};
            ++i;
        }
        return l;
    };
    struct Case {
        const char *name;
        BackupListing slots;
        std::uint64_t source;
        BackupAction action;
        int slot;
    };
    const Case cases[] = {
        {"first copy", listing({}), 100, BackupAction::Write, 0},
        {"same version again", listing({100}), 100, BackupAction::AlreadySaved, 0},
        {"changed on disk", listing({100}), 200, BackupAction::Write, 1},
        {"older version in a later slot", listing({100, 200, 300}), 200, BackupAction::AlreadySaved, 1},
        {"gap is filled", listing({100, 0, 300}), 400, BackupAction::Write, 1},
        {"ten other versions", listing({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 11, BackupAction::Rotate, 9},
        {"ten slots, newest matches", listing({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 10, BackupAction::AlreadySaved, 9},
    };
    for (const Case &c : cases) {
        BackupPlan plan = PlanBackup(c.slots, c.source);
        EXPECT_EQ(plan.action, c.action) << c.name;
        EXPECT_EQ(plan.slot, c.slot) << c.name;
    }
}
