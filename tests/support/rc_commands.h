// The command ids that the resource scripts carry: menu items and accelerator entries read straight from the
// .rc text, so that tests can hold them against the editor's command table. Platform-neutral.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vantor::test {

using RcDefines = std::map<std::string, int>;

struct RcCommand {
    std::string resource;            // menu or table name: "MainMenu", or "7002" for a numeric or #defined name
    std::vector<std::string> popups; // menu items: the POPUP texts around the item, outermost first
    std::string text;                // menu items: the text, escapes resolved ("&New\tCtrl+n")
    std::string key;                 // accelerators: the key as written, quotes taken off ("N", "^C", "VK_F5")
    std::string idText;              // the id as written ("6001", "IDM_FILE_NEW")
    int id = 0;                      // 0 when the id names nothing known
    std::vector<std::string> flags;  // GRAYED, CHECKED, MFT_STRING, ... / VIRTKEY, CONTROL, ...
    int line = 0;                    // 1-based line of the item in the script
};

// The `#define NAME NUMBER` lines of a header (decimal or hex, in parentheses or with an L suffix, or the name
// of a define before it); other lines are passed over.
RcDefines ParseDefines(const std::string &headerText);
// ParseDefines of a header file; empty when it cannot be read.
RcDefines ReadDefines(const std::filesystem::path &header);
// The editor's ids: command_ids.h and resource_ids.h of the resources folder together.
RcDefines ReadEditorDefines(const std::filesystem::path &resourcesFolder);

// Every MENUITEM of every MENU and MENUEX resource, separators left out, in script order.
std::vector<RcCommand> ReadMenuCommands(const std::string &rcText, const RcDefines &defines = {});
// Every entry of every ACCELERATORS table, in script order.
std::vector<RcCommand> ReadAcceleratorCommands(const std::string &rcText, const RcDefines &defines = {});

} // namespace vantor::test
