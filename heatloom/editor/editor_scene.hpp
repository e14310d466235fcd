#pragma once

// What one editor frame shows, as plain data: a changed scene is a new frame.

#include "editor/safest_keys.hpp"
#include "editor/spread_keys.hpp"
#include "field/influence_map.hpp"
#include "field/views.hpp"
#include "frame/grid_view.hpp"

#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace heatloom {

// Everything an editor frame shows: the window's size, the map's size,
// objects and walls, from which the field and its views follow, and what the map is
// drawn as. Two equal scenes draw the same frame.
struct EditorScene {
    sf::Vector2u window_size;
    int width = 0;
    int height = 0;
    std::map<std::pair<int, int>, Object> objects;
    MapLook look;
    // The walls' count of changes stands for the walls.
    std::uint64_t wall_changes = 0;
    // The zoom and pan, when the editor has them.
    std::optional<grid::GridView> grid_view;
    // The question Q asks of the map, whose answer follows from the map.
    SafestAsk safest;
    // Spreading influence: on or off, how, and the steps taken, which
    // stand for the grids.
    SpreadLook spread;
    // The key panel's lines while F1 shows it; empty: hidden.
    std::vector<std::string> key_help;

    bool operator==(const EditorScene& other) const;
};

EditorScene editor_scene(const InfluenceMap& map, sf::Vector2u window_size, MapLook look = {},
                         const grid::GridView* grid_view = nullptr);

} // namespace heatloom
