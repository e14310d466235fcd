/*
 * Keeps the cost of entering each cell, in a column-first grid over a movable rectangle and in an
 * ordered map for cells outside the files' range. dear_ counts the cells above 1 in both stores
 * together, and the map holds no others. Searches may share the grid through area(), so set() goes
 * through reach(), which swaps in a fresh grid when the current one is shared or too small. The
 * iterator merges the two stores into one position order, which bounds-free uses such as
 * comparison rely on.
 */
#include "editor/cell_costs.hpp"

#include "files/grid_edge.hpp"

#include <algorithm>

namespace pathmoor {

using AStar::Position;

namespace {

// Costs of 1 are the cells' own: only a higher cost is kept.
constexpr double CHEAP = 1.0;

// Widens before multiplying, so a large product does not overflow int. It also serves as an
// offset: cells_of(x, rows) is where column x begins.
std::size_t cells_of(int columns, int rows)
{
    return static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
}

} // namespace

// Goes through set, so a cell listed twice keeps the later cost and is counted once.
CellCosts::CellCosts(std::initializer_list<value_type> cells)
{
    for (const auto& [cell, cost] : cells)
        set(cell, cost);
}

// The dear cells are counted before the vector is moved away. The vector must hold columns * rows
// numbers, since later indexing trusts the two sides.
CellCosts::CellCosts(int columns, int rows, std::vector<double> column_first)
    : dear_(static_cast<std::size_t>(std::count_if(column_first.begin(), column_first.end(),
                                                   [](double cost) { return cost > CHEAP; })))
{
    if (dear_ == 0)
        return;
    grid_ = std::make_shared<std::vector<double>>(std::move(column_first));
    columns_ = columns;
    rows_ = rows;
}

// With left_ 10, top_ 20 and rows_ 3, index 7 is column 10 + 7 / 3 = 12 and row 20 + 7 % 3 = 21.
// There must be a grid, as rows_ is the divisor.
Position CellCosts::grid_position(std::size_t at) const
{
    const auto rows = static_cast<std::size_t>(rows_);
    return Position(left_ + static_cast<int>(at / rows), top_ + static_cast<int>(at % rows));
}

bool CellCosts::in_grid(const Position& cell) const
{
    return grid_ != nullptr && cell.x >= left_ && cell.x < left_ + columns_ && cell.y >= top_ &&
           cell.y < top_ + rows_;
}

// The inverse of grid_position. The cell must be in the grid: a negative offset would become a
// huge index.
std::size_t CellCosts::grid_index(const Position& cell) const
{
    return cells_of(cell.x - left_, rows_) + static_cast<std::size_t>(cell.y - top_);
}

double CellCosts::at(const Position& cell) const
{
    if (in_grid(cell))
        return (*grid_)[grid_index(cell)];
    const auto found = beyond_.find(cell);
    return found == beyond_.end() ? CHEAP : found->second;
}

void CellCosts::reach(const Position& cell)
{
    // A shared grid is copied even when it already holds the cell, so that a search reading it
    // does not see its costs change.
    if (in_grid(cell) && grid_.use_count() == 1)
        return;
    // The smallest rectangle around the old grid and the cell: a grid made
    // by painting grows only as far as the paint.
    int left = cell.x, top = cell.y, right = cell.x, bottom = cell.y;
    if (grid_ != nullptr) {
        left = std::min(left, left_);
        top = std::min(top, top_);
        right = std::max(right, left_ + columns_ - 1);
        bottom = std::max(bottom, top_ + rows_ - 1);
    }
    const int columns = right - left + 1, rows = bottom - top + 1;
    auto grown = std::make_shared<std::vector<double>>(cells_of(columns, rows), CHEAP);
    // With no old grid columns_ is 0, so grid_ is not touched. Columns are copied one by one
    // because a new height moves the start of each: with 3 rows column 2 starts at 6, with 5 rows
    // at 10.
    for (int x = 0; x < columns_; ++x) {
        const auto from = grid_->begin() + static_cast<std::ptrdiff_t>(cells_of(x, rows_));
        const std::size_t to =
            cells_of(left_ + x - left, rows) + static_cast<std::size_t>(top_ - top);
        std::copy(from, from + rows_, grown->begin() + static_cast<std::ptrdiff_t>(to));
    }
    grid_ = std::move(grown);
    left_ = left;
    top_ = top;
    columns_ = columns;
    rows_ = rows;
}

bool CellCosts::set(const Position& cell, double cost)
{
    cost = std::max(cost, CHEAP);
    const double old = at(cell);
    // Leaving before reach() spares a copy of a shared grid when nothing changes.
    if (old == cost)
        return false;
    // Taking the old cost out and the new one in covers each case: 4 to 8 leaves the count alone,
    // 4 to 1 lowers it, 1 to 4 raises it.
    if (old > CHEAP)
        --dear_;
    if (cost > CHEAP)
        ++dear_;
    if (!files::within_grid(cell.x, cell.y)) {
        if (cost > CHEAP)
            beyond_[cell] = cost;
        else
            beyond_.erase(cell);
        return true;
    }
    // Must come before the index is worked out, since it may move left_ and top_ and change rows_.
    reach(cell);
    (*grid_)[grid_index(cell)] = cost;
    // A grid of cells that all cost 1 again is let go.
    if (dear_ == beyond_.size()) {
        // Every entry of beyond_ is dear, so equal counts mean that the grid has none left.
        grid_.reset();
        left_ = top_ = columns_ = rows_ = 0;
    }
    return true;
}

CellCosts::const_iterator CellCosts::begin() const
{
    return {this, beyond_.begin(), 0};
}

CellCosts::const_iterator CellCosts::end() const
{
    return {this, beyond_.end(), grid_cells()};
}

// Grows a box over both stores; the first dear cell found starts it, so no dear cell leaves it
// empty.
std::optional<BlockedCells::Bounds> CellCosts::bounds() const
{
    std::optional<BlockedCells::Bounds> box;
    const auto reach_cell = [&box](const Position& cell) {
        if (!box) {
            box = BlockedCells::Bounds{cell, cell};
            return;
        }
        box->first = Position(std::min(box->first.x, cell.x), std::min(box->first.y, cell.y));
        box->last = Position(std::max(box->last.x, cell.x), std::max(box->last.y, cell.y));
    };
    for (const auto& entry : beyond_)
        reach_cell(entry.first);
    // In the grid, the first and the last dear cell of each column are
    // enough: the cells between lie inside.
    for (int x = 0; x < columns_; ++x) {
        const auto column = grid_->begin() + static_cast<std::ptrdiff_t>(cells_of(x, rows_));
        const auto dear = [](double cost) { return cost > CHEAP; };
        const auto first = std::find_if(column, column + rows_, dear);
        if (first == column + rows_)
            continue;
        const auto last = std::find_if(std::make_reverse_iterator(column + rows_),
                                       std::make_reverse_iterator(column), dear);
        reach_cell(Position(left_ + x, top_ + static_cast<int>(first - column)));
        // base() of a reverse iterator lies one past its element: with dear cells at rows 1 and 3
        // it is at 4, and 4 - 1 gives 3.
        reach_cell(Position(left_ + x, top_ + static_cast<int>(last.base() - 1 - column)));
    }
    return box;
}

AStar::CostGrid CellCosts::area(const Position& origin, int columns, int rows) const
{
    if (empty())
        return {};
    // Sharing raises the use count, which is what makes reach() copy on the next set.
    if (beyond_.empty() && origin == Position(left_, top_) && columns == columns_ && rows == rows_)
        return AStar::CostGrid(std::shared_ptr<const std::vector<double>>(grid_));
    std::vector<double> costs(cells_of(columns, rows), CHEAP);
    const auto inside = [&](const Position& cell) {
        return cell.x >= origin.x && cell.x < origin.x + columns && cell.y >= origin.y &&
               cell.y < origin.y + rows;
    };
    const auto index = [&](const Position& cell) {
        return cells_of(cell.x - origin.x, rows) + static_cast<std::size_t>(cell.y - origin.y);
    };
    // Column by column, the part of the grid inside the area.
    const int top = std::max(top_, origin.y), bottom = std::min(top_ + rows_, origin.y + rows);
    for (int x = std::max(left_, origin.x); x < std::min(left_ + columns_, origin.x + columns);
         ++x) {
        // No common rows: the length bottom - top below would be zero or negative.
        if (top >= bottom)
            break;
        const auto from =
            grid_->begin() + static_cast<std::ptrdiff_t>(grid_index(Position(x, top)));
        std::copy(from, from + (bottom - top),
                  costs.begin() + static_cast<std::ptrdiff_t>(index(Position(x, top))));
    }
    for (const auto& [cell, cost] : beyond_) {
        if (inside(cell))
            costs[index(cell)] = cost;
    }
    return AStar::CostGrid(std::move(costs));
}

// Compares cells and costs, not storage, so grids over different rectangles can still be equal.
bool operator==(const CellCosts& a, const CellCosts& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), b.end());
}

CellCosts::const_iterator::const_iterator(const CellCosts* costs,
                                          std::map<Position, double>::const_iterator beyond,
                                          std::size_t at)
    : costs_(costs), beyond_(beyond), at_(at)
{
    skip_cheap();
}

void CellCosts::const_iterator::skip_cheap()
{
    const std::size_t cells = costs_->grid_cells();
    // The limit is tested first, so a missing grid, with 0 cells, is not read.
    while (at_ < cells && (*costs_->grid_)[at_] <= CHEAP)
        ++at_;
}

bool CellCosts::const_iterator::from_beyond() const
{
    if (beyond_ == costs_->beyond_.end())
        return false;
    // Once the grid is used up the map's cell is next, and grid_position is not asked, which would
    // divide by zero without a grid.
    return at_ == costs_->grid_cells() || beyond_->first < costs_->grid_position(at_);
}

CellCosts::value_type CellCosts::const_iterator::operator*() const
{
    if (from_beyond())
        return *beyond_;
    return {costs_->grid_position(at_), (*costs_->grid_)[at_]};
}

CellCosts::const_iterator& CellCosts::const_iterator::operator++()
{
    if (from_beyond()) {
        ++beyond_;
    } else {
        ++at_;
        skip_cheap();
    }
    return *this;
}

} // namespace pathmoor
