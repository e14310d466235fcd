#pragma once

#include "influence_map.hpp"
#include "window_input.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <ostream>

namespace heatloom {

// Turns a sampled button state into press edges: the first sample that finds
// the button down is the edge; nothing more happens until a sample finds it
// up again.
class PressLatch {
public:
    // True exactly when the button is down now and was up at the last sample.
    bool sample(bool button_down)
    {
        const bool edge = button_down && !down_;
        down_ = button_down;
        return edge;
    }
    bool is_down() const { return down_; }

private:
    bool down_ = false;
};

struct MouseLatches {
    PressLatch left_mouse_down;
    PressLatch right_mouse_down;
};

// One sample of the editor window's mouse: a left press edge echoes the click
// and places an object of cur_obj_type in the cell under the cursor, a right
// press edge echoes it and removes that cell's object. The left button is
// served first, and the echo is written before the map changes.
void sample_mouse(const grid::WindowInput& input, MouseLatches& latches, InfluenceMap& map,
                  ObjectType* cur_obj_type, std::ostream& console);

// The preset chosen by a digit key, main row or keypad (1 ally, 2 enemy,
// 3 building); null for any other key.
ObjectType* preset_for_key(sf::Keyboard::Key key, Presets& presets);

// Whether the loop pauses for PAUSE_SECONDS after presenting a frame that
// took frame_time seconds since the previous one. The pause is always whole.
const float PAUSE_SECONDS = 0.025f;
bool pause_after_frame(float frame_time);

} // namespace heatloom
