#pragma once

// Influence that spreads from the units of each side step by step and fades
// where a unit left: two grids, the allies' and the enemies', each cell
// taking the largest of its neighbours' values decayed by the distance,
// blended with its own old value.

#include "field/influence_map.hpp"

#include <cstdint>
#include <vector>

namespace heatloom {

// How a step blends and decays: a cell keeps `momentum` of its old value (0
// to below 1) and takes the rest from its best neighbour, whose value falls
// by exp(-decay x distance) on the way (decay above 0, at most 10).
constexpr double MOST_DECAY = 10.0;
struct SpreadSettings {
    double momentum = 0.8;
    double decay = 0.4;

    bool operator==(const SpreadSettings& other) const
    {
        return momentum == other.momentum && decay == other.decay;
    }
};

// The least change of a cell that still counts: a step that changes none by
// more has settled, and the editor draws no more frames for it.
constexpr double SETTLED_CHANGE = 1e-9;

// The two grids of spreading influence over a map's field, both 0 at first.
// Every object of a side in the field is a source of that side, of the
// strength |V0| of its kind; objects of neither side do not spread. One step
// computes, for every free cell c from the previous step's grid,
//
//     spread(c) = max over c's eight neighbours n that are free cells of
//                 g(n) x exp(-decay x len), len 1 across and sqrt 2 diagonal
//     g'(c)     = momentum x g(c) + (1 - momentum) x spread(c)
//
// and then every source cell takes the larger of that and its strength.
// Walls stay 0 and pass nothing; a diagonal neighbour counts even between
// two walls.
class Spread {
public:
    // One step over the map's field, whose objects and walls are those of its
    // last Update. A field of another size than the grids' starts the grids
    // again from 0. Returns the largest change of any cell.
    double step(const InfluenceMap& map, const SpreadSettings& settings);
    // `count` steps; the largest change of the last.
    double run(const InfluenceMap& map, const SpreadSettings& settings, int count);

    // The allies' and the enemies' grids at (x, y), each 0 or more; 0
    // outside the grids.
    double allies(int x, int y) const { return at(allies_, x, y); }
    double enemies(int x, int y) const { return at(enemies_, x, y); }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // Steps taken since the grids were last 0.
    std::uint64_t steps() const { return steps_; }
    // Both grids back to 0.
    void clear();

private:
    struct Source {
        std::size_t cell; // in the padded grids
        double strength;
        bool allies;
        bool operator==(const Source& other) const
        {
            return cell == other.cell && strength == other.strength && allies == other.allies;
        }
    };

    void fit(const InfluenceMap& map);
    void find_sources(const InfluenceMap& map);
    double step_cells(const SpreadSettings& settings);
    double step_sources();
    double at(const std::vector<double>& grid, int x, int y) const;

    int columns_ = 0;
    int rows_ = 0;
    // Column first, with a rim of zeros all round, so that every cell has
    // eight neighbours: cell (x, y) is at (x + 1) * stride + y + 1.
    std::size_t stride_ = 0;
    std::vector<double> allies_, enemies_, next_allies_, next_enemies_;
    // Per cell of the field, column first without a rim: FREE, WALL or
    // SOURCE (a cell of either side's source).
    std::vector<unsigned char> marks_;
    std::vector<Source> sources_;
    std::uint64_t wall_changes_ = ~std::uint64_t(0);
    std::uint64_t steps_ = 0;
};

// Shows the spread in the map's field and side fields in place of the
// tables' sums: the net field A - E, the allies view A, the enemies view -E,
// no buildings, tension A + E and vulnerability tension - |A - E|. The map's
// next Update puts the sums back.
void show_spread(InfluenceMap& map, const Spread& spread);

} // namespace heatloom
