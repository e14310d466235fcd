#pragma once

// The records a search works on: cells, tiles and the move rule.

#include <cmath>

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

    // Straight-line distance between the two cells, in cell units, worked
    // out in double: an int square overflows past 46,340 cells, while every
    // difference of in-range cells squares exactly. Inline: every step of
    // the search takes it.
    double distance(const Tile* other) const
    {
        const double dx = static_cast<double>(pos.x) - static_cast<double>(other->pos.x);
        const double dy = static_cast<double>(pos.y) - static_cast<double>(other->pos.y);
        return std::sqrt(dx * dx + dy * dy);
    }
};

// Tiles ordered by their total estimate F alone.
bool operator<(const Tile& tile1, const Tile& tile2);

} // namespace AStar
