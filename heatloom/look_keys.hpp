#pragma once

#include "views.hpp"

#include <SFML/Window/Event.hpp>

namespace heatloom {

// The keys that choose what the map is drawn as, fed by the editor window's
// events: V steps to the next view, F turns the front line on or off.
// Holding a key acts once: the keyboard's repeated presses of a held key
// count only after a release.
class LookKeys {
public:
    void feed(const sf::Event& event);
    MapLook look() const { return look_; }

private:
    MapLook look_;
    bool v_down_ = false;
    bool f_down_ = false;
};

} // namespace heatloom
