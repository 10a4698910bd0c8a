#include "host/command_table.h"

namespace vantor {
namespace {

bool Contains(const CommandEntry& e, int id) { return id >= e.first && id <= e.last; }

std::string Span(int first, int last) {
    return last == first ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

} // namespace

// Blocks may nest (a shortcut block inside the code-insertion block) but not overlap in part,
// and no span is declared twice.
bool CommandTable::Taken(int first, int last) const {
    for (const CommandEntry& e : entries_) {
        if (last < e.first || e.last < first)
            continue;
        const bool inside = first >= e.first && last <= e.last;
        const bool around = e.first >= first && e.last <= last;
        if ((inside && around) || (!inside && !around))
            return true;
    }
    return false;
}

void CommandTable::Declare(int id, const std::string& owner, CommandLook look) {
    if (Taken(id, id)) {
        problems_.push_back(owner + " declares " + Span(id, id) + ", which is already declared");
        return;
    }
    CommandEntry e;
    e.first = e.last = id;
    e.owner = owner;
    e.look = std::move(look);
    entries_.push_back(std::move(e));
}

void CommandTable::DeclareRange(int first, int last, const std::string& owner) {
    if (last <= first || Taken(first, last)) {
        problems_.push_back(owner + " declares " + Span(first, last) + ", which is empty or already declared");
        return;
    }
    CommandEntry e;
    e.first = first;
    e.last = last;
    e.owner = owner;
    entries_.push_back(std::move(e));
}

void CommandTable::DeclareAlias(int first, int last, int target, const std::string& owner) {
    if (last < first || Taken(first, last)) {
        problems_.push_back(owner + " declares " + Span(first, last) + ", which is empty or already declared");
        return;
    }
    CommandEntry e;
    e.first = first;
    e.last = last;
    e.target = target;
    e.owner = owner;
    entries_.push_back(std::move(e));
}

void CommandTable::DeclareInert(int id, const std::string& owner, CommandLook look) {
    const std::size_t before = entries_.size();
    Declare(id, owner, std::move(look));
    if (entries_.size() > before)
        entries_.back().inert = true;
}

CommandEntry* CommandTable::Entry(int first) {
    for (CommandEntry& e : entries_)
        if (e.first == first)
            return &e;
    return nullptr;
}

void CommandTable::Bind(int id, CommandHandler run) {
    CommandEntry* e = Entry(id);
    if (!e) {
        problems_.push_back("a handler is bound to " + Span(id, id) + ", which no feature declares");
        return;
    }
    if (e->target) {
        problems_.push_back(e->owner + " binds " + Span(e->first, e->last) + ", an alias, which runs another command");
        return;
    }
    if (e->inert) {
        problems_.push_back(e->owner + " binds " + Span(e->first, e->last) + ", which it declared inert");
        return;
    }
    if (e->run) {
        problems_.push_back(e->owner + " binds " + Span(e->first, e->last) + " twice");
        return;
    }
    e->run = std::move(run);
}

const CommandEntry* CommandTable::Find(int id) const {
    const CommandEntry* best = nullptr;
    for (const CommandEntry& e : entries_)
        if (Contains(e, id) && (!best || e.last - e.first < best->last - best->first))
            best = &e;
    return best;
}

bool CommandTable::Run(int id) const {
    const CommandEntry* e = Find(id);
    if (e && e->target) {
        const int named = e->target + (id - e->first);
        e = Find(named);
        id = named;
        if (e && e->target)
            return false; // an alias of an alias: never declared so, never followed
    }
    if (e && e->inert)
        return true;
    if (!e || !e->run)
        return false;
    e->run(id);
    return true;
}

CommandStates CommandTable::States(const CommandSnapshot& s) const {
    CommandStates out;
    for (const CommandEntry& e : entries_)
        if (e.look)
            e.look(s, e.first, out);
    return out;
}

std::vector<const CommandEntry*> CommandTable::Unbound() const {
    std::vector<const CommandEntry*> out;
    for (const CommandEntry& e : entries_)
        if (!e.target && !e.inert && !e.run)
            out.push_back(&e);
    return out;
}

} // namespace vantor
