#pragma once

// Where the editors' grid ends: the cells their files can hold, from 0 to
// MAX_MAP_SIDE - 1 in each direction. A press beyond does nothing, and the
// first one says why.

#include "octile_map.hpp"

#include <ostream>
#include <string>

namespace files {

// Whether a file can hold the cell.
inline bool within_grid(long long x, long long y)
{
    return x >= 0 && y >= 0 && x < MAX_MAP_SIDE && y < MAX_MAP_SIDE;
}

// The notice, in the window and (after "PROGRAM: ") on standard error.
inline const char* const GRID_EDGE_NOTICE =
    "the grid ends here: its cells run from 0 to 2047 in each direction";

class GridEdge {
public:
    GridEdge(std::string program, std::ostream& err);

    // Whether a press on the cell may act. The first press beyond the grid
    // in a session says so on `err`; the window shows the notice from a
    // press beyond until the next press within.
    bool accepts(long long x, long long y);

    // The notice while the window shows it; null otherwise.
    const char* shown_notice() const { return notice_ ? GRID_EDGE_NOTICE : nullptr; }

private:
    std::string program_;
    std::ostream& err_;
    bool said_ = false;
    bool notice_ = false;
};

} // namespace files
