#pragma once

// The keys that choose how the map is drawn: V for the view, F for the front
// line.

#include "editor/field_keys.hpp"
#include "field/views.hpp"
#include "frame/key_toggle.hpp"

#include <SFML/Window/Event.hpp>

namespace heatloom {

// The keys that choose what the map is drawn as, fed by the editor window's
// events: V steps to the next view, F turns the front line on or off.
// Each press acts once, however long the key is held (grid::KeyToggle).
class LookKeys {
public:
    // Call before the events of each pass of the editor loop.
    void start_batch()
    {
        view_key_.start_batch();
        front_line_key_.start_batch();
    }
    void feed(const sf::Event& event);
    MapLook look() const { return look_; }

private:
    MapLook look_;
    grid::KeyToggle view_key_{grid::key_for(field_key_table(), FieldAction::NextView)};
    grid::KeyToggle front_line_key_{grid::key_for(field_key_table(), FieldAction::FrontLine)};
};

} // namespace heatloom
