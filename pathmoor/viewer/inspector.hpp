#pragma once

// The lines of a viewer's cell inspector panel, read from the search.

#include "search/search.hpp"

#include <list>
#include <string>
#include <vector>

namespace AStar {

// What the inspector panel of a viewer says about `cell`, one string per
// line, read from the search and never changing it:
//
//   cell (1, 1)                    coordinates as the path line writes them
//   target, open                   start / target / blocked, then open,
//                                  closed or not reached
//   G H F = 1.41421 0 1.41421      as the trace writes them, once reached
//   parent (0, 0)                  once it has one
//   cost 4                         with costs: entering the cell's cost
//   step cost 5.65685              and, once it has a parent, what the
//                                  step from it added to G
//   expands next                   the node the next Space expands
//   tied on F with 1 other;        when open nodes share the smallest F
//   (1, 0) expands first
//   on the path                    once the search has ended
//
// Nothing (no panel) for a cell outside the search area.
std::vector<std::string> describe_cell(const SearchState& state,
                                       const std::list<Position>& unwalkables,
                                       const Position& start, const Position& cell);

} // namespace AStar
