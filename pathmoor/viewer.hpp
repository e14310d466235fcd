#pragma once

#include "frame_schedule.hpp"
#include "inspector_input.hpp"
#include "search.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <list>
#include <optional>

namespace AStar {

// The shapes of the viewer, made once per search and moved from cell to cell.
struct ViewerSprites {
    ViewerSprites(const Position& start_pos, const Position& target_pos);

    sf::RectangleShape open_sprite;
    sf::RectangleShape closed_sprite;
    sf::RectangleShape path_sprite;
    sf::RectangleShape min_sprite;
    sf::CircleShape start_sprite;
    sf::CircleShape target_sprite;
    sf::RectangleShape unwalkable_sprite;
    sf::RectangleShape parent_sprite;
};

// Everything a viewer frame shows, read from the search and never changed.
struct ViewerScene {
    const SearchState& state;
    const std::list<Position>& unwalkables;
};

// The frame shown while the search runs: lists, next node, blocked cells,
// start and target, parent links.
void draw_step_frame(sf::RenderTarget& target, ViewerSprites& sprites, const ViewerScene& scene);
// The frame shown once it has ended: the path in place of the next node.
void draw_final_frame(sf::RenderTarget& target, ViewerSprites& sprites, const ViewerScene& scene);

// The cell inspector's panel on a viewer frame: what the search says about
// the cell under the pointer (window pixels), beside the pointer.
struct ViewerPanel {
    const sf::Font& font;
    Position start;
    sf::Vector2i pointer;
};

// The step or the final frame, with the inspector's panel on top when there
// is one; without, exactly draw_step_frame or draw_final_frame.
void draw_viewer_frame(sf::RenderTarget& target, ViewerSprites& sprites, const ViewerScene& scene,
                       bool final_frame, const ViewerPanel* panel);

// Everything a viewer frame shows beyond what never changes during one
// search (the grid, the blocked cells, the start and the target): the lists
// change only by expansions, and the final frame replaces the step frame.
// With the inspector on, its panel shows the cell under the pointer beside
// the pointer, so the pointer counts too; with it off, it does not.
struct ViewerFrameScene {
    int total_expanded = 0;
    bool final_frame = false;
    std::optional<sf::Vector2i> panel_pointer = std::nullopt;

    bool operator==(const ViewerFrameScene& other) const
    {
        return total_expanded == other.total_expanded && final_frame == other.final_frame &&
               panel_pointer == other.panel_pointer;
    }
};

// The scene of one pass of the viewer loop: the step frame while the search
// runs, the final frame once it has ended.
ViewerFrameScene viewer_frame_scene(const SearchState& state, bool final_frame,
                                    const grid::InspectorInput& inspector);

// The window in which one search is watched, one expansion per Space press.
class SearchViewer {
public:
    SearchViewer(const SearchState& state, const Position& start_pos, const Position& target_pos,
                 const std::list<Position>& unwalkables);

    struct StepRequest {
        bool closed = false;
        bool step = false;
    };

    // Shows the step frame (drawn and presented only if the picture on
    // screen is not that frame already), then takes every waiting event.
    StepRequest show_step_frame();
    // The same with the final frame. Returns false once the window has been
    // closed.
    bool show_final_frame();

private:
    void show_frame(bool final_frame);
    bool take_events(bool& space_pressed);

    ViewerScene scene_;
    Position start_;
    ViewerSprites sprites_;
    sf::RenderWindow window_;
    grid::InspectorInput inspector_;
    grid::FrameSchedule<ViewerFrameScene> frames_;
};

} // namespace AStar
