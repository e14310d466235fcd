#pragma once

// The editor's input rules: mouse presses counted between samples, what a
// press puts in or takes from a cell, and the loop's pause.

#include "field/influence_map.hpp"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <ostream>
#include <vector>

namespace grid {
class GridView;
}
namespace files {
class GridEdge;
}

namespace heatloom {

// The press edges of one mouse button between two samples of the editor
// loop: every press the window reports, each at the pixel where it happened.
// A press released again before the sample still counts, and so does each
// of two quick presses; a button held across samples counts once, when it
// went down, however the pointer moves meanwhile.
class ButtonPresses {
public:
    // Call for every event taken from the window.
    void feed(const sf::Event& event, sf::Mouse::Button button)
    {
        if (event.type == sf::Event::MouseButtonPressed && event.mouseButton.button == button)
            presses_.emplace_back(event.mouseButton.x, event.mouseButton.y);
    }
    // The pixels of the presses since the last sample, in arrival order.
    bool pending() const { return !presses_.empty(); }
    std::vector<sf::Vector2i> take()
    {
        std::vector<sf::Vector2i> edges;
        edges.swap(presses_);
        return edges;
    }

private:
    std::vector<sf::Vector2i> presses_;
};

struct MousePresses {
    void feed(const sf::Event& event)
    {
        left_mouse_down.feed(event, sf::Mouse::Left);
        right_mouse_down.feed(event, sf::Mouse::Right);
    }

    // Whether a press waits for the next sample.
    bool pending() const { return left_mouse_down.pending() || right_mouse_down.pending(); }

    ButtonPresses left_mouse_down;
    ButtonPresses right_mouse_down;
};

// What a left press puts in a cell: a wall, or an object of `kind`.
struct Brush {
    ObjectType* kind = nullptr;
    bool wall = false;
};

// One sample of the editor window's mouse: each left press edge echoes the
// click and puts the brush's object or wall in the cell under the press,
// each right press edge echoes it and empties that cell of its object or
// wall. The left button's edges are served first, and each echo is written
// before the map changes.
// With a zoomed or panned view, the cell under a press is the one the view
// shows there. With an `edge`, a press on a cell beyond the grid's edge
// does nothing, and the edge hears of it.
void sample_mouse(MousePresses& presses, InfluenceMap& map, Brush brush, std::ostream& console,
                  const grid::GridView* grid_view = nullptr, files::GridEdge* edge = nullptr);
// The same with objects of cur_obj_type.
void sample_mouse(MousePresses& presses, InfluenceMap& map, ObjectType* cur_obj_type,
                  std::ostream& console);

// Whether the loop pauses for PAUSE_SECONDS after presenting a frame that
// took frame_time seconds since the previous one. The pause is always whole.
const float PAUSE_SECONDS = 0.025f;
bool pause_after_frame(float frame_time);

} // namespace heatloom
