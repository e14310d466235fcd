#pragma once

// The influence map: the objects and walls on a field, how far each object's
// influence walks, and the field and per-side maps they add up to.

#include "field/object_type.hpp"

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <optional>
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

// Cells kept sorted by column, then row, each once: an ordered set of
// cells, but flat, so that the update reads them all as one array and a
// copy costs one allocation.
class CellSet {
public:
    using Cell = std::pair<int, int>;
    using const_iterator = std::vector<Cell>::const_iterator;

    CellSet() = default;
    CellSet(std::initializer_list<Cell> cells);

    // Whether the cell was new. Cells added in order go on the end.
    bool insert(Cell cell);
    // How many cells were erased: 0 or 1.
    std::size_t erase(Cell cell);
    std::size_t count(Cell cell) const;
    bool empty() const { return cells_.empty(); }
    std::size_t size() const { return cells_.size(); }
    void clear()
    {
        if (!cells_.empty())
            ++changes_;
        cells_.clear();
    }
    const_iterator begin() const { return cells_.begin(); }
    const_iterator end() const { return cells_.end(); }
    bool operator==(const CellSet& other) const { return cells_ == other.cells_; }
    // How many times the set has changed: a frame tells changed walls from
    // unchanged ones by this count, without copying a map's worth of cells
    // at every pass.
    std::uint64_t changes() const { return changes_; }

private:
    std::vector<Cell> cells_;
    std::uint64_t changes_ = 0;
};

// The walls of the field's cells, as the last Update found them: flat and
// column first like SideFields, 1 for a wall.
struct WallCells {
    int columns = 0;
    int rows = 0;
    std::vector<unsigned char> cells;
    // Whether any cell of the field is a wall: without one, influence
    // spreads over open ground.
    bool any = false;

    bool at(long long x, long long y) const
    {
        return x >= 0 && y >= 0 && x < columns && y < rows &&
               cells[static_cast<std::size_t>(x * rows + y)] != 0;
    }
};

// A breadth-first walk from one cell over 4-connected free cells, out to a
// number of steps. It never enters a wall cell and never leaves the field;
// a walk that starts outside the field (an object left there when the
// field shrank) takes every cell outside it for open ground. The
// buffers are kept from walk to walk, so walking costs no allocation once
// they have grown to the largest walk.
class FieldWalk {
public:
    // Walks from the object's cell as far as its kind's table reaches,
    // within the cells from which a walk that short can still come back
    // into the kind's square.
    void run(const WallCells& walls, const Object& object);
    // Walks out to max_steps within box_radius cells of the start along
    // each axis.
    void run(const WallCells& walls, long long x, long long y, long long max_steps,
             long long box_radius);
    // Steps from the start to (x, y); -1 where the walk did not get.
    long long steps_to(long long x, long long y) const;
    // Whether the box held no wall: then every cell is as many steps away
    // as columns plus rows.
    bool open_ground() const { return open_ground_; }
    // After a walk that was not over open ground: the steps to (x, y) and
    // the cells below it in its column, each -1 or less where the walk did
    // not get. (x, y) lies in the box.
    const int* column_steps(long long x, long long y) const
    {
        return &cells_[static_cast<std::size_t>((x - left_ + 1) * stride_ + (y - top_ + 1))];
    }

private:
    void place_box(const WallCells& walls, long long x, long long y, long long box_radius,
                   bool inside);
    bool fill_box(const WallCells& walls, bool inside);
    void walk(long long x, long long y, long long max_steps);

    // The walk's box of cells: max_steps around the start.
    long long left_ = 0;
    long long top_ = 0;
    long long columns_ = 0;
    long long rows_ = 0;
    long long start_x_ = 0;
    long long start_y_ = 0;
    long long max_steps_ = 0;
    // No wall in the box: the steps are columns plus rows away.
    bool open_ground_ = true;
    // The box and a rim around it, column first, stride_ cells a column:
    // the steps to each cell, or a mark for unreached and blocked cells.
    long long stride_ = 0;
    std::vector<int> cells_;
    std::vector<int> queue_; // cells in the order they were reached
};

// The table index a kind reads at a cell `steps` walking steps away, `i`
// columns and `j` rows off its object: the steps, one less on the exact
// diagonals for kinds of any propagation type but 0 when the walk there is
// as short as in open ground.
long long table_index(const ObjectType& kind, long long i, long long j, long long steps);

// The most walking steps at which a kind can still read an entry of its
// table; -1 for an empty table.
long long walk_reach(const ObjectType& kind);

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
    // Cells influence does not pass through. A cell holds a wall or an
    // object, never both; walls outside the field are kept like objects.
    CellSet walls;
    // The walls of the field's cells, rebuilt by Update.
    WallCells wall_cells;
    // Scratch of the update's walks.
    FieldWalk walk;

    // Stores the object under (x, y), replacing any object there, then
    // recomputes the field. Cells outside the field are accepted: such an
    // object only reaches the cells of its square that lie inside.
    void AddObject(int x, int y, ObjectType* object_type);
    // Erases the object of (x, y) if there is one; recomputes the field
    // either way.
    void RemoveObject(int x, int y);
    // Puts a wall in (x, y), removing any object there, then recomputes the
    // field.
    void AddWall(int x, int y);
    // Empties (x, y) of its object or wall, then recomputes the field.
    void ClearCell(int x, int y);
    // Rebuilds the field and the side fields from scratch at the current size.
    void Update();
    // Paints the field and the objects; see map_view.hpp.
    void Draw(sf::RenderWindow& window) const;
};

// The walking steps from an object's cell to (x, y) and the entry of its
// table that reaches the cell, as the last Update counted them; nothing
// where the object adds nothing (beyond its square or its table, not
// reached by the walk, or a wall). `walk` is scratch.
struct Reach {
    long long steps;
    long long index;
    double amount;
};
std::optional<Reach> reach_of(const InfluenceMap& map, const Object& object, long long x,
                              long long y, FieldWalk& walk);

// Sets the map's size from a window size in pixels (one column and one row
// more than the whole cells that fit, so a partly visible cell is covered)
// and recomputes the field. Objects are never moved or dropped.
void size_to_window(InfluenceMap& map, unsigned window_width, unsigned window_height);

// A field of a fixed number of cells: a map's.
struct FieldCells {
    int columns = 0;
    int rows = 0;
};
// Sizes the field to `fixed` if given (whatever the window's size), else
// to the window, and recomputes it.
void size_field(InfluenceMap& map, const std::optional<FieldCells>& fixed, unsigned window_width,
                unsigned window_height);

} // namespace heatloom
