#pragma once

// What both editors do with their files, whatever the format: report a save,
// run a headless mode into standard output, and measure what a file holds.

#include "atomic_save.hpp"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace files {

// How many columns and rows, from cell (0, 0), hold every cell reached.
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

// Saves `contents` to `target` and says on `err`, in one line starting with
// "PROGRAM: ", where it went or what failed. Returns whether it was saved.
bool save_and_report(std::string_view program, SaveTarget& target, std::string_view contents,
                     std::ostream& err);

// A headless mode: `write` fills standard output (`fd`) through block
// output and returns whether it did its job. Returns the exit status: 0, or
// 1 when `write` failed or the output could not be written (said on `err`).
int run_headless(std::string_view program, int fd, const std::function<bool(std::ostream&)>& write,
                 std::ostream& err);

} // namespace files
