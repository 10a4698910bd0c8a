// The editor's command table: every menu item, accelerator and toolbar button id is
// declared by the feature that owns it, with the rule that decides how it looks, and
// bound to its handler by that feature's Win32 half. The frame routes WM_COMMAND and
// computes menu and toolbar states from it, and knows no feature.
// Platform-neutral, so the declarations and look rules are tested natively.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/command_states.h"

namespace vantor {

// Carries out a command; id is the one chosen (a range shares one handler).
using CommandHandler = std::function<void(int id)>;
// Adds the command's menu-item and button states for a snapshot to out.
using CommandLook = std::function<void(const CommandSnapshot& s, int id, CommandStates& out)>;

struct CommandEntry {
    int first = 0;
    int last = 0;      // first for a single command
    int target = 0;    // an alias (a second shortcut of another command): the first id it runs
    bool inert = false; // shown, but does nothing: no handler is bound
    std::string owner;  // the feature that declared it
    CommandLook look;  // empty: the resource's own state stands
    CommandHandler run;
};

class CommandTable {
public:
    // One command. Declaring an id twice is recorded as a problem.
    void Declare(int id, const std::string& owner, CommandLook look = {});
    // A block of ids with one handler (recent files, user menus, code insertion).
    // A command or block inside the block wins over it.
    void DeclareRange(int first, int last, const std::string& owner);
    // Ids first..last run target..target+(last-first): shortcuts that carry an id of their own.
    void DeclareAlias(int first, int last, int target, const std::string& owner);

    // An id the menus or toolbars show that has no action (a greyed placeholder item).
    void DeclareInert(int id, const std::string& owner, CommandLook look = {});

    // Binds the handler of a declared command or range (named by its first id).
    void Bind(int id, CommandHandler run);

    // The entry that id reaches: the narrowest that holds it; nullptr when none.
    const CommandEntry* Find(int id) const;
    // Runs id's handler (through an alias); false when no bound entry takes id.
    bool Run(int id) const;
    // The states every look rule gives for the snapshot, in declaration order.
    CommandStates States(const CommandSnapshot& s) const;

    const std::vector<CommandEntry>& Entries() const { return entries_; }
    // Declared entries that nothing was bound to (aliases and inert ids need none).
    std::vector<const CommandEntry*> Unbound() const;
    // Declarations and bindings that went wrong: a second declaration of an id, a binding
    // of an undeclared id or a second binding. Empty in a sound program.
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    CommandEntry* Entry(int first);
    bool Taken(int first, int last) const;

    std::vector<CommandEntry> entries_;
    std::vector<std::string> problems_;
};

} // namespace vantor
