#include "influence_map.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace heatloom {

void InfluenceMap::AddObject(int x, int y, ObjectType* object_type)
{
    objects[std::make_pair(x, y)] = Object(x, y, object_type);
    Update();
}

void InfluenceMap::RemoveObject(int x, int y)
{
    objects.erase(std::make_pair(x, y));
    Update();
}

namespace {

std::vector<double>& side_field(SideFields& sides, Side side)
{
    switch (side) {
    case Side::Allies:
        return sides.allies;
    case Side::Enemies:
        return sides.enemies;
    case Side::Buildings:
        break;
    }
    return sides.buildings;
}

// Adds one object's square to the field and to its side's field, the same
// amount to both. Offsets are clipped to the field before the loops, so an
// object far outside costs nothing and no cell coordinate can overflow. A
// table entry the kind does not have adds nothing.
void add_influence(std::deque<std::deque<double>>& imap, SideFields& sides, long long width,
                   long long height, const Object& object)
{
    const ObjectType* cur_obj_type = object.object_type;
    if (cur_obj_type == nullptr)
        return;
    const long long obj_x = object.x;
    const long long obj_y = object.y;
    const long long h = cur_obj_type->influence_size / 2;
    const auto& table = cur_obj_type->influence_value;

    const long long i_first = std::max(-h, -obj_x);
    const long long i_last = std::min(h, width - 1 - obj_x);
    const long long j_first = std::max(-h, -obj_y);
    const long long j_last = std::min(h, height - 1 - obj_y);
    if (i_first > i_last || j_first > j_last)
        return;
    const bool diagonal_shortcut = cur_obj_type->influence_prop_type != 0;
    const long long table_size = static_cast<long long>(table.size());
    std::vector<double>& side = side_field(sides, cur_obj_type->side);
    for (long long i = i_first; i <= i_last; ++i) {
        const long long abs_i = std::llabs(i);
        // One iterator walks the column: indexing a deque cell by cell costs
        // a block lookup for every cell.
        auto cell = imap[obj_x + i].begin() + (obj_y + j_first);
        double* side_cell = &side[static_cast<std::size_t>((obj_x + i) * height + obj_y + j_first)];
        for (long long j = j_first; j <= j_last; ++j, ++cell, ++side_cell) {
            const long long abs_j = std::llabs(j);
            long long index = abs_i + abs_j;
            if (diagonal_shortcut && abs_i == abs_j && abs_i != 0)
                index -= 1;
            if (index < table_size) {
                *cell += table[index];
                *side_cell += table[index];
            }
        }
    }
}

// Makes the field columns x rows zeros. A field that already has that shape
// is cleared in place instead of being freed and allocated anew.
void reset_field(std::deque<std::deque<double>>& imap, std::size_t columns, std::size_t rows)
{
    const bool same_shape =
        imap.size() == columns &&
        std::all_of(imap.begin(), imap.end(),
                    [rows](const std::deque<double>& column) { return column.size() == rows; });
    if (!same_shape) {
        imap.assign(columns, std::deque<double>(rows, 0.0));
        return;
    }
    for (auto& column : imap)
        std::fill(column.begin(), column.end(), 0.0);
}

void reset_sides(SideFields& sides, int columns, int rows)
{
    sides.columns = columns;
    sides.rows = rows;
    const std::size_t cells = std::size_t(columns) * std::size_t(rows);
    for (std::vector<double>* field : {&sides.allies, &sides.enemies, &sides.buildings})
        field->assign(cells, 0.0);
    sides.tension.resize(cells);
    sides.vulnerability.resize(cells);
}

// The two maps that follow from the sides, cell by cell.
void derive_tension(SideFields& sides)
{
    for (std::size_t k = 0; k < sides.tension.size(); ++k) {
        const double allies = sides.allies[k];
        const double enemies = sides.enemies[k];
        const double tension = std::fabs(allies) + std::fabs(enemies);
        sides.tension[k] = tension;
        sides.vulnerability[k] = tension - std::fabs(allies + enemies);
    }
}

} // namespace

void InfluenceMap::Update()
{
    const int columns = std::max(width, 0);
    const int rows = std::max(height, 0);
    reset_field(imap, columns, rows);
    reset_sides(sides, columns, rows);
    for (const auto& entry : objects)
        add_influence(imap, sides, columns, rows, entry.second);
    derive_tension(sides);
}

void size_to_window(InfluenceMap& map, unsigned window_width, unsigned window_height)
{
    map.width = static_cast<int>(window_width / BLOCK_SIZE + 1);
    map.height = static_cast<int>(window_height / BLOCK_SIZE + 1);
    map.Update();
}

} // namespace heatloom
