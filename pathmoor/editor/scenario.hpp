#pragma once

// The scenario the editor edits: the start, the target and the blocked cells,
// the clicks that change them, and the search they ask for.

#include "editor/blocked_cells.hpp"
#include "editor/cell_costs.hpp"
#include "files/cell_bitmap.hpp"
#include "files/grid_size.hpp"
#include "search/astar_records.hpp"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace pathmoor {

// What a left click places.
enum Placement { PLACE_START = 1, PLACE_TARGET = 2, PLACE_UNWALKABLE = 3, PLACE_COST = 4 };

// The costs a cell may have: entering a cell costs 1 unless it says more.
constexpr double MIN_CELL_COST = 1.0;
constexpr double MAX_CELL_COST = 1000000.0;

// The cost brush: the value a left click paints, doubled and halved within
// these bounds.
constexpr double MIN_COST_BRUSH = 2.0;
constexpr double MAX_COST_BRUSH = 64.0;
constexpr double FIRST_COST_BRUSH = 4.0;

// A search on an N x M area, renumbered so that the area's top-left cell
// is (0, 0): for a drawn scenario the smallest rectangle around its cells,
// for a map the whole map in its own cells.
struct SearchRequest {
    AStar::Position start;
    AStar::Position target;
    int N;
    int M;
    // The area's blocked cells one by one, in position order, for the
    // viewer; left empty by headless_request().
    std::list<AStar::Position> unwalkables_list;
    // The same cells as an N x M grid from the area's top-left cell; left
    // empty when shared_blocked is set.
    files::CellBitmap blocked{};
    // Column first over the area (x * M + y); empty when every cell costs 1.
    // The scenario's own numbers when its costs are held as exactly the
    // area (see CellCosts::area).
    AStar::CostGrid costs{};
    // The scenario's own grid when it is exactly the area (headless_request()
    // only): valid while the scenario lives unchanged.
    const files::CellBitmap* shared_blocked = nullptr;
    // The scenario's cell that is the area's (0, 0).
    AStar::Position origin{0, 0};

    const files::CellBitmap& area_blocked() const
    {
        return shared_blocked != nullptr ? *shared_blocked : blocked;
    }
};

// The scenario being edited: one start, one target and any number of blocked
// cells, never two of them in the same cell.
struct Scenario {
    std::unique_ptr<AStar::Position> pstart;
    std::unique_ptr<AStar::Position> ptarget;
    BlockedCells unwalkables;
    // A layer of its own under what is placed: a blocked cell, the start
    // or the target keeps its cost.
    CellCosts costs;
    int object_type = PLACE_UNWALKABLE;
    double cost_brush = FIRST_COST_BRUSH;
    // Set for a scenario on a map: the map is searched whole, in its own
    // cells, and cells placed beyond its edge widen the area to hold them.
    // Unset for a drawn scenario, searched on the smallest rectangle around
    // its cells.
    // The columns and rows, from cell (0, 0), of the map it was read from.
    std::optional<files::GridSize> map_extent;
    // Counts the clicks that changed what is placed, so that a frame can
    // tell a changed scenario from an unchanged one without copying a
    // map's worth of blocked cells at every pass.
    std::uint64_t revision = 0;

    // Clears the cell, then places there what object_type says; with the
    // cost brush, only sets the cell's cost to the brush's value.
    void left_click(const AStar::Position& click_pos);
    // Removes whatever is in the cell; with the cost brush, only sets the
    // cell's cost back to 1.
    void right_click(const AStar::Position& click_pos);

    double cost_at(const AStar::Position& cell) const;
    // Sets the cell's cost (1 forgets it); a changed cost is a new revision.
    void set_cost(const AStar::Position& cell, double cost);
    // Doubles (up) or halves the cost brush within its bounds.
    void scale_cost_brush(bool up);

    // The smallest and the largest column and row of what is placed: the
    // start, the target, the blocked cells and the cells that cost more than
    // 1 (the search area holds them); nothing when nothing is placed.
    std::optional<BlockedCells::Bounds> placed_bounds() const;

    // The request of the searches that viewers show, or nothing after writing
    // "no starting point" or "no target point" to the console.
    std::optional<SearchRequest> viewer_request(std::ostream& console) const;
    // The same request without the list of blocked cells, for a search
    // that no viewer shows; it may read the scenario's cells in place (see
    // SearchRequest::shared_blocked).
    std::optional<SearchRequest> headless_request(std::ostream& console) const;

private:
    std::optional<SearchRequest> request(std::ostream& console, bool with_list) const;
};

} // namespace pathmoor
