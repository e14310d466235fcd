#pragma once

#include <map>

namespace AStar {

// Which diagonal steps the search takes. CornerCutting: every diagonal whose
// destination is free. NoCornerCutting: only a diagonal whose two cells
// beside it (the ones it would cut past) are also free and inside the grid.
enum class MoveRule { CornerCutting, NoCornerCutting };

// A cell: x the column (growing to the right), y the row (growing downwards).
struct Position {
    int x;
    int y;

    Position(int x_, int y_) : x(x_), y(y_) {}

    bool operator==(const Position& other) const { return x == other.x && y == other.y; }
};

// Column by column from the left, and within a column from the top.
// Inline: ordered containers of cells and the search's ties call it often.
inline bool operator<(const Position& pos1, const Position& pos2)
{
    if (pos1.x < pos2.x)
        return true;
    if (pos1.x > pos2.x)
        return false;
    return pos1.y < pos2.y;
}

// One node of the search.
struct Tile {
    Position pos;
    Tile* parent; // predecessor on the best known path from the start; owns nothing
    double F;     // G + H
    double G;     // cost of the best known path from the start
    double H;     // estimate of the remaining cost, already multiplied by the weight
    bool unwalkable;

    // Tiles carry no cost of their own: the third argument is ignored.
    Tile(int x_, int y_, int cost_);

    // Straight-line distance between the two cells, in cell units.
    double distance(const Tile* other) const;
};

// Tiles ordered by their total estimate F alone.
bool operator<(const Tile& tile1, const Tile& tile2);

// Open and closed lists: positions to tiles of the search's own grid.
using Map = std::map<Position, Tile*>;
using MapIter = Map::iterator;

// The entry with the smallest F in [first, last); the first of equals wins,
// which over a whole Map is the one with the smallest column, then row.
// Returns last for an empty range.
MapIter min_ptr_element(MapIter first, MapIter last);
// The same choice for code that only reads the map (the viewer).
Map::const_iterator min_ptr_element(Map::const_iterator first, Map::const_iterator last);

} // namespace AStar
