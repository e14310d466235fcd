#pragma once

// Every search of a request side by side in one window, stepped together.

#include "search/astar_records.hpp"
#include "search/cost_grid.hpp"
#include "search/search_list.hpp"

#include <list>
#include <vector>

namespace AStar {

// Runs the searches, in the order given, from start_pos to target_pos on an
// N x M grid in one window split into a column each, the first on the left,
// each column a viewer of its search compared with another search of the
// list, as the viewers of a sequence are. Every viewer key
// acts on all columns at once; zoom, pan and Z on the column under the
// pointer. The console gets the trace the sequence of viewers would have
// printed for the same steps. Returns when the user closes the window.
void side_by_side(Position start_pos, Position target_pos, int N, int M,
                  const std::list<Position>& unwalkables, const SearchList& searches,
                  MoveRule rule = MoveRule::CornerCutting, const CostGrid& costs = {});

} // namespace AStar
