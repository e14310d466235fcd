#pragma once

#include "frame/grid_frame.hpp"
#include "scenario.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pathmoor {

// The editor's three markers, built once and scaled with the window so that
// they keep their pixel size.
struct EditorMarkers {
    EditorMarkers();
    void set_scale(const grid::ScaleFactors& adj);

    sf::CircleShape start_sprite;
    sf::CircleShape target_sprite;
    sf::RectangleShape unwalkable_sprite;
};

// Everything an editor frame shows: two equal scenes draw the same frame.
// The panel of keys shows its lines; none while it is off.
struct EditorScene {
    sf::Vector2u window_size;
    std::optional<AStar::Position> start;
    std::optional<AStar::Position> target;
    std::set<AStar::Position> unwalkables;
    std::vector<std::string> key_help = {};

    bool operator==(const EditorScene& other) const;
};

EditorScene editor_scene(const Scenario& scenario, sf::Vector2u window_size);

// Clears to black, draws the grid, then the start, the target and the
// blocked cells. Does not present.
void draw_editor_frame(sf::RenderTarget& target, EditorMarkers& markers, const Scenario& scenario,
                       const grid::ScaleFactors& adj);

} // namespace pathmoor
