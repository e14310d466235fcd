/*
 * Finds the best cell a side can walk to from a given start and words the answer. One
 * breadth-first walk counts the steps, then a scan of the square around the start, clipped to the
 * field, keeps the best cell reached. Values and walls are read as the last Update left them.
 */
#include "field/safest.hpp"

#include "files/cell_text.hpp"
#include "files/number_text.hpp"

#include <algorithm>

namespace heatloom {

namespace {

bool inside(const InfluenceMap& map, long long x, long long y)
{
    return x >= 0 && y >= 0 && x < map.width && y < map.height &&
           static_cast<std::size_t>(x) < map.imap.size() &&
           static_cast<std::size_t>(y) < map.imap[static_cast<std::size_t>(x)].size();
}

// Whether `candidate` beats `best` for the side: a better value, or the same
// value fewer steps away. Cells come column by column, each from the top, so
// a tie left standing goes to the smaller column, then the smaller row.
bool better(const SafestCell& candidate, const SafestCell& best, Side side)
{
    // Any side but Enemies looks for the largest value, Buildings included.
    if (candidate.value != best.value)
        return side == Side::Enemies ? candidate.value < best.value : candidate.value > best.value;
    return candidate.steps < best.steps;
}

} // namespace

std::optional<SafestCell> safest_cell(const InfluenceMap& map, int x, int y, long long radius,
                                      Side side, FieldWalk& walk)
{
    if (!inside(map, x, y) || map.wall_cells.at(x, y))
        return std::nullopt;
    walk.run(map.wall_cells, x, y, radius, radius);
    // Clipping keeps the imap indexes in range, and long long keeps x + radius from overflowing an
    // int.
    const long long left = std::max<long long>(0, x - radius);
    const long long right = std::min<long long>(map.width - 1LL, x + radius);
    const long long top = std::max<long long>(0, y - radius);
    const long long bottom = std::min<long long>(map.height - 1LL, y + radius);
    std::optional<SafestCell> best;
    for (long long cx = left; cx <= right; ++cx) {
        for (long long cy = top; cy <= bottom; ++cy) {
            const long long steps = walk.steps_to(cx, cy);
            // The scan covers a square but the walk a diamond: radius 2 spans 25 cells, of which
            // open ground reaches 13.
            if (steps < 0 || map.wall_cells.at(cx, cy))
                continue;
            const SafestCell candidate{
                static_cast<int>(cx), static_cast<int>(cy),
                map.imap[static_cast<std::size_t>(cx)][static_cast<std::size_t>(cy)], steps};
            // The start itself competes at 0 steps, so staying put wins a tie.
            if (!best || better(candidate, *best, side))
                best = candidate;
        }
    }
    return best;
}

std::string safest_text(const SafestCell& cell)
{
    return "safest " + files::cell_text(cell.x, cell.y) + ": value " +
           files::number_text(cell.value) + ", " + std::to_string(cell.steps) +
           (cell.steps == 1 ? " step away" : " steps away");
}

std::string no_safest_text(const InfluenceMap& map, int x, int y)
{
    const std::string cell = "cell " + files::cell_text(x, y);
    // Call this only after safest_cell found nothing for the cell: one inside the field is
    // reported as a wall without looking at the walls.
    if (inside(map, x, y))
        return cell + " is a wall";
    return cell + " is outside the " + std::to_string(map.width) + " x " +
           std::to_string(map.height) + " field";
}

} // namespace heatloom
