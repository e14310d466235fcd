#pragma once

// How many columns and rows a file's cells need, counted from cell (0, 0):
// what a window grows to show.

#include <algorithm>

namespace files {

// Cells left of or above (0, 0) need no room.
struct CellExtent {
    long long columns = 0;
    long long rows = 0;

    void reach(long long x, long long y)
    {
        if (x < 0 || y < 0)
            return;
        columns = std::max(columns, x + 1);
        rows = std::max(rows, y + 1);
    }
};

} // namespace files
