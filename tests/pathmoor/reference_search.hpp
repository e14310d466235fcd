#pragma once

// The plain search the fast one must match byte for byte: tiles in a
// double-ended queue of columns, open and closed lists as ordered maps, and
// every expansion scanning the whole open list for the smallest F (between
// equals, the first in position order, or the one the tie rule asks for).
// Each estimate is its formula written out, and a step costs its length
// times the cost of the cell entered. Slow and simple on purpose: it is the
// yardstick the tests hold the program's search to.

#include "search/astar_records.hpp"
#include "search/search_list.hpp"

#include <deque>
#include <list>
#include <map>
#include <ostream>
#include <vector>

namespace AStar {

// Open and closed lists: positions to tiles of the search's own grid.
using Map = std::map<Position, Tile*>;
using MapIter = Map::iterator;

// The entry with the smallest F in [first, last); the first of equals wins,
// which over a whole Map is the one with the smallest column, then row.
// Returns last for an empty range.
MapIter min_ptr_element(MapIter first, MapIter last);
Map::const_iterator min_ptr_element(Map::const_iterator first, Map::const_iterator last);

} // namespace AStar

namespace reference {

using AStar::Estimate;
using AStar::Map;
using AStar::MoveRule;
using AStar::Position;
using AStar::SearchSettings;
using AStar::TieRule;
using AStar::Tile;

struct ReferenceSearch {
    // `costs`: empty (every cell costs 1) or N * M costs, column first.
    ReferenceSearch(Position start_pos, Position target_pos, int N, int M,
                    const std::list<Position>& unwalkables, SearchSettings search,
                    MoveRule rule = MoveRule::CornerCutting, std::vector<double> costs = {});
    ~ReferenceSearch() = default;
    ReferenceSearch(const ReferenceSearch&) = delete;
    ReferenceSearch& operator=(const ReferenceSearch&) = delete;

    const int N;
    const int M;
    const double weight;
    const Estimate estimate;
    const TieRule ties;
    const MoveRule rule;
    const std::vector<double> costs;
    double cheapest = 1.0;              // the smallest cost of a free cell
    std::deque<std::deque<Tile>> tiles; // tiles[x][y]
    Tile* target_tile;
    Map open_list;
    Map closed_list;
    bool found = false;
    int total_expanded = 0;
    std::list<Position> path;

    bool ended() const { return found || open_list.empty(); }
    // The open entry the next expansion takes. Precondition: !ended().
    Map::const_iterator next() const;
    void expand(std::ostream& trace);
    // Builds the path (if found) and writes the path and count lines.
    void report(std::ostream& trace);

private:
    bool inside(int x, int y) const { return x >= 0 && x < N && y >= 0 && y < M; }
    bool step_allowed(const Tile* center, int i, int j) const;
    void evaluate_neighbour(Tile* cur_center, Tile* cur_tile, std::ostream& trace);
    double estimate_to_target(const Tile* tile) const;
    double cost_of(const Tile* tile) const;
    // Whether open tile `a` goes before open tile `b` of the same F.
    bool before_on_tie(const Tile* a, const Tile* b) const;

    // When each open tile was placed or last given a new parent.
    std::map<Position, long> placed_;
    long placings_ = 0;
};

} // namespace reference
