#include "search/astar_records.hpp"

#include <cmath>

namespace AStar {

Tile::Tile(int x_, int y_, int /*cost_*/)
    : pos(x_, y_), parent(nullptr), F(0.0), G(0.0), H(0.0), unwalkable(false)
{
}

double Tile::distance(const Tile* other) const
{
    // In double: an int square overflows past 46,340 cells, while every
    // difference of in-range cells squares exactly.
    const double dx = static_cast<double>(pos.x) - static_cast<double>(other->pos.x);
    const double dy = static_cast<double>(pos.y) - static_cast<double>(other->pos.y);
    return std::sqrt(dx * dx + dy * dy);
}

bool operator<(const Tile& tile1, const Tile& tile2)
{
    return tile1.F < tile2.F;
}

} // namespace AStar
