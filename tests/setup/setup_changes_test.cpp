/*
 * Pins down where Setup puts the copies of files it changes, how a run's dated folder is named,
 * and the text its log entry gets.
 */
#include "setup/setup_changes.h"

#include <gtest/gtest.h>

using namespace vantor;

TEST(SetupChanges, CopiesMirrorTheTreeBelowTheRoot) {
    const std::string root = "C:\\Vantor\\";
    const std::string backup = root + SetupBackupFolder(2026, 12, 25, 9, 5, 7);
    EXPECT_EQ("C:\\Vantor\\Backup\\Setup 2026-12-25 09.05.07\\", backup);
    struct Case {
        const char *path, *copy;
    };
    // Below the root the folders are kept, whatever the letter case of the path; outside it just
    // the file name remains.
    const Case cases[] = {
        {"C:\\Vantor\\Projects\\Demo\\Demo.asm", "Projects\\Demo\\Demo.asm"},
        {"c:\\vantor\\Pointers\\Demo.ptr", "Pointers\\Demo.ptr"},
        {"D:\\masm32\\include\\windows.inc", "windows.inc"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(backup + c.copy, SetupBackupPath(root, backup, c.path)) << c.path;
}

TEST(SetupChanges, LogEntryListsChangesAndFailures) {
    SetupChangeLog log{"2026-12-25 09.05.07", "C:\\V\\Backup\\Setup 2026-12-25 09.05.07\\", {"C:\\V\\a.asm"},
                       {"C:\\V\\b.ptr: the disk is full"}};
    EXPECT_EQ("Setup run of 2026-12-25 09.05.07\r\n"
              "  copies of the changed files: C:\\V\\Backup\\Setup 2026-12-25 09.05.07\\\r\n"
              "  changed: C:\\V\\a.asm\r\n"
              "  not changed: C:\\V\\b.ptr: the disk is full\r\n\r\n",
              SetupLogEntry(log));
    // With both lists empty the entry says so in words rather than ending after its heading.
    EXPECT_NE(std::string::npos, SetupLogEntry({"now", "", {}, {}}).find("no file needed a change"));
}
