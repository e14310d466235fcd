#pragma once

// The weighted A* search: its state, which only the search changes, advanced
// by its caller one expansion, a slice of expansions or all the way to the
// end, writing its trace as it goes, and read by everyone else.

#include "files/cell_bitmap.hpp"
#include "search/astar_records.hpp"
#include "search/cost_grid.hpp"
#include "search/search_list.hpp"
#include "search/tile_lists.hpp"
#include "search/zeroed_cells.hpp"

#include <cstddef>
#include <functional>
#include <list>
#include <ostream>
#include <vector>

namespace AStar {

// What happens to a tile in an expansion, in the order the search does it:
// the expanded tile is expanding, each neighbour evaluated is generating
// when it enters the open list or updating when it gets a cheaper parent
// (a neighbour whose G does not improve is neither), then the expanded tile
// is closing.
enum class SearchEvent { Expanding, Generating, Updating, Closing };

// Told of every event of every expansion, with the tile as it is right
// after the event.
using SearchObserver = std::function<void(SearchEvent, const Tile&)>;

// The tiles of an N x M grid in one block, column after column: tile (x, y)
// is element x * M + y. Every tile starts as zero bytes, unwritten: the
// search fills in a tile's position when it first reaches it.
class TileGrid {
public:
    TileGrid(int N, int M);

    Tile& at(std::size_t index) { return tiles_[index]; }
    const Tile& at(std::size_t index) const { return tiles_[index]; }
    // One of this grid's tiles, met read-only through `tile` (as the lists
    // hand them out), to change.
    Tile& to_change(const Tile* tile)
    {
        return tiles_[static_cast<std::size_t>(tile - tiles_.data())];
    }
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(x) * M_ + static_cast<std::size_t>(y);
    }

private:
    std::size_t M_;
    ZeroedCells<Tile> tiles_;
};

// The state of one weighted A* search on an N x M grid, with the estimate
// and the tie rule of its settings. Only the search
// changes it, and only when its caller advances it: step() makes one
// expansion, run() a slice of them (a live search, a slice per frame),
// run_to_end() all that are left and then reports the end. Whoever draws or
// describes the search takes it by const reference and reads it through the
// accessors. It owns its tiles; the lists point into them, so the state is
// built in place and never copied or moved.
//
// Each expansion takes the open tile with the smallest F, between equal F
// the one the tie rule puts first (by default the one with the smallest
// column, then row), from the top of the open list's heap: O(log n) per
// expansion and per changed parent.
//
// Building the state writes nothing per cell, and reset() makes it ready
// for the next search in time proportional to what the last one reached,
// so one state serves every search on a map.
class SearchState {
public:
    // Preconditions (the editor guarantees them): N >= 1, M >= 1, and the
    // start and target inside the grid. Blocked cells outside the grid are
    // ignored. costs is empty (every cell costs 1) or holds N * M finite
    // costs from 1 up, column first like the tiles.
    SearchState(Position start_pos, Position target_pos, int N, int M,
                const std::list<Position>& unwalkables, SearchSettings search,
                MoveRule rule = MoveRule::CornerCutting, CostGrid costs = {});
    // A search on the whole of `blocked`, which must outlive the state:
    // N its width, M its height. Same preconditions.
    SearchState(Position start_pos, Position target_pos, const files::CellBitmap& blocked,
                SearchSettings search, MoveRule rule = MoveRule::CornerCutting,
                CostGrid costs = {});
    ~SearchState() = default;
    SearchState(const SearchState&) = delete;
    SearchState& operator=(const SearchState&) = delete;

    // Expands the open tile with the smallest F and evaluates its eight
    // neighbours, writing a trace line for each one evaluated.
    // Precondition: !ended().
    void step(std::ostream& trace);

    // Makes expansions, as step() does, until it has made `max_expansions`
    // (none for 0 or less) or the search has ended; returns how many it
    // made, 0 on a search that has ended. It writes the expansions' lines
    // only: the end's path and count lines are run_to_end()'s.
    int run(int max_expansions, std::ostream& trace);

    // Makes every expansion left, then reports the end: builds the path if
    // the target was found and writes the path line (if any) and the count
    // line. A trace that takes no lines (a SilentTrace) leaves the path
    // built and nothing written. The end is reported once: called again on
    // the same search, it does nothing.
    void run_to_end(std::ostream& trace);

    // Tells `observer` of the events of every expansion from now on; an
    // empty one tells no one. Whether there is one is asked once per
    // expansion, so an unobserved search runs as it would without.
    void observe(SearchObserver observer) { observer_ = std::move(observer); }

    // Back to the state right after construction, before any expansion:
    // the same tiles (so pointers to the state stay valid), blocked cells
    // kept.
    void restart();

    // Ready for a new search on the same grid, as if just built with these
    // cells and settings, in time proportional to the tiles the last search
    // reached.
    void reset(Position start_pos, Position target_pos, SearchSettings search);

    int N() const { return N_; }
    int M() const { return M_; }
    double weight() const { return search_.weight; }
    Estimate estimate() const { return search_.estimate; }
    TieRule ties() const { return search_.ties; }
    const SearchSettings& settings() const { return search_; }
    MoveRule rule() const { return rule_; }

    const OpenList& open_list() const { return open_list_; }
    const ClosedList& closed_list() const { return closed_list_; }
    // True once the target has been expanded.
    bool found() const { return found_; }
    int total_expanded() const { return total_expanded_; }
    // From the start to the target, both included, once run_to_end() has
    // reported a search that found the target; empty otherwise.
    const std::list<Position>& path() const { return path_; }

    // True once the target has been expanded or nothing is left to expand.
    bool ended() const { return found_ || open_list_.empty(); }

    // The tile the next expansion takes, or null when the open list is
    // empty.
    const Tile* next() const { return open_list_.empty() ? nullptr : open_list_.top().tile; }

    const Tile& target_tile() const { return *target_tile_; }

    // The tile of cell (x, y), inside the grid. A tile the search has not
    // reached reads as all zeros.
    const Tile& tile_at(int x, int y) const { return tiles_.at(tiles_.index(x, y)); }
    bool blocked(int x, int y) const { return blocked_map_->blocked(x, y); }

    // Whether cells have costs of their own; without, every cell costs 1.
    bool has_costs() const { return !costs_.empty(); }
    // The cost of entering cell (x, y), inside the grid, reached or not.
    double cost_at(int x, int y) const { return costs_.empty() ? 1.0 : costs_[tiles_.index(x, y)]; }

private:
    // The tile of cell (x, y), to change: its position is filled in.
    Tile& tile_to_change(int x, int y)
    {
        Tile& tile = tiles_.at(tiles_.index(x, y));
        tile.pos = Position(x, y);
        return tile;
    }
    // What a step of `length` into the cell at `cell` (x * M + y) adds to
    // G: its length times the cost of the cell entered.
    double step_cost(double length, std::size_t cell) const
    {
        return costs_.empty() ? length : length * costs_[cell];
    }

    // The estimate's distance from `pos` to the target, in cell units.
    double estimate_to_target(const Position& pos) const
    {
        const Position& target = target_tile_->pos;
        return estimated_distance(search_.estimate,
                                  static_cast<double>(pos.x) - static_cast<double>(target.x),
                                  static_cast<double>(pos.y) - static_cast<double>(target.y));
    }

    // What evaluating a neighbour did to it.
    enum class Evaluated { Opened, Reparented, Unchanged };

    template <bool Observed>
    void expand(std::ostream& trace);
    void find_cheapest_cost();
    void begin_search(Position target_pos);
    bool step_allowed(const Position& center, int i, int j) const;
    Evaluated evaluate_neighbour(Tile* cur_center, const Position& pos, std::size_t cell,
                                 double step, std::ostream* trace);
    void build_path();

    const int N_;
    const int M_;
    SearchSettings search_;
    const MoveRule rule_;
    Position start_; // where restart() begins again
    // What entering each cell costs per unit of length, column first
    // (x * M + y); empty when every cell costs 1.
    const CostGrid costs_;
    // The smallest cost of a free cell: the estimate is scaled by it so
    // that at weight 1 it never overestimates the cost left.
    double c_min_ = 1.0;
    TileGrid tiles_;
    Tile* target_tile_ = nullptr;
    OpenList open_list_;
    ClosedList closed_list_;
    bool found_ = false;
    int total_expanded_ = 0;
    std::list<Position> path_;
    bool end_reported_ = false; // by run_to_end(), since the search began
    // The blocked cells searched around: a list constructor's own cells
    // (own_blocked_), or the map the other constructor borrows.
    files::CellBitmap own_blocked_;
    const files::CellBitmap* blocked_map_;
    SearchObserver observer_;
};

// A stream that formats nothing and keeps nothing: a search replayed
// through it prints no trace and spends no time on one.
struct SilentTrace : std::ostream {
    SilentTrace() : std::ostream(nullptr) {}
};

} // namespace AStar
