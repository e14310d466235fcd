#include "field/spread.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace heatloom {

namespace {

enum Mark : unsigned char { FREE = 0, WALL = 1, SOURCE = 2 };

} // namespace

double Spread::at(const std::vector<double>& grid, int x, int y) const
{
    if (x < 0 || y < 0 || x >= columns_ || y >= rows_)
        return 0.0;
    return grid[(std::size_t(x) + 1) * stride_ + std::size_t(y) + 1];
}

void Spread::clear()
{
    for (std::vector<double>* grid : {&allies_, &enemies_, &next_allies_, &next_enemies_})
        std::fill(grid->begin(), grid->end(), 0.0);
    steps_ = 0;
}

// Grids of the field's size, 0 if the size changed.
void Spread::fit(const InfluenceMap& map)
{
    const int columns = std::max(map.wall_cells.columns, 0);
    const int rows = std::max(map.wall_cells.rows, 0);
    if (columns == columns_ && rows == rows_ && !allies_.empty())
        return;
    columns_ = columns;
    rows_ = rows;
    stride_ = std::size_t(rows) + 2;
    const std::size_t padded = (std::size_t(columns) + 2) * stride_;
    for (std::vector<double>* grid : {&allies_, &enemies_, &next_allies_, &next_enemies_})
        grid->assign(padded, 0.0);
    wall_changes_ = ~std::uint64_t(0);
    sources_.clear();
    steps_ = 0;
}

// The sources of the map's objects in the field, and the marks of walls
// and sources; the marks are made again only when either changed.
void Spread::find_sources(const InfluenceMap& map)
{
    std::vector<Source> sources;
    for (const auto& [cell, object] : map.objects) {
        const ObjectType* kind = object.object_type;
        if (kind == nullptr || kind->side == Side::Buildings || kind->influence_value.empty())
            continue;
        if (object.x < 0 || object.y < 0 || object.x >= columns_ || object.y >= rows_ ||
            map.wall_cells.at(object.x, object.y))
            continue;
        const std::size_t padded = (std::size_t(object.x) + 1) * stride_ + object.y + 1;
        sources.push_back(
            {padded, std::fabs(kind->influence_value.front()), kind->side == Side::Allies});
    }
    if (sources == sources_ && map.walls.changes() == wall_changes_)
        return;
    sources_ = std::move(sources);
    wall_changes_ = map.walls.changes();
    marks_.assign(map.wall_cells.cells.begin(), map.wall_cells.cells.end());
    for (const Source& source : sources_) {
        const std::size_t x = source.cell / stride_ - 1;
        const std::size_t y = source.cell % stride_ - 1;
        marks_[x * std::size_t(rows_) + y] = SOURCE;
    }
}

double Spread::step(const InfluenceMap& map, const SpreadSettings& settings)
{
    fit(map);
    find_sources(map);
    const double cells_change = step_cells(settings);
    const double sources_change = step_sources();
    allies_.swap(next_allies_);
    enemies_.swap(next_enemies_);
    ++steps_;
    return std::max(cells_change, sources_change);
}

double Spread::run(const InfluenceMap& map, const SpreadSettings& settings, int count)
{
    fit(map);
    double change = 0.0;
    for (int i = 0; i < count; ++i)
        change = step(map, settings);
    return change;
}

namespace {

// The larger of two values that are never NaN, in a form that compiles to
// one instruction.
inline double larger(double a, double b)
{
    return a > b ? a : b;
}

// Four cells of a column at once, in the compiler's own vectors: a step
// reads eight neighbours of every cell of two grids, and one cell at a time
// costs several times the memory traffic. On x86-64 the step is built twice,
// for the baseline set (two instructions a vector) and for AVX2 (one), and
// the machine's own is chosen when the program loads.
typedef double Cells __attribute__((vector_size(32)));
typedef long long CellMasks __attribute__((vector_size(32)));
typedef unsigned char CellMarks __attribute__((vector_size(4)));
constexpr int LANES = 4;

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define STEP_FOR_EACH_MACHINE __attribute__((target_clones("avx2", "default")))
#else
#define STEP_FOR_EACH_MACHINE
#endif

#define ALWAYS_INLINE inline __attribute__((always_inline))

ALWAYS_INLINE Cells load(const double* at)
{
    Cells cells;
    std::memcpy(&cells, at, sizeof cells);
    return cells;
}

ALWAYS_INLINE void store(double* at, Cells cells)
{
    std::memcpy(at, &cells, sizeof cells);
}

ALWAYS_INLINE CellMasks bits(Cells cells)
{
    CellMasks masks;
    std::memcpy(&masks, &cells, sizeof masks);
    return masks;
}

ALWAYS_INLINE Cells cells_of(CellMasks masks)
{
    Cells cells;
    std::memcpy(&cells, &masks, sizeof cells);
    return cells;
}

// In the form the compiler turns into the machine's own maximum.
ALWAYS_INLINE Cells larger(Cells a, Cells b)
{
    return a > b ? a : b;
}

// The marks of four cells as doubles, which the baseline set compares in
// one instruction (its integer compares stop at 32 bits).
ALWAYS_INLINE Cells load_marks(const unsigned char* at)
{
    CellMarks marks;
    std::memcpy(&marks, at, sizeof marks);
    return __builtin_convertvector(marks, Cells);
}

// What a step does to each cell, the same arithmetic for one cell and for
// four.
struct StepRule {
    double across;
    double diagonal;
    double momentum;
    double rest;
};

// The pointers of one column of one side: the previous grid's column, its
// neighbours left and right, and the next grid's column.
struct SideColumn {
    const double* left;
    const double* here;
    const double* right;
    double* out;
};

// Four cells of one side from (here - 1) to (here + 4): their blend, walls
// kept out by `open`; the changes of free cells (`counted`) join `running`.
ALWAYS_INLINE void step_cells_at(const SideColumn& side, int y, const StepRule& rule,
                                 CellMasks open, CellMasks counted, Cells& running)
{
    const Cells straight = larger(larger(load(side.left + y), load(side.right + y)),
                                  larger(load(side.here + y - 1), load(side.here + y + 1)));
    const Cells slanted = larger(larger(load(side.left + y - 1), load(side.left + y + 1)),
                                 larger(load(side.right + y - 1), load(side.right + y + 1)));
    const Cells old = load(side.here + y);
    const Cells spread = larger(straight * rule.across, slanted * rule.diagonal);
    const Cells blended = rule.momentum * old + rule.rest * spread;
    const Cells value = cells_of(bits(blended) & open);
    store(side.out + y, value);
    const long long no_sign = 0x7fffffffffffffffLL;
    running = larger(running, cells_of(bits(value - old) & no_sign & counted));
}

// The same for one cell, for the end of a column.
ALWAYS_INLINE void step_cell_at(const SideColumn& side, int y, const StepRule& rule,
                                unsigned char mark, double& change)
{
    auto top = [](double a, double b) { return a > b ? a : b; };
    const double straight =
        top(top(side.left[y], side.right[y]), top(side.here[y - 1], side.here[y + 1]));
    const double slanted =
        top(top(side.left[y - 1], side.left[y + 1]), top(side.right[y - 1], side.right[y + 1]));
    const double spread = top(straight * rule.across, slanted * rule.diagonal);
    const double blended = rule.momentum * side.here[y] + rule.rest * spread;
    const double value = mark == WALL ? 0.0 : blended;
    side.out[y] = value;
    if (mark == FREE)
        change = top(change, std::fabs(value - side.here[y]));
}

// Every cell of both sides of one column. Each side keeps a running
// maximum of its own, so that the two chains of maxima run side by side.
ALWAYS_INLINE void step_column(const SideColumn& allies, const SideColumn& enemies,
                               const unsigned char* marks, int rows, const StepRule& rule,
                               Cells (&running)[2], double& change)
{
    const Cells wall_mark = {WALL, WALL, WALL, WALL};
    const Cells free_mark = {FREE, FREE, FREE, FREE};
    int y = 0;
    for (; y + LANES <= rows; y += LANES) {
        const Cells mark = load_marks(marks + y);
        const CellMasks open = ~(mark == wall_mark);
        const CellMasks counted = mark == free_mark;
        step_cells_at(allies, y, rule, open, counted, running[0]);
        step_cells_at(enemies, y, rule, open, counted, running[1]);
    }
    for (; y < rows; ++y) {
        step_cell_at(allies, y, rule, marks[y], change);
        step_cell_at(enemies, y, rule, marks[y], change);
    }
}

// The columns of both sides; the largest change of a free cell.
STEP_FOR_EACH_MACHINE
double step_grids(const double* allies, const double* enemies, double* next_allies,
                  double* next_enemies, const unsigned char* marks, int columns, int rows,
                  std::size_t stride, const StepRule& rule)
{
    Cells running[2] = {{0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}};
    double change = 0.0;
    for (int x = 0; x < columns; ++x) {
        const std::size_t column = (std::size_t(x) + 1) * stride + 1;
        const SideColumn ally{allies + column - stride, allies + column, allies + column + stride,
                              next_allies + column};
        const SideColumn enemy{enemies + column - stride, enemies + column,
                               enemies + column + stride, next_enemies + column};
        step_column(ally, enemy, marks + std::size_t(x) * std::size_t(rows), rows, rule, running,
                    change);
    }
    const Cells both = larger(running[0], running[1]);
    for (int lane = 0; lane < LANES; ++lane)
        change = both[lane] > change ? both[lane] : change;
    return change;
}

} // namespace

// Every cell of both sides from the previous grids, sources as if free.
double Spread::step_cells(const SpreadSettings& settings)
{
    const StepRule rule{std::exp(-settings.decay), std::exp(-settings.decay * std::sqrt(2.0)),
                        settings.momentum, 1.0 - settings.momentum};
    return step_grids(allies_.data(), enemies_.data(), next_allies_.data(), next_enemies_.data(),
                      marks_.data(), columns_, rows_, stride_, rule);
}

// Each source cell takes the larger of its blend and its strength; every
// source cell, of either side, gets its change counted here.
double Spread::step_sources()
{
    for (const Source& source : sources_) {
        double& value = source.allies ? next_allies_[source.cell] : next_enemies_[source.cell];
        value = larger(value, source.strength);
    }
    double change = 0.0;
    for (const Source& source : sources_) {
        const std::size_t cell = source.cell;
        change = larger(change, std::fabs(next_allies_[cell] - allies_[cell]));
        change = larger(change, std::fabs(next_enemies_[cell] - enemies_[cell]));
    }
    return change;
}

void show_spread(InfluenceMap& map, const Spread& spread)
{
    SideFields& sides = map.sides;
    const int columns = std::min({map.width, sides.columns, spread.columns()});
    const int rows = std::min({map.height, sides.rows, spread.rows()});
    std::fill(sides.buildings.begin(), sides.buildings.end(), 0.0);
    for (int x = 0; x < columns; ++x) {
        auto& column = map.imap[static_cast<std::size_t>(x)];
        for (int y = 0; y < rows && static_cast<std::size_t>(y) < column.size(); ++y) {
            const double allies = spread.allies(x, y);
            const double enemies = spread.enemies(x, y);
            const std::size_t k = sides.at(x, y);
            column[static_cast<std::size_t>(y)] = allies - enemies;
            sides.allies[k] = allies;
            sides.enemies[k] = -enemies;
            sides.tension[k] = allies + enemies;
            sides.vulnerability[k] = (allies + enemies) - std::fabs(allies - enemies);
        }
    }
}

} // namespace heatloom
