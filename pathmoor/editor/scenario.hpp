#pragma once

// The scenario the editor edits: the start, the target and the blocked cells,
// the clicks that change them, and the search they ask for.

#include "editor/blocked_cells.hpp"
#include "files/cell_bitmap.hpp"
#include "search/astar_records.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <ostream>

namespace pathmoor {

// What a left click places.
enum Placement { PLACE_START = 1, PLACE_TARGET = 2, PLACE_UNWALKABLE = 3 };

// The digit keys (main row or keypad) that choose what a left click places;
// 0 for any other key.
int object_type_for_key(sf::Keyboard::Key key);

// A search on an N x M area, renumbered so that the area's top-left cell
// is (0, 0): for a drawn scenario the smallest rectangle around its cells,
// for a map the whole map in its own cells.
struct SearchRequest {
    AStar::Position start;
    AStar::Position target;
    int N;
    int M;
    // The area's blocked cells one by one, in position order, for the
    // viewer; left empty by launch_search().
    std::list<AStar::Position> unwalkables_list;
    // The same cells as an N x M grid from the area's top-left cell.
    files::CellBitmap blocked{};
};

// The columns and rows, from cell (0, 0), of the map a scenario was read
// from.
struct MapExtent {
    int width = 0;
    int height = 0;
};

// The scenario being edited: one start, one target and any number of blocked
// cells, never two of them in the same cell.
struct Scenario {
    std::unique_ptr<AStar::Position> pstart;
    std::unique_ptr<AStar::Position> ptarget;
    BlockedCells unwalkables;
    int object_type = PLACE_UNWALKABLE;
    // Set for a scenario on a map: the map is searched whole, in its own
    // cells, and cells placed beyond its edge widen the area to hold them.
    // Unset for a drawn scenario, searched on the smallest rectangle around
    // its cells.
    std::optional<MapExtent> map_extent;
    // Counts the clicks that changed what is placed, so that a frame can
    // tell a changed scenario from an unchanged one without copying a
    // map's worth of blocked cells at every pass.
    std::uint64_t revision = 0;

    // Clears the cell, then places there what object_type says.
    void left_click(const AStar::Position& click_pos);
    // Removes whatever is in the cell.
    void right_click(const AStar::Position& click_pos);

    // The search request for the current scenario, or nothing after writing
    // "no starting point" or "no target point" to the console.
    std::optional<SearchRequest> launch(std::ostream& console) const;
    // The same request without the list of blocked cells, for a search
    // that no viewer shows.
    std::optional<SearchRequest> launch_search(std::ostream& console) const;

private:
    std::optional<SearchRequest> request(std::ostream& console, bool with_list) const;
};

} // namespace pathmoor
