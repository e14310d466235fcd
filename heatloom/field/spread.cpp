#include "field/spread.hpp"

#include <algorithm>
#include <cmath>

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

// One column of one side: the blend of each cell with its best neighbour.
// Walls come out 0; the changes of free cells are kept in `change`.
inline void step_column(const double* left, const double* here, const double* right, double* out,
                        const unsigned char* marks, int rows, double across, double diagonal,
                        double momentum, double rest, double& change)
{
    for (int y = 0; y < rows; ++y) {
        const double straight = larger(larger(left[y], right[y]), larger(here[y - 1], here[y + 1]));
        const double slanted =
            larger(larger(left[y - 1], left[y + 1]), larger(right[y - 1], right[y + 1]));
        const double spread = larger(straight * across, slanted * diagonal);
        const double blended = momentum * here[y] + rest * spread;
        const double value = marks[y] == WALL ? 0.0 : blended;
        out[y] = value;
        const double moved = marks[y] == FREE ? std::fabs(value - here[y]) : 0.0;
        change = larger(change, moved);
    }
}

} // namespace

// Every cell of both sides from the previous grids, sources as if free.
double Spread::step_cells(const SpreadSettings& settings)
{
    const double across = std::exp(-settings.decay);
    const double diagonal = std::exp(-settings.decay * std::sqrt(2.0));
    const double momentum = settings.momentum;
    const double rest = 1.0 - momentum;
    double change = 0.0;
    const std::size_t stride = stride_;
    for (int x = 0; x < columns_; ++x) {
        const std::size_t column = (std::size_t(x) + 1) * stride + 1;
        const unsigned char* marks = &marks_[std::size_t(x) * std::size_t(rows_)];
        step_column(&allies_[column - stride], &allies_[column], &allies_[column + stride],
                    &next_allies_[column], marks, rows_, across, diagonal, momentum, rest, change);
        step_column(&enemies_[column - stride], &enemies_[column], &enemies_[column + stride],
                    &next_enemies_[column], marks, rows_, across, diagonal, momentum, rest, change);
    }
    return change;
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
