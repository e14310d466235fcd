#pragma once

// The scenario's blocked cells: a flat grid over the cells a file can hold
// (0 to files::MAX_MAP_SIDE - 1 each way), made when the first such cell is
// placed, and an ordered set for any cell beyond it. Both are read together
// in position order: column by column, each column from the top. A map's
// cells are taken over as they were read, a grid of the map's own size,
// which grows to the whole of the file's cells when a cell beyond the map is
// placed.

#include "files/cell_bitmap.hpp"
#include "search/astar_records.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <set>

namespace pathmoor {

class BlockedCells {
public:
    using value_type = AStar::Position;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = AStar::Position;
        using difference_type = std::ptrdiff_t;
        using pointer = const AStar::Position*;
        using reference = AStar::Position;

        const_iterator(const BlockedCells* cells, std::set<AStar::Position>::const_iterator beyond,
                       std::size_t at)
            : cells_(cells), beyond_(beyond), at_(at)
        {
        }
        AStar::Position operator*() const;
        const_iterator& operator++();
        bool operator==(const const_iterator& other) const
        {
            return at_ == other.at_ && beyond_ == other.beyond_;
        }
        bool operator!=(const const_iterator& other) const { return !(*this == other); }

    private:
        // Whether the next cell in order comes from the set.
        bool from_beyond() const;

        const BlockedCells* cells_;
        std::set<AStar::Position>::const_iterator beyond_;
        std::size_t at_; // in the grid, column by column
    };
    using iterator = const_iterator;

    // Each returns whether it changed anything, as the set's did.
    bool insert(const AStar::Position& cell);
    bool emplace(int x, int y) { return insert(AStar::Position(x, y)); }
    template <class Iter>
    void insert(Iter first, Iter last)
    {
        for (; first != last; ++first)
            insert(*first);
    }
    std::size_t erase(const AStar::Position& cell);
    // Blocks every blocked cell of a map whose top-left cell is (0, 0); the
    // first map is taken over without a copy.
    void insert_map(files::CellBitmap map);

    // The smallest rectangle holding every blocked cell: its top-left and
    // bottom-right cells; nothing when no cell is blocked. One pass over the
    // grid at most.
    struct Bounds {
        AStar::Position first;
        AStar::Position last;
    };
    std::optional<Bounds> bounds() const;
    // The grid itself when it is exactly the `columns` x `rows` cells from
    // (0, 0) and nothing lies beyond it, so that a search of that area reads
    // it in place; else nullptr. Valid while the cells are unchanged.
    const files::CellBitmap* exact_grid(int left, int top, int columns, int rows) const;

    std::size_t count(const AStar::Position& cell) const;
    std::size_t size() const { return grid_.count() + beyond_.size(); }
    bool empty() const { return size() == 0; }
    const_iterator begin() const { return {this, beyond_.begin(), next_in_grid(0)}; }
    const_iterator end() const { return {this, beyond_.end(), grid_cells()}; }

    // Calls visit(cell) for every blocked cell of the `columns` x `rows`
    // cells whose top-left cell is (left, top), in no set order.
    template <class Visit>
    void for_each_in(long long left, long long top, long long columns, long long rows,
                     Visit visit) const
    {
        const long long first_row = std::max(top, 0LL);
        const long long last_row = std::min<long long>(top + rows, grid_.height());
        const long long last_column = std::min<long long>(left + columns, grid_.width());
        for (long long x = std::max(left, 0LL); x < last_column; ++x) {
            const unsigned char* column = grid_.column(static_cast<int>(x));
            for (long long y = first_row; y < last_row; ++y) {
                if (column[y] != 0)
                    visit(AStar::Position(static_cast<int>(x), static_cast<int>(y)));
            }
        }
        for (const AStar::Position& cell : beyond_) {
            if (cell.x >= left && cell.x < left + columns && cell.y >= top && cell.y < top + rows)
                visit(cell);
        }
    }

    // The blocked cells of the area `area.width() x area.height()` whose
    // top-left cell is (left, top), into `area` from its (0, 0).
    void copy_area(files::CellBitmap& area, int left, int top) const;

private:
    static bool in_grid(const AStar::Position& cell);
    // Whether the grid, as it is now, holds the cell.
    bool grid_holds(const AStar::Position& cell) const;
    // Makes the grid cover the whole of the file's cells.
    void grow_grid();
    std::size_t grid_cells() const;
    // The first blocked grid cell at or after `from`, or grid_cells().
    std::size_t next_in_grid(std::size_t from) const;
    AStar::Position grid_position(std::size_t at) const;

    files::CellBitmap grid_; // 0 x 0 until a cell inside it is placed; a map's size, or the file's
    std::set<AStar::Position> beyond_;
};

bool operator==(const BlockedCells& a, const BlockedCells& b);
bool operator==(const BlockedCells& cells, const std::set<AStar::Position>& set);

} // namespace pathmoor
