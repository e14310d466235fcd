#pragma once

#include "astar_records.hpp"

#include <list>

namespace AStar {

// Runs one weighted A* search from start_pos to target_pos on an N x M grid
// in a viewer window of its own, one expansion per Space press, writing the
// trace to standard output. Returns when the user closes the window; a
// search closed before its end prints nothing more.
void a_star(Position start_pos, Position target_pos, int N, int M,
            const std::list<Position>& unwalkables, double weight);

} // namespace AStar
