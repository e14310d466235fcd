#pragma once

// Runs one search of the editor's in a viewer window of its own.

#include "search/astar_records.hpp"
#include "search/cost_grid.hpp"
#include "search/search_list.hpp"

#include <cstddef>
#include <list>
#include <vector>

namespace AStar {

// Runs one weighted A* search from start_pos to target_pos on an N x M grid,
// its diagonal steps as `rule` allows, in a viewer window of its own, one
// expansion per Space press (Left, Home and End walk back and forth, P plays
// it at a chosen rate), writing the trace to standard output as the search
// first reaches each step. Returns when the user closes the window; a
// search closed before its end prints nothing more.
void a_star(Position start_pos, Position target_pos, int N, int M,
            const std::list<Position>& unwalkables, double weight,
            MoveRule rule = MoveRule::CornerCutting);

// The same for search `index` of `searches`, compared with another search
// of the list (see compared_search), which runs to its end first without a
// window and without printing: the viewer's difference view marks where
// the two close different cells, and when the other search is the first of
// the list the counters show its figures beside this one's. Unless the
// list is the default one, the counters and the panel of keys name this
// search's weight, estimate and tie rule.
void a_star(Position start_pos, Position target_pos, int N, int M,
            const std::list<Position>& unwalkables, const SearchList& searches, std::size_t index,
            MoveRule rule = MoveRule::CornerCutting, const CostGrid& costs = {});

} // namespace AStar
