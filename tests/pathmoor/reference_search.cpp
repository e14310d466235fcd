/*
 * Searches a grid for a path by repeatedly expanding the open tile with the smallest F. The
 * constructor opens the start; each expansion moves one tile from the open to the closed list and
 * offers its free neighbours for opening or for a cheaper parent; once the search has ended, the
 * report follows the parents back from the target. The grid owns the tiles, while both lists, the
 * parents and the target hold plain pointers into it, so it must not be resized. The placing
 * numbers are kept for exactly the open tiles.
 */
#include "reference_search.hpp"

#include <algorithm>
#include <cmath>

namespace AStar {

namespace {

template <typename Iter>
Iter lowest_f(Iter first, Iter last)
{
    Iter lowest = first;
    // An empty range has to leave here, because the loop below increments before it compares and
    // would step past the end.
    if (first == last)
        return last;
    while (++first != last) {
        // The strict comparison of the tiles, not of their pointers, is what keeps the earlier
        // entry when two are equal.
        if (*first->second < *lowest->second)
            lowest = first;
    }
    return lowest;
}

} // namespace

MapIter min_ptr_element(MapIter first, MapIter last)
{
    return lowest_f(first, last);
}

Map::const_iterator min_ptr_element(Map::const_iterator first, Map::const_iterator last)
{
    return lowest_f(first, last);
}

} // namespace AStar

namespace reference {

namespace {

void write_values(std::ostream& trace, const Tile& tile)
{
    trace << "G H F = " << tile.G << " " << tile.H << " " << tile.F << std::endl;
}

} // namespace

// The start and the target index the grid directly, so both must lie inside it; blocked positions
// outside it are dropped. The target's address can be taken in the initializer list because the
// tiles are declared, and so built, before it.
ReferenceSearch::ReferenceSearch(Position start_pos, Position target_pos, int N_, int M_,
                                 const std::list<Position>& unwalkables, SearchSettings search,
                                 MoveRule rule_, std::vector<double> costs_)
    : N(N_),
      M(M_),
      weight(search.weight),
      estimate(search.estimate),
      ties(search.ties),
      rule(rule_),
      costs(std::move(costs_)),
      tiles(static_cast<size_t>(N_), std::deque<Tile>(static_cast<size_t>(M_), Tile(0, 0, 0))),
      target_tile(&tiles[target_pos.x][target_pos.y])
{
    for (int x = 0; x < N; ++x) {
        for (int y = 0; y < M; ++y)
            tiles[x][y].pos = Position(x, y);
    }
    tiles[start_pos.x][start_pos.y].G = 0.0;
    for (const Position& pos : unwalkables) {
        if (inside(pos.x, pos.y))
            tiles[pos.x][pos.y].unwalkable = true;
    }
    // The flag lets the first free cell replace the default of 1. With free cells costing 2 and 5
    // the result is 2, where a plain minimum with the default would stay at 1. Blocked cells do
    // not count, and without costs or free cells the default stands.
    bool any_free = false;
    for (int x = 0; x < N && !costs.empty(); ++x) {
        for (int y = 0; y < M; ++y) {
            if (tiles[x][y].unwalkable)
                continue;
            cheapest = any_free ? std::min(cheapest, cost_of(&tiles[x][y])) : cost_of(&tiles[x][y]);
            any_free = true;
        }
    }
    open_list.emplace(start_pos, &tiles[start_pos.x][start_pos.y]);
    placed_[start_pos] = ++placings_;
}

// Costs lie column after column: with M = 3, cell (2, 1) is entry 2 * 3 + 1 = 7.
double ReferenceSearch::cost_of(const Tile* tile) const
{
    return costs.empty() ? 1.0
                         : costs[static_cast<std::size_t>(tile->pos.x) * static_cast<size_t>(M) +
                                 static_cast<std::size_t>(tile->pos.y)];
}

double ReferenceSearch::estimate_to_target(const Tile* tile) const
{
    const double dx = std::abs(tile->pos.x - target_tile->pos.x);
    const double dy = std::abs(tile->pos.y - target_tile->pos.y);
    switch (estimate) {
    case Estimate::Euclidean:
        return tile->distance(target_tile);
    // The longer side plus the extra length of one diagonal for each step of the shorter: dx = 3,
    // dy = 1 gives 3 + 0.41421 = 3.41421, the same as two straight steps and one diagonal.
    case Estimate::Octile: {
        const double diagonal_extra = std::sqrt(2.0) - 1.0;
        const double product = diagonal_extra * (dx < dy ? dx : dy);
        return (dx < dy ? dy : dx) + product;
    }
    case Estimate::Chebyshev:
        return dx < dy ? dy : dx;
    case Estimate::Manhattan:
        return dx + dy;
    case Estimate::Zero:
        return 0.0;
    }
    return 0.0;
}

// Both tiles must be open, since at() throws for a position without a placing number. Those
// numbers are unique, so Lifo and Fifo decide at once; the G rules fall through to position order
// when G is equal too.
bool ReferenceSearch::before_on_tie(const Tile* a, const Tile* b) const
{
    switch (ties) {
    case TieRule::HighG:
        if (a->G != b->G)
            return a->G > b->G;
        break;
    case TieRule::LowG:
        if (a->G != b->G)
            return a->G < b->G;
        break;
    case TieRule::Lifo:
        return placed_.at(a->pos) > placed_.at(b->pos);
    case TieRule::Fifo:
        return placed_.at(a->pos) < placed_.at(b->pos);
    case TieRule::Position:
        break;
    }
    return a->pos < b->pos;
}

Map::const_iterator ReferenceSearch::next() const
{
    auto best = open_list.begin();
    for (auto it = open_list.begin(); it != open_list.end(); ++it) {
        const Tile* tile = it->second;
        const Tile* leader = best->second;
        if (tile->F < leader->F || (tile->F == leader->F && before_on_tie(tile, leader)))
            best = it;
    }
    return best;
}

// Without corner cutting, a diagonal step needs both cells beside it: from (1, 1) with i = 1 and j
// = -1, these are (2, 1) and (1, 0).
bool ReferenceSearch::step_allowed(const Tile* center, int i, int j) const
{
    if (rule == MoveRule::CornerCutting || i == 0 || j == 0)
        return true;
    const int x = center->pos.x;
    const int y = center->pos.y;
    return inside(x + i, y) && !tiles[x + i][y].unwalkable && inside(x, y + j) &&
           !tiles[x][y + j].unwalkable;
}

void ReferenceSearch::expand(std::ostream& trace)
{
    const auto min_it = ties == TieRule::Position
                            ? AStar::min_ptr_element(open_list.begin(), open_list.end())
                            : open_list.find(next()->first);
    // The tile pointer is taken before the erase, which invalidates the iterator; the tile itself
    // lives on in the grid.
    Tile* cur_center = min_it->second;
    ++total_expanded;
    closed_list.emplace(cur_center->pos, cur_center);
    open_list.erase(min_it);
    placed_.erase(cur_center->pos);
    // Neighbours are visited column by column, and this order fixes both the trace lines and the
    // placing numbers.
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            const int x = cur_center->pos.x + i;
            const int y = cur_center->pos.y + j;
            if ((i == 0 && j == 0) || !inside(x, y))
                continue;
            Tile* cur_tile = &tiles[x][y];
            // A closed tile keeps its G and parent for good, even if a cheaper way to it turns up
            // later.
            if (cur_tile->unwalkable || !step_allowed(cur_center, i, j) ||
                closed_list.count(cur_tile->pos) != 0)
                continue;
            evaluate_neighbour(cur_center, cur_tile, trace);
        }
    }
    // Reaching the target means closing it, not opening it, so it can still get a cheaper parent
    // while open. Its own neighbours have been evaluated and traced by now.
    if (closed_list.count(target_tile->pos) != 0)
        found = true;
}

void ReferenceSearch::evaluate_neighbour(Tile* cur_center, Tile* cur_tile, std::ostream& trace)
{
    const auto open_entry = open_list.find(cur_tile->pos);
    if (open_entry == open_list.end()) {
        trace << "not in open list" << std::endl;
        open_list.emplace(cur_tile->pos, cur_tile);
        placed_[cur_tile->pos] = ++placings_;
        cur_tile->parent = cur_center;
        cur_tile->G = cur_center->G + cur_tile->distance(cur_center) * cost_of(cur_tile);
        // H is worked out once, on opening; a later change of parent alters only G and F. Scaling
        // by the cheapest free cell keeps the estimate in proportion to the step costs.
        cur_tile->H = estimate_to_target(cur_tile) * cheapest * weight;
        cur_tile->F = cur_tile->G + cur_tile->H;
        write_values(trace, *cur_tile);
        return;
    }
    trace << "in open list" << std::endl;
    const double newG = cur_center->G + cur_tile->distance(cur_center) * cost_of(cur_tile);
    // An equal G keeps the older parent and the older placing number.
    if (newG < cur_tile->G) {
        trace << "changing parent" << std::endl;
        placed_[cur_tile->pos] = ++placings_;
        cur_tile->parent = cur_center;
        cur_tile->G = newG;
        cur_tile->F = cur_tile->H + newG;
    }
    write_values(trace, *cur_tile);
}

// Call it once, after the search has ended: the path is added to, not cleared. The walk stops at
// the start, which has no parent, and pushing to the front puts the start first.
void ReferenceSearch::report(std::ostream& trace)
{
    if (found) {
        for (const Tile* tile = target_tile; tile != nullptr; tile = tile->parent)
            path.push_front(tile->pos);
        bool first = true;
        for (const Position& pos : path) {
            trace << (first ? "" : " -> ") << "(" << pos.x << ", " << pos.y << ")";
            first = false;
        }
        trace << std::endl;
    }
    trace << "total nodes expanded: " << total_expanded << std::endl;
}

} // namespace reference
