#pragma once

// A grid's blocked cells as one byte per cell, column after column: the
// form in which a map is read once and then shared, read-only, by every
// search and view of it. Column order matches the search's own tables, so
// cell (x, y) has the same index in both.

#include <cstddef>
#include <iterator>
#include <vector>

namespace files {

struct MapCell {
    int x = 0;
    int y = 0;
};

class CellBitmap {
public:
    CellBitmap() = default;
    // A width x height grid with every cell free. Precondition: both >= 0.
    CellBitmap(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // The number of blocked cells.
    std::size_t count() const { return count_; }

    // Precondition for these: the cell lies inside the grid.
    bool blocked(int x, int y) const { return cells_[index(x, y)] != 0; }
    void set_blocked(int x, int y, bool blocked)
    {
        unsigned char& cell = cells_[index(x, y)];
        if ((cell != 0) == blocked)
            return;
        cell = blocked ? 1 : 0;
        count_ = blocked ? count_ + 1 : count_ - 1;
    }
    // Column x's cells from the top, one byte each, nonzero for a blocked
    // one.
    const unsigned char* column(int x) const { return cells_.data() + index(x, 0); }
    // Sets cells [y, y + count) of column x as `from` has them (nonzero:
    // blocked). Precondition: they lie inside the grid.
    void copy_into_column(int x, int y, const unsigned char* from, std::size_t count);

    // Runs through the blocked cells row by row from the top, left to right,
    // as the map's text lists them.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = MapCell;
        using difference_type = std::ptrdiff_t;
        using pointer = const MapCell*;
        using reference = MapCell;

        const_iterator(const CellBitmap* bitmap, std::size_t at) : bitmap_(bitmap), at_(at) {}
        MapCell operator*() const;
        const_iterator& operator++();
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }
        bool operator!=(const const_iterator& other) const { return at_ != other.at_; }

    private:
        const CellBitmap* bitmap_;
        std::size_t at_; // row by row: y * width + x
    };
    const_iterator begin() const { return {this, next_in_rows(0)}; }
    const_iterator end() const { return {this, cells_.size()}; }

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) +
               static_cast<std::size_t>(y);
    }
    // The first blocked cell at or after `from`, counting row by row, or the
    // cell count.
    std::size_t next_in_rows(std::size_t from) const;

    int width_ = 0;
    int height_ = 0;
    std::size_t count_ = 0;
    std::vector<unsigned char> cells_;
};

} // namespace files
