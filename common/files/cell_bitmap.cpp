/*
 * Stores cells by column but walks the blocked ones by row, turning a row-order position into a
 * column-order index at each step.
 */
#include "cell_bitmap.hpp"

namespace files {

CellBitmap::CellBitmap(int width, int height)
    : width_(width),
      height_(height),
      cells_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0)
{
}

void CellBitmap::copy_into_column(int x, int y, const unsigned char* from, std::size_t count)
{
    unsigned char* to = cells_.data() + index(x, y);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char cell = from[i] != 0 ? 1 : 0;
        // Cells hold only 0 or 1, so taking off the old value and adding the new one keeps count_
        // exact, even when a cell is set twice.
        count_ = count_ - to[i] + cell;
        to[i] = cell;
    }
}

std::size_t CellBitmap::next_in_rows(std::size_t from) const
{
    const auto width = static_cast<std::size_t>(width_);
    const auto height = static_cast<std::size_t>(height_);
    if (width == 0)
        return cells_.size();
    // With width 5, from 7 starts at x 2, y 1; later rows start at x 0.
    for (std::size_t y = from / width, x = from % width; y < height; ++y, x = 0) {
        for (; x < width; ++x) {
            if (cells_[x * height + y] != 0)
                return y * width + x;
        }
    }
    return cells_.size();
}

MapCell CellBitmap::const_iterator::operator*() const
{
    const auto width = static_cast<std::size_t>(bitmap_->width_);
    return {static_cast<int>(at_ % width), static_cast<int>(at_ / width)};
}

CellBitmap::const_iterator& CellBitmap::const_iterator::operator++()
{
    at_ = bitmap_->next_in_rows(at_ + 1);
    return *this;
}

} // namespace files
