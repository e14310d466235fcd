/*
 * Sends each cell to one of two stores by its position: a byte grid for cells within the file's
 * range, an ordered set for the others. Insertion and map merging enlarge the grid when a cell in
 * range doesn't fit its present size. Iteration merges the two stores by comparing positions, so
 * it needs the grid's column-by-column layout to agree with the order of Position.
 */
#include "editor/blocked_cells.hpp"

#include "files/octile_map.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace pathmoor {

using AStar::Position;

namespace {

constexpr int SIDE = files::MAX_MAP_SIDE;

// The first nonzero byte of cells [from, to), or `to`.
std::size_t first_set(const unsigned char* cells, std::size_t from, std::size_t to)
{
    std::size_t at = from;
    // Eight free cells at a time: a map's grid is mostly free.
    for (; at + 8 <= to; at += 8) {
        // Copied rather than read through a cast pointer, since cells + at need not be aligned for
        // a 64-bit read.
        std::uint64_t word = 0;
        std::memcpy(&word, cells + at, sizeof word);
        // This only finds the group of eight. The loop below finds the byte in it, and also covers
        // a tail shorter than eight.
        if (word != 0)
            break;
    }
    for (; at < to; ++at) {
        if (cells[at] != 0)
            return at;
    }
    return to;
}

// One past the last nonzero byte of cells [from, to), or `from`.
std::size_t end_of_set(const unsigned char* cells, std::size_t from, std::size_t to)
{
    std::size_t at = to;
    while (at > from && cells[at - 1] == 0)
        --at;
    return at;
}

} // namespace

// Tests the fixed range, not the grid's present size, so a cell belongs to the same store before
// and after the grid grows.
bool BlockedCells::in_grid(const Position& cell)
{
    return cell.x >= 0 && cell.y >= 0 && cell.x < SIDE && cell.y < SIDE;
}

std::size_t BlockedCells::grid_cells() const
{
    return static_cast<std::size_t>(grid_.width()) * static_cast<std::size_t>(grid_.height());
}

bool BlockedCells::grid_holds(const Position& cell) const
{
    return cell.x >= 0 && cell.y >= 0 && cell.x < grid_.width() && cell.y < grid_.height();
}

// Columns get longer, so each is copied to the top of its new column rather than the whole buffer
// at once. A cell's index depends on the number of rows, so indexes and iterators taken earlier no
// longer fit.
void BlockedCells::grow_grid()
{
    files::CellBitmap whole(SIDE, SIDE);
    const auto rows = static_cast<std::size_t>(grid_.height());
    for (int x = 0; x < grid_.width(); ++x)
        whole.copy_into_column(x, 0, grid_.column(x), rows);
    grid_ = std::move(whole);
}

// With 100 rows, index 250 is column 2, row 50. The index must be below grid_cells(), which also
// rules out dividing by zero rows.
Position BlockedCells::grid_position(std::size_t at) const
{
    const auto rows = static_cast<std::size_t>(grid_.height());
    return {static_cast<int>(at / rows), static_cast<int>(at % rows)};
}

bool BlockedCells::insert(const Position& cell)
{
    if (!in_grid(cell))
        return beyond_.insert(cell).second;
    if (!grid_holds(cell))
        grow_grid();
    if (grid_.blocked(cell.x, cell.y))
        return false;
    grid_.set_blocked(cell.x, cell.y, true);
    return true;
}

std::size_t BlockedCells::erase(const Position& cell)
{
    if (!in_grid(cell))
        return beyond_.erase(cell);
    if (!grid_holds(cell) || !grid_.blocked(cell.x, cell.y))
        return 0;
    grid_.set_blocked(cell.x, cell.y, false);
    return 1;
}

void BlockedCells::insert_map(files::CellBitmap map)
{
    if (map.count() == 0)
        return;
    // A grid with no blocked cell can be replaced even if it was larger; the cells in the set stay
    // as they are.
    if (grid_.count() == 0 && map.width() <= SIDE && map.height() <= SIDE) {
        grid_ = std::move(map);
        return;
    }
    if (!grid_holds(Position(map.width() - 1, map.height() - 1)))
        grow_grid();
    const int columns = std::min(map.width(), SIDE);
    const auto rows = static_cast<std::size_t>(std::min(map.height(), SIDE));
    // Copying a column replaces what was there, so both columns are first combined here and a cell
    // blocked in either stays blocked.
    std::vector<unsigned char> merged(rows);
    for (int x = 0; x < columns; ++x) {
        const unsigned char* from = map.column(x);
        const unsigned char* had = grid_.column(x);
        for (std::size_t y = 0; y < rows; ++y)
            merged[y] = from[y] | had[y];
        grid_.copy_into_column(x, 0, merged.data(), rows);
    }
}

std::size_t BlockedCells::count(const Position& cell) const
{
    if (!in_grid(cell))
        return beyond_.count(cell);
    return grid_holds(cell) && grid_.blocked(cell.x, cell.y) ? 1 : 0;
}

std::size_t BlockedCells::next_in_grid(std::size_t from) const
{
    const std::size_t cells = grid_cells();
    // This also keeps column 0 from being asked of a 0 x 0 grid.
    if (from >= cells)
        return cells;
    // One scan from column 0 through the whole grid relies on the columns lying one after another
    // in memory.
    return first_set(grid_.column(0), from, cells);
}

void BlockedCells::copy_area(files::CellBitmap& area, int left, int top) const
{
    const long long right = static_cast<long long>(left) + area.width();
    const long long bottom = static_cast<long long>(top) + area.height();
    if (grid_.width() != 0) {
        const int first_row = std::max(top, 0);
        const auto last_row = static_cast<int>(std::min<long long>(bottom, grid_.height()));
        const auto last_column = static_cast<int>(std::min<long long>(right, grid_.width()));
        // Only the overlap is copied: with left = -2 and an area 5 wide, grid columns 0 to 2 land
        // in area columns 2 to 4. The row test keeps a negative height from becoming a huge size.
        // Area cells outside the overlap keep their values, so the area should come in clear.
        for (int x = std::max(left, 0); x < last_column && first_row < last_row; ++x)
            area.copy_into_column(x - left, first_row - top, grid_.column(x) + first_row,
                                  static_cast<std::size_t>(last_row - first_row));
    }
    for (const Position& cell : beyond_) {
        if (cell.x >= left && cell.x < right && cell.y >= top && cell.y < bottom)
            area.set_blocked(cell.x - left, cell.y - top, true);
    }
}

std::optional<BlockedCells::Bounds> BlockedCells::bounds() const
{
    std::optional<Bounds> found;
    const auto widen = [&found](const Position& cell) {
        if (!found) {
            found = Bounds{cell, cell};
            return;
        }
        found->first = Position(std::min(found->first.x, cell.x), std::min(found->first.y, cell.y));
        found->last = Position(std::max(found->last.x, cell.x), std::max(found->last.y, cell.y));
    };
    const auto rows = static_cast<std::size_t>(grid_.height());
    for (int x = 0; x < grid_.width() && grid_.count() != 0; ++x) {
        const unsigned char* column = grid_.column(x);
        const std::size_t top = first_set(column, 0, rows);
        if (top == rows)
            continue;
        widen(Position(x, static_cast<int>(top)));
        // The cell at top is blocked, so the scan from below stops there at the latest. Blocked
        // rows 2 and 4 give top 2 and bottom 4, and these two cells are enough for the column.
        widen(Position(x, static_cast<int>(end_of_set(column, top, rows) - 1)));
    }
    for (const Position& cell : beyond_)
        widen(cell);
    return found;
}

const files::CellBitmap* BlockedCells::exact_grid(int left, int top, int columns, int rows) const
{
    if (!beyond_.empty() || left != 0 || top != 0 || grid_.width() != columns ||
        grid_.height() != rows)
        return nullptr;
    return &grid_;
}

bool BlockedCells::const_iterator::from_beyond() const
{
    if (beyond_ == cells_->beyond_.end())
        return false;
    // The grid's end is tested before grid_position, which needs a valid index. Otherwise the
    // smaller position goes first: a set cell (-1, 5) comes before grid cell (0, 0).
    return at_ == cells_->grid_cells() || *beyond_ < cells_->grid_position(at_);
}

Position BlockedCells::const_iterator::operator*() const
{
    return from_beyond() ? *beyond_ : cells_->grid_position(at_);
}

BlockedCells::const_iterator& BlockedCells::const_iterator::operator++()
{
    if (from_beyond())
        ++beyond_;
    else
        at_ = cells_->next_in_grid(at_ + 1);
    return *this;
}

bool operator==(const BlockedCells& a, const BlockedCells& b)
{
    // Sizes are compared first because std::equal reads as many cells from b as a has, and would
    // run past the end of a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool operator==(const BlockedCells& cells, const std::set<Position>& set)
{
    return cells.size() == set.size() && std::equal(cells.begin(), cells.end(), set.begin());
}

} // namespace pathmoor
