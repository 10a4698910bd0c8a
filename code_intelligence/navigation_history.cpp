/*
 * Keeps a bounded stack of places: Push adds at the back and trims the front, while Back takes
 * from the back.
 */
#include "code_intelligence/navigation_history.h"

namespace vantor {

void NavigationHistory::Push(const NavigationPlace &place) {
    if (!places_.empty() && places_.back() == place)
        return;
    places_.push_back(place);
    while (places_.size() > kCapacity)
        places_.pop_front();
}

bool NavigationHistory::Back(NavigationPlace *place) {
    if (places_.empty())
        return false;
    *place = places_.back();
    places_.pop_back();
    return true;
}

} // namespace vantor
