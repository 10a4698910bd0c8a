#include "app/state_changes.h"

namespace vantor {
namespace {

bool Same(const MenuItemState &a, const MenuItemState &b) {
    return a.enabled == b.enabled && a.checked == b.checked && a.text == b.text;
}

bool Same(const ButtonState &a, const ButtonState &b) {
    return a.enabled == b.enabled && a.checked == b.checked && a.indeterminate == b.indeterminate &&
           a.image == b.image;
}

// The entry of list with id: at the same index when the lists are in the same order (they
// are, both coming from one function), else by a search.
template <typename List> auto Find(List &list, std::size_t index, int id) -> decltype(&list[0]) {
    if (index < list.size() && list[index].id == id)
        return &list[index];
    for (auto &entry : list)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

template <typename T> void Record(std::vector<T> &applied, const std::vector<T> &done) {
    for (std::size_t i = 0; i < done.size(); ++i) {
        T *same = Find(applied, i, done[i].id);
        if (same)
            *same = done[i];
        else
            applied.push_back(done[i]);
    }
}

} // namespace

CommandStates ChangedCommandStates(const CommandStates *applied, const CommandStates &now) {
    if (!applied)
        return now;
    CommandStates changed;
    for (std::size_t i = 0; i < now.items.size(); ++i) {
        const MenuItemState *was = Find(applied->items, i, now.items[i].id);
        if (!was || !Same(*was, now.items[i]))
            changed.items.push_back(now.items[i]);
    }
    for (std::size_t i = 0; i < now.buttons.size(); ++i) {
        const ButtonState *was = Find(applied->buttons, i, now.buttons[i].id);
        if (!was || !Same(*was, now.buttons[i]))
            changed.buttons.push_back(now.buttons[i]);
    }
    return changed;
}

void RecordAppliedStates(CommandStates &applied, const CommandStates &done) {
    Record(applied.items, done.items);
    Record(applied.buttons, done.buttons);
}

} // namespace vantor
