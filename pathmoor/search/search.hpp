#pragma once

// The weighted A* search, advanced one expansion at a time and writing its
// trace as it goes.

#include "files/cell_bitmap.hpp"
#include "search/astar_records.hpp"
#include "search/tile_lists.hpp"
#include "search/zeroed_cells.hpp"

#include <cstddef>
#include <list>
#include <ostream>
#include <vector>

namespace AStar {

// One column of a tile grid, indexed by row.
template <typename T>
struct TileColumn {
    T* first;
    T* last;

    T& operator[](int y) const { return first[y]; }
    T* begin() const { return first; }
    T* end() const { return last; }
};

// Runs through a tile grid column by column.
template <typename T>
struct ColumnIterator {
    T* at;
    std::size_t M;

    TileColumn<T> operator*() const { return {at, at + M}; }
    ColumnIterator& operator++()
    {
        at += M;
        return *this;
    }
    bool operator!=(const ColumnIterator& other) const { return at != other.at; }
};

// The tiles of an N x M grid in one block, column after column: tile (x, y)
// is element x * M + y. Read as tiles[x][y], and column by column. Every
// tile starts as zero bytes, unwritten: the search fills in a tile's
// position when it first reaches it.
class TileGrid {
public:
    TileGrid(int N, int M);

    TileColumn<Tile> operator[](int x)
    {
        return {tiles_.data() + offset(x), tiles_.data() + offset(x) + M_};
    }
    TileColumn<const Tile> operator[](int x) const
    {
        return {tiles_.data() + offset(x), tiles_.data() + offset(x) + M_};
    }
    ColumnIterator<Tile> begin() { return {tiles_.data(), M_}; }
    ColumnIterator<Tile> end() { return {tiles_.data() + size_, M_}; }
    ColumnIterator<const Tile> begin() const { return {tiles_.data(), M_}; }
    ColumnIterator<const Tile> end() const { return {tiles_.data() + size_, M_}; }

    Tile& at(std::size_t index) { return tiles_[index]; }
    const Tile& at(std::size_t index) const { return tiles_[index]; }
    std::size_t index(int x, int y) const { return offset(x) + static_cast<std::size_t>(y); }

private:
    std::size_t offset(int x) const { return static_cast<std::size_t>(x) * M_; }

    std::size_t M_;
    std::size_t size_;
    ZeroedCells<Tile> tiles_;
};

// The state of one weighted A* search on an N x M grid, advanced one
// expansion at a time by its caller. It owns its tiles; the lists point
// into them, so the state is built in place and never copied or moved.
//
// Each expansion takes the open tile with the smallest F, between equal F
// the one with the smallest column, then row, from the top of the open
// list's heap: O(log n) per expansion and per changed parent.
//
// Building the state writes nothing per cell, and reset() makes it ready
// for the next search in time proportional to what the last one reached,
// so one state serves every search on a map.
struct SearchState {
    // Preconditions (the editor guarantees them): N >= 1, M >= 1, and the
    // start and target inside the grid. Blocked cells outside the grid are
    // ignored. costs is empty (every cell costs 1) or holds N * M finite
    // costs from 1 up, column first like the tiles.
    SearchState(Position start_pos, Position target_pos, int N, int M,
                const std::list<Position>& unwalkables, double weight,
                MoveRule rule = MoveRule::CornerCutting, std::vector<double> costs = {});
    // A search on the whole of `blocked`, which must outlive the state:
    // N its width, M its height. Same preconditions.
    SearchState(Position start_pos, Position target_pos, const files::CellBitmap& blocked,
                double weight, MoveRule rule = MoveRule::CornerCutting,
                std::vector<double> costs = {});
    ~SearchState() = default;
    SearchState(const SearchState&) = delete;
    SearchState& operator=(const SearchState&) = delete;

    const int N;
    const int M;
    double weight;
    const MoveRule rule;
    Position start; // where restart() begins again
    // What entering each cell costs per unit of length, column first
    // (x * M + y); empty when every cell costs 1.
    const std::vector<double> costs;
    // The smallest cost of a free cell: the estimate is scaled by it so
    // that at weight 1 it never overestimates the cost left.
    double c_min = 1.0;
    TileGrid tiles; // column first: tiles[x][y]
    Tile* target_tile;
    OpenList open_list;
    ClosedList closed_list;
    bool found = false;
    int total_expanded = 0;
    std::list<Position> path;

    // The tile of cell (x, y). A tile the search has not reached reads as
    // all zeros; taking it to change it fills in its position.
    Tile& tile_at(int x, int y)
    {
        Tile& tile = tiles.at(tiles.index(x, y));
        tile.pos = Position(x, y);
        return tile;
    }
    const Tile& tile_at(int x, int y) const { return tiles.at(tiles.index(x, y)); }
    bool blocked(int x, int y) const { return blocked_map->blocked(x, y); }

    // The cost of entering cell (x, y), inside the grid, reached or not.
    double cost_at(int x, int y) const { return costs.empty() ? 1.0 : costs[tiles.index(x, y)]; }
    // What a step of `length` into the cell at `cell` (x * M + y) adds to
    // G: its length times the cost of the cell entered.
    double step_cost(double length, std::size_t cell) const
    {
        return costs.empty() ? length : length * costs[cell];
    }

    // True once the target has been expanded or nothing is left to expand.
    bool ended() const { return found || open_list.empty(); }

    // The tile the next expansion takes, or null when the open list is
    // empty.
    const Tile* next() const { return open_list.empty() ? nullptr : open_list.top().second; }

    // Expands the open tile with the smallest F and evaluates its eight
    // neighbours, writing a trace line for each one evaluated.
    // Precondition: !ended().
    void expand(std::ostream& trace);

    // Builds the path if the target was found and writes the path line (if
    // any) and the count line. Called once, when the search has ended.
    void report(std::ostream& trace);

    // Builds the path, if the target was found, without writing anything.
    // Called once, when the search has ended.
    void build_path();

    // Back to the state right after construction, before any expansion:
    // the same tiles (so pointers to the state stay valid), blocked cells
    // kept.
    void restart();

    // Ready for a new search on the same grid, as if just built with these
    // cells and weight, in time proportional to the tiles the last search
    // reached.
    void reset(Position start_pos, Position target_pos, double weight_);

    // The blocked cells searched around: a list constructor's own cells
    // (own_blocked), or the map the other constructor borrows. Set when the
    // state is built; read through blocked().
    files::CellBitmap own_blocked;
    const files::CellBitmap* blocked_map;

private:
    void find_cheapest_cost();
    void begin_search(Position target_pos);
    bool step_allowed(const Position& center, int i, int j) const;
    void evaluate_neighbour(Tile* cur_center, const Position& pos, std::size_t cell, double step,
                            std::ostream* trace);
};

// A stream that formats nothing and keeps nothing: a search replayed
// through it prints no trace and spends no time on one.
struct SilentTrace : std::ostream {
    SilentTrace() : std::ostream(nullptr) {}
};

} // namespace AStar
