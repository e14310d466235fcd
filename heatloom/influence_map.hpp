#pragma once

#include "object_type.hpp"

#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace sf {
class RenderWindow;
}

namespace heatloom {

const int BLOCK_SIZE = 25;
const int INIT_WINDOW_WIDTH = 400;
const int INIT_WINDOW_HEIGHT = 300;

// The field split by the side of its sources, and the two maps that follow
// from the sides. Flat and column first: cell (x, y) is at x * rows + y.
// Each side sums its own sources in the order the field sums them all, so
// allies + enemies + buildings is the field's value wherever the partial
// sums are exact (always with the presets' whole-number tables).
// Buildings belong to neither side, so they enter neither tension nor
// vulnerability: a lone building contests nothing.
struct SideFields {
    int columns = 0;
    int rows = 0;
    std::vector<double> allies;
    std::vector<double> enemies;
    std::vector<double> buildings;
    // |allies| + |enemies|: how much force of either side reaches the cell.
    std::vector<double> tension;
    // tension - |allies + enemies|: high where strong forces cancel out.
    std::vector<double> vulnerability;

    std::size_t at(int x, int y) const { return std::size_t(x) * std::size_t(rows) + y; }
};

// The placed objects and the influence field they sum up to over a grid of
// width x height cells.
struct InfluenceMap {
    int width = 0;
    int height = 0;
    // Column first: imap[x][y] is the summed influence on cell (x, y).
    std::deque<std::deque<double>> imap;
    // At most one object per cell, keyed by its cell, ordered by x then y.
    std::map<std::pair<int, int>, Object> objects;
    // Rebuilt with imap, in the same pass over the objects.
    SideFields sides;

    // Stores the object under (x, y), replacing any object there, then
    // recomputes the field. Cells outside the field are accepted: such an
    // object only reaches the cells of its square that lie inside.
    void AddObject(int x, int y, ObjectType* object_type);
    // Erases the object of (x, y) if there is one; recomputes the field
    // either way.
    void RemoveObject(int x, int y);
    // Rebuilds the field and the side fields from scratch at the current size.
    void Update();
    // Paints the field and the objects; see map_view.hpp.
    void Draw(sf::RenderWindow& window) const;
};

// Sets the map's size from a window size in pixels (one column and one row
// more than the whole cells that fit, so a partly visible cell is covered)
// and recomputes the field. Objects are never moved or dropped.
void size_to_window(InfluenceMap& map, unsigned window_width, unsigned window_height);

} // namespace heatloom
