#include "search/astar_records.hpp"

#include <cmath>

namespace AStar {

Tile::Tile(int x_, int y_, int /*cost_*/)
    : pos(x_, y_), parent(nullptr), F(0.0), G(0.0), H(0.0), unwalkable(false)
{
}

double Tile::distance(const Tile* other) const
{
    const int dx = pos.x - other->pos.x;
    const int dy = pos.y - other->pos.y;
    return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

bool operator<(const Tile& tile1, const Tile& tile2)
{
    return tile1.F < tile2.F;
}

namespace {

template <typename Iter>
Iter lowest_f(Iter first, Iter last)
{
    Iter lowest = first;
    if (first == last)
        return last;
    while (++first != last) {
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
