#include "field/influence_map.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace heatloom {

void InfluenceMap::AddObject(int x, int y, ObjectType* object_type)
{
    walls.erase(std::make_pair(x, y));
    objects[std::make_pair(x, y)] = Object(x, y, object_type);
    Update();
}

void InfluenceMap::AddWall(int x, int y)
{
    objects.erase(std::make_pair(x, y));
    walls.insert(std::make_pair(x, y));
    Update();
}

void InfluenceMap::ClearCell(int x, int y)
{
    objects.erase(std::make_pair(x, y));
    walls.erase(std::make_pair(x, y));
    Update();
}

CellSet::CellSet(std::initializer_list<Cell> cells)
{
    for (const Cell& cell : cells)
        insert(cell);
}

bool CellSet::insert(Cell cell)
{
    if (cells_.empty() || cells_.back() < cell) {
        cells_.push_back(cell);
        ++changes_;
        return true;
    }
    const auto at = std::lower_bound(cells_.begin(), cells_.end(), cell);
    if (at != cells_.end() && *at == cell)
        return false;
    cells_.insert(at, cell);
    ++changes_;
    return true;
}

std::size_t CellSet::erase(Cell cell)
{
    const auto at = std::lower_bound(cells_.begin(), cells_.end(), cell);
    if (at == cells_.end() || *at != cell)
        return 0;
    cells_.erase(at);
    ++changes_;
    return 1;
}

std::size_t CellSet::count(Cell cell) const
{
    return std::binary_search(cells_.begin(), cells_.end(), cell) ? 1 : 0;
}

long long walk_reach(const ObjectType& kind)
{
    const long long entries = static_cast<long long>(kind.influence_value.size());
    if (kind.influence_prop_type == 0)
        return entries - 1;
    // A diagonal kind reads one entry less than the steps on the diagonals
    // of its square, where the steps are at most 2h.
    const long long h = kind.influence_size / 2;
    return std::max(entries - 1, std::min(entries, 2 * h));
}

long long table_index(const ObjectType& kind, long long i, long long j, long long steps)
{
    const long long abs_i = std::llabs(i);
    const long long abs_j = std::llabs(j);
    if (kind.influence_prop_type != 0 && abs_i == abs_j && abs_i != 0 && steps == abs_i + abs_j)
        return steps - 1;
    return steps;
}

namespace {

// Marks of the walk's box besides a cell's steps.
const int UNREACHED = -1;
const int BLOCKED = -2;

} // namespace

void FieldWalk::run(const WallCells& walls, const Object& object)
{
    const ObjectType& kind = *object.object_type;
    const long long h = kind.influence_size / 2;
    const long long reach = walk_reach(kind);
    // A walk of at most `reach` steps to a cell of the square strays at most
    // (reach - h) / 2 cells beyond the square's side: out and back again.
    const long long box_radius = h + std::max(0LL, (reach - h) / 2);
    run(walls, object.x, object.y, reach, box_radius);
}

void FieldWalk::run(const WallCells& walls, long long x, long long y, long long max_steps,
                    long long box_radius)
{
    const bool inside = x >= 0 && y >= 0 && x < walls.columns && y < walls.rows;
    place_box(walls, x, y, box_radius, inside);
    start_x_ = x;
    start_y_ = y;
    max_steps_ = max_steps;
    open_ground_ = !fill_box(walls, inside);
    // Without a wall in the box every walk is as short as on open ground:
    // steps_to counts columns plus rows, and nothing needs walking.
    if (max_steps < 0 || open_ground_ || columns_ == 0 || rows_ == 0 || walls.at(x, y))
        return;
    walk(x, y, max_steps);
}

// The box: the cells box_radius away along each axis, cut to the field for
// a walk that starts inside it.
void FieldWalk::place_box(const WallCells& walls, long long x, long long y, long long box_radius,
                          bool inside)
{
    left_ = x - box_radius;
    top_ = y - box_radius;
    long long right = x + box_radius;
    long long bottom = y + box_radius;
    if (inside) {
        left_ = std::max(left_, 0LL);
        top_ = std::max(top_, 0LL);
        right = std::min<long long>(right, walls.columns - 1);
        bottom = std::min<long long>(bottom, walls.rows - 1);
    }
    columns_ = std::max(right - left_ + 1, 0LL);
    rows_ = std::max(bottom - top_ + 1, 0LL);
}

// Marks the box's walls BLOCKED and its other cells UNREACHED, inside a
// blocked rim that spares the walk every bounds test. Returns whether the
// box holds a wall.
bool FieldWalk::fill_box(const WallCells& walls, bool inside)
{
    stride_ = rows_ + 2;
    const std::size_t total = static_cast<std::size_t>((columns_ + 2) * stride_);
    if (cells_.size() < total)
        cells_.resize(total);
    int* const box = cells_.data();
    std::fill(box, box + stride_, BLOCKED);
    std::fill(box + (columns_ + 1) * stride_, box + total, BLOCKED);
    unsigned char walled = 0;
    for (long long bx = 0; bx < columns_; ++bx) {
        int* column = box + (bx + 1) * stride_;
        column[0] = BLOCKED;
        column[rows_ + 1] = BLOCKED;
        ++column;
        const long long cx = left_ + bx;
        if (inside) {
            // The box lies in the field: its column is a run of the walls',
            // whose 1 for a wall turns BLOCKED and 0 UNREACHED.
            const unsigned char* wall =
                &walls.cells[static_cast<std::size_t>(cx * walls.rows + top_)];
            for (long long by = 0; by < rows_; ++by) {
                column[by] = UNREACHED - static_cast<int>(wall[by]);
                walled |= wall[by];
            }
            continue;
        }
        for (long long by = 0; by < rows_; ++by) {
            const bool wall = walls.at(cx, top_ + by);
            column[by] = wall ? BLOCKED : UNREACHED;
            walled |= static_cast<unsigned char>(wall);
        }
    }
    return walled != 0;
}

// Breadth first from (x, y), out to max_steps. Each cell enters the queue
// once at most: room for the whole box, and raw pointers, so that the loop
// reloads nothing.
void FieldWalk::walk(long long x, long long y, long long max_steps)
{
    queue_.resize(static_cast<std::size_t>(columns_ * rows_));
    int* const queue = queue_.data();
    int* const cells = cells_.data();
    const int stride = static_cast<int>(stride_);
    const int last_step = static_cast<int>(std::min<long long>(max_steps, columns_ * rows_));
    const int start = static_cast<int>((x - left_ + 1) * stride_ + (y - top_ + 1));
    cells[start] = 0;
    queue[0] = start;
    std::size_t tail = 1;
    for (std::size_t head = 0; head < tail; ++head) {
        const int here = queue[head];
        const int steps = cells[here];
        if (steps >= last_step)
            continue;
        for (const int next : {here - stride, here + stride, here - 1, here + 1}) {
            if (cells[next] != UNREACHED)
                continue;
            cells[next] = steps + 1;
            queue[tail++] = next;
        }
    }
}

long long FieldWalk::steps_to(long long x, long long y) const
{
    const long long bx = x - left_;
    const long long by = y - top_;
    if (bx < 0 || by < 0 || bx >= columns_ || by >= rows_)
        return -1;
    if (open_ground_) {
        const long long steps = std::llabs(x - start_x_) + std::llabs(y - start_y_);
        return steps <= max_steps_ ? steps : -1;
    }
    const int steps = cells_[static_cast<std::size_t>((bx + 1) * stride_ + by + 1)];
    return steps >= 0 ? steps : -1;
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

// The offsets from an object of the cells of its square that lie in a
// width x height field, clipped before any loop, so that an object far
// outside costs nothing and no cell coordinate can overflow.
struct SquareInField {
    long long i_first, i_last, j_first, j_last;
    bool empty() const { return i_first > i_last || j_first > j_last; }
};

SquareInField square_in_field(const Object& object, long long width, long long height)
{
    const long long h = object.object_type->influence_size / 2;
    const long long x = object.x;
    const long long y = object.y;
    return {std::max(-h, -x), std::min(h, width - 1 - x), std::max(-h, -y),
            std::min(h, height - 1 - y)};
}

// Adds one object's square to the field and to its side's field, the same
// amount to both. A table entry the kind does not have adds nothing.
void add_influence(std::deque<std::deque<double>>& imap, SideFields& sides, long long width,
                   long long height, const Object& object)
{
    const ObjectType* cur_obj_type = object.object_type;
    if (cur_obj_type == nullptr)
        return;
    const long long obj_x = object.x;
    const long long obj_y = object.y;
    const auto& table = cur_obj_type->influence_value;
    const SquareInField square = square_in_field(object, width, height);
    if (square.empty())
        return;
    const auto [i_first, i_last, j_first, j_last] = square;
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

// The same, over ground with walls: each cell of the square, clipped to the
// field, takes the entry of the walking steps to it; cells the walk does
// not reach within the table, walls among them, get nothing.
void add_walled_influence(std::deque<std::deque<double>>& imap, SideFields& sides,
                          const WallCells& walls, FieldWalk& walk, const Object& object)
{
    const ObjectType* kind = object.object_type;
    if (kind == nullptr)
        return;
    const long long width = walls.columns;
    const long long height = walls.rows;
    const long long obj_x = object.x;
    const long long obj_y = object.y;
    const SquareInField square = square_in_field(object, width, height);
    if (square.empty())
        return;
    const auto [i_first, i_last, j_first, j_last] = square;
    walk.run(walls, object);
    // No wall within the walk's reach: the square of open ground.
    if (walk.open_ground()) {
        add_influence(imap, sides, width, height, object);
        return;
    }
    const auto& table = kind->influence_value;
    const long long table_size = static_cast<long long>(table.size());
    std::vector<double>& side = side_field(sides, kind->side);
    for (long long i = i_first; i <= i_last; ++i) {
        auto cell = imap[obj_x + i].begin() + (obj_y + j_first);
        double* side_cell = &side[static_cast<std::size_t>((obj_x + i) * height + obj_y + j_first)];
        const int* walked = walk.column_steps(obj_x + i, obj_y + j_first);
        for (long long j = j_first; j <= j_last; ++j, ++cell, ++side_cell, ++walked) {
            const long long steps = *walked;
            if (steps < 0)
                continue;
            const long long index = table_index(*kind, i, j, steps);
            if (index < table_size) {
                *cell += table[index];
                *side_cell += table[index];
            }
        }
    }
}

void reset_walls(WallCells& wall_cells, const CellSet& walls, int columns, int rows)
{
    wall_cells.columns = columns;
    wall_cells.rows = rows;
    wall_cells.cells.assign(std::size_t(columns) * std::size_t(rows), 0);
    wall_cells.any = false;
    for (const auto& [x, y] : walls) {
        if (x < 0 || y < 0 || x >= columns || y >= rows)
            continue;
        wall_cells.cells[std::size_t(x) * std::size_t(rows) + std::size_t(y)] = 1;
        wall_cells.any = true;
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
    reset_walls(wall_cells, walls, columns, rows);
    for (const auto& entry : objects) {
        if (wall_cells.any)
            add_walled_influence(imap, sides, wall_cells, walk, entry.second);
        else
            add_influence(imap, sides, columns, rows, entry.second);
    }
    derive_tension(sides);
}

std::optional<Reach> reach_of(const InfluenceMap& map, const Object& object, long long x,
                              long long y, FieldWalk& walk)
{
    const ObjectType* kind = object.object_type;
    if (kind == nullptr || map.wall_cells.at(x, y))
        return std::nullopt;
    const long long h = kind->influence_size / 2;
    const long long i = x - object.x;
    const long long j = y - object.y;
    if (std::llabs(i) > h || std::llabs(j) > h)
        return std::nullopt;
    long long steps = std::llabs(i) + std::llabs(j);
    if (map.wall_cells.any) {
        walk.run(map.wall_cells, object);
        steps = walk.steps_to(x, y);
        if (steps < 0)
            return std::nullopt;
    }
    const long long index = table_index(*kind, i, j, steps);
    if (index >= static_cast<long long>(kind->influence_value.size()))
        return std::nullopt;
    return Reach{steps, index, kind->influence_value[static_cast<std::size_t>(index)]};
}

void size_to_window(InfluenceMap& map, unsigned window_width, unsigned window_height)
{
    map.width = static_cast<int>(window_width / BLOCK_SIZE + 1);
    map.height = static_cast<int>(window_height / BLOCK_SIZE + 1);
    map.Update();
}

void size_field(InfluenceMap& map, const std::optional<FieldCells>& fixed, unsigned window_width,
                unsigned window_height)
{
    if (!fixed) {
        size_to_window(map, window_width, window_height);
        return;
    }
    map.width = fixed->columns;
    map.height = fixed->rows;
    map.Update();
}

} // namespace heatloom
