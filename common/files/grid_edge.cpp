/*
 * Checks each press against the grid's bounds, keeps the latest outcome for the window, and prints
 * the notice only once per object.
 */
#include "grid_edge.hpp"

#include <utility>

namespace files {

static_assert(MAX_MAP_SIDE == 2048, "GRID_EDGE_NOTICE names the last cell");

GridEdge::GridEdge(std::string program, std::ostream& err) : program_(std::move(program)), err_(err)
{
}

bool GridEdge::accepts(long long x, long long y)
{
    notice_ = !within_grid(x, y);
    if (notice_ && !said_) {
        said_ = true;
        err_ << program_ << ": " << GRID_EDGE_NOTICE << std::endl;
    }
    return !notice_;
}

} // namespace files
