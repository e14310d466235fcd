#pragma once

#include "astar_records.hpp"

#include <deque>
#include <list>
#include <ostream>

namespace AStar {

// The state of one weighted A* search on an N x M grid, advanced one
// expansion at a time by its caller. It owns its tiles; the maps point
// into them, so the state is built in place and never copied or moved.
struct SearchState {
    // Preconditions (the editor guarantees them): N >= 1, M >= 1, and the
    // start and target inside the grid. Blocked cells outside the grid are
    // ignored.
    SearchState(Position start_pos, Position target_pos, int N, int M,
                const std::list<Position>& unwalkables, double weight,
                MoveRule rule = MoveRule::CornerCutting);
    ~SearchState() = default;
    SearchState(const SearchState&) = delete;
    SearchState& operator=(const SearchState&) = delete;

    const int N;
    const int M;
    const double weight;
    const MoveRule rule;
    const Position start;               // where restart() begins again
    std::deque<std::deque<Tile>> tiles; // column first: tiles[x][y]
    Tile* target_tile;
    Map open_list;
    Map closed_list;
    bool found = false;
    int total_expanded = 0;
    std::list<Position> path;

    Tile& tile_at(int x, int y) { return tiles[x][y]; }

    // True once the target has been expanded or nothing is left to expand.
    bool ended() const { return found || open_list.empty(); }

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

private:
    bool step_allowed(const Tile* cur_center, int i, int j) const;
    void evaluate_neighbour(Tile* cur_center, Tile* cur_tile, std::ostream& trace);
};

// A stream that formats nothing and keeps nothing: a search replayed
// through it prints no trace and spends no time on one.
struct SilentTrace : std::ostream {
    SilentTrace() : std::ostream(nullptr) {}
};

} // namespace AStar
