// The places the user jumped from, newest last, for going back (Alt+Left) after a jump to
// a definition, a Goto, a bookmark or a build error.
#pragma once
#include <cstddef>
#include <deque>
#include <string>

namespace vantor {

struct NavigationPlace {
    std::string path; // the document's path slot (full path, or the untitled label)
    int position = 0; // caret, as a character index
    bool operator==(const NavigationPlace &o) const { return path == o.path && position == o.position; }
};

class NavigationHistory {
public:
    static constexpr std::size_t kCapacity = 100;

    // A place equal to the newest is not stored twice; past the capacity the oldest goes.
    void Push(const NavigationPlace &place);
    // Takes the newest place; false when there is none.
    bool Back(NavigationPlace *place);
    std::size_t Size() const { return places_.size(); }
    void Clear() { places_.clear(); }

private:
    std::deque<NavigationPlace> places_;
};

} // namespace vantor
