#pragma once

#include "astar_records.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <list>
#include <memory>
#include <optional>
#include <ostream>
#include <set>

namespace pathmoor {

// What a left click places.
enum Placement { PLACE_START = 1, PLACE_TARGET = 2, PLACE_UNWALKABLE = 3 };

// The digit keys (main row or keypad) that choose what a left click places;
// 0 for any other key.
int object_type_for_key(sf::Keyboard::Key key);

// A search on the scenario's bounding box, renumbered so that the box's
// top-left cell is (0, 0).
struct SearchRequest {
    AStar::Position start;
    AStar::Position target;
    int N;
    int M;
    std::list<AStar::Position> unwalkables_list;
};

// The scenario being edited: one start, one target and any number of blocked
// cells, never two of them in the same cell.
struct Scenario {
    std::unique_ptr<AStar::Position> pstart;
    std::unique_ptr<AStar::Position> ptarget;
    std::set<AStar::Position> unwalkables;
    int object_type = PLACE_UNWALKABLE;

    // Clears the cell, then places there what object_type says.
    void left_click(const AStar::Position& click_pos);
    // Removes whatever is in the cell.
    void right_click(const AStar::Position& click_pos);

    // The search request for the current scenario, or nothing after writing
    // "no starting point" or "no target point" to the console.
    std::optional<SearchRequest> launch(std::ostream& console) const;
};

} // namespace pathmoor
