#pragma once

// Seeded random grids for property tests: sizes, cells, blocked cells and
// scenes of objects, drawn from a caller's engine so that a seed replays the
// same grids. Each helper draws in a fixed order (documented where it
// matters), so that a test that composes them keeps its sequence.

#include <algorithm>
#include <list>
#include <random>
#include <utility>
#include <vector>

namespace test_support {

struct GridSize {
    int columns = 1, rows = 1;
};

// From 1 x 1 to most x most: the columns drawn, then the rows.
inline GridSize random_size(std::mt19937& rng, int most)
{
    GridSize size;
    size.columns = std::uniform_int_distribution<int>(1, most)(rng);
    size.rows = std::uniform_int_distribution<int>(1, most)(rng);
    return size;
}

// A cell of a columns x rows grid, built as Position(column, row).
template <class Position>
Position random_cell(std::mt19937& rng, int columns, int rows)
{
    std::uniform_int_distribution<int> col(0, columns - 1), row(0, rows - 1);
    return Position(col(rng), row(rng));
}

// Each cell blocked with probability `density`, column by column and down
// each column; a cell of `kept_free` (the start and the target, say) is
// never blocked and takes no draw.
template <class Position>
std::list<Position> random_blocked(std::mt19937& rng, int columns, int rows, double density,
                                   const std::vector<Position>& kept_free = {})
{
    std::list<Position> blocked;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const Position cell(x, y);
            const bool free =
                std::find(kept_free.begin(), kept_free.end(), cell) != kept_free.end();
            if (!free && std::bernoulli_distribution(density)(rng))
                blocked.push_back(cell);
        }
    }
    return blocked;
}

// A rectangle of cells, both ends inclusive; it may reach beyond a field.
struct CellBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// An object of a random scene: its cell and which of the scene's kinds.
struct RandomObject {
    int x = 0, y = 0;
    int kind = 0; // 0 to kinds - 1
};

// `count` objects in `box`, each drawn column, row, then kind.
inline std::vector<RandomObject> random_objects(std::mt19937& rng, int count, const CellBox& box,
                                                int kinds)
{
    std::uniform_int_distribution<int> x_of(box.left, box.right), y_of(box.top, box.bottom);
    std::uniform_int_distribution<int> kind_of(0, kinds - 1);
    std::vector<RandomObject> objects;
    for (int k = 0; k < count; ++k) {
        RandomObject object;
        object.x = x_of(rng);
        object.y = y_of(rng);
        object.kind = kind_of(rng);
        objects.push_back(object);
    }
    return objects;
}

// `count` cells of a columns x rows field (repeats possible), each drawn
// column, then row.
inline std::vector<std::pair<int, int>> random_cells(std::mt19937& rng, int count, int columns,
                                                     int rows)
{
    std::uniform_int_distribution<int> x_of(0, columns - 1), y_of(0, rows - 1);
    std::vector<std::pair<int, int>> cells;
    for (int k = 0; k < count; ++k) {
        const int x = x_of(rng);
        cells.emplace_back(x, y_of(rng));
    }
    return cells;
}

} // namespace test_support
