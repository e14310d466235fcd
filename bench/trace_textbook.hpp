#pragma once

// The yardstick of the search's speed: a textbook A* with flat arrays for
// the nodes and its open list in an ordered set keyed by (F, column, row),
// writing the same trace as pathmoor's search, line for line, through the
// stream's own number formatting.

#include "editor/scenario.hpp"

#include <ostream>

namespace bench {

// The trace of one search of `request` with `weight`: the same bytes as
// AStar::SearchState run to its end and reported.
void textbook_trace(const pathmoor::SearchRequest& request, double weight, std::ostream& out);

} // namespace bench
