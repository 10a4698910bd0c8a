#include "project/delete_guard.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vantor;

TEST(DeleteGuard, OnlyFoldersInsideProjectsMayGo) {
    const std::string projects = "C:\\Vantor\\Projects\\";
    struct Case {
        const char *folder;
        DeleteRefusal expected;
    };
    const Case cases[] = {
        {"C:\\Vantor\\Projects\\Demo\\", DeleteRefusal::None},
        {"c:/vantor/projects/Demo/Sub/", DeleteRefusal::None},
        {"C:\\Vantor\\Projects\\\\Demo\\", DeleteRefusal::None},
        {"C:\\Vantor\\Projects\\Victim.\\", DeleteRefusal::NameChanged},
        {"C:\\Vantor\\Projects\\Victim \\", DeleteRefusal::NameChanged},
        {"C:\\Vantor\\Projects\\Demo\\..\\", DeleteRefusal::ProjectsItself},
        {"C:\\Vantor\\Projects\\Demo\\..\\..\\Bin\\", DeleteRefusal::OutsideProjects},
        {"C:\\Vantor\\Projects\\", DeleteRefusal::ProjectsItself},
        {"C:\\Vantor\\ProjectsOld\\Demo\\", DeleteRefusal::OutsideProjects},
        {"D:\\Work\\Demo\\", DeleteRefusal::OutsideProjects},
        {"C:\\", DeleteRefusal::Root},
        {"C:\\..\\", DeleteRefusal::Root},
        {"\\\\server\\share\\", DeleteRefusal::Root},
        {"\\\\server\\share\\Projects\\Demo\\", DeleteRefusal::OutsideProjects},
        {"\\\\?\\C:\\Vantor\\Projects\\Demo\\", DeleteRefusal::NotFullPath},
        {"\\\\.\\C:\\", DeleteRefusal::NotFullPath},
        {"Projects\\Demo\\", DeleteRefusal::NotFullPath},
        {"\\Vantor\\Projects\\Demo\\", DeleteRefusal::NotFullPath},
        {"", DeleteRefusal::NotFullPath},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.expected, CheckProjectFolderDelete(c.folder, projects)) << c.folder;
    EXPECT_EQ(DeleteRefusal::None, CheckProjectFolderDelete("\\\\nas\\home\\Projects\\Demo\\", "\\\\NAS\\home\\Projects"));
}

TEST(DeleteGuard, NormalisesAsWindowsDoes) {
    struct Case {
        const char *path, *expected;
    };
    const Case cases[] = {
        {"C:\\a\\b.\\c ..\\", "C:\\a\\b\\c\\"},
        {"C:/a//b/./c", "C:\\a\\b\\c"},
        {"C:\\a\\b\\..\\..\\..\\c", "C:\\c"},
        {"\\\\srv\\sh\\x\\", "\\\\srv\\sh\\x\\"},
        {"a\\b", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.expected, NormalizeFullPath(c.path)) << c.path;
}

TEST(DeleteGuard, NamesWindowsWouldStoreOtherwiseAreRefused) {
    for (const char *bad : {"Victim.", "Victim ", "", "a:b", "a\\b", "a?", "tab\tname"})
        EXPECT_FALSE(IsUsableFileName(bad)) << bad;
    for (const std::string &good : std::vector<std::string>{"Victim", ".hidden", "My Project", "v1.2", std::string(200, 'n')})
        EXPECT_TRUE(IsUsableFileName(good)) << good;
    EXPECT_FALSE(IsUsableFileName(std::string(256, 'n')));
}
