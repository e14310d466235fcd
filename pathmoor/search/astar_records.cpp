/*
 * Starts tiles unblocked, parentless and at zero cost; tiles with equal F compare equivalent.
 */
#include "search/astar_records.hpp"

namespace AStar {

Tile::Tile(int x_, int y_, int /*cost_*/)
    : pos(x_, y_), parent(nullptr), F(0.0), G(0.0), H(0.0), unwalkable(false)
{
}

bool operator<(const Tile& tile1, const Tile& tile2)
{
    return tile1.F < tile2.F;
}

} // namespace AStar
