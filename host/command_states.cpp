#include "host/command_states.h"

namespace vantor {

const MenuItemState* CommandStates::Item(int id) const {
    for (const MenuItemState& item : items)
        if (item.id == id)
            return &item;
    return nullptr;
}

const ButtonState* CommandStates::Button(int id) const {
    for (const ButtonState& button : buttons)
        if (button.id == id)
            return &button;
    return nullptr;
}

void CommandStates::Enable(int id, bool enabled, bool withButton) {
    items.push_back({id, enabled, false, {}});
    if (withButton)
        buttons.push_back({id, enabled, false, false, -1});
}

void CommandStates::SwitchText(int id, bool on, const char* onText, const char* offText, bool checked) {
    items.push_back({id, true, checked, on ? onText : offText});
}

void CommandStates::Check(int id, bool checked) { items.push_back({id, true, checked, {}}); }

void CommandStates::SetButton(int id, bool checked, bool indeterminate, int image) {
    buttons.push_back({id, true, checked, indeterminate, image});
}

} // namespace vantor
