/*
 * Runs a weighted A* over a grid with diagonal moves and reports the cells closed and, if the
 * target is reached, the route's cost. The constructor sizes the arrays from the bitmap once. Each
 * search resets only the state bytes and overwrites the rest as cells are met, so one object
 * serves many searches in turn but not two at the same time. The bitmap is held by reference and
 * must outlive the object.
 */
#include "textbook_astar.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <queue>
#include <tuple>
#include <vector>

namespace bench {

namespace {

enum : std::uint8_t { UNSEEN, OPEN, CLOSED };

std::size_t cells_of(const files::CellBitmap& blocked)
{
    return static_cast<std::size_t>(blocked.width()) * static_cast<std::size_t>(blocked.height());
}

} // namespace

TextbookAstar::TextbookAstar(const files::CellBitmap& blocked)
    : blocked_(blocked),
      g_(new double[cells_of(blocked)]),
      h_(new double[cells_of(blocked)]),
      f_(new double[cells_of(blocked)]),
      state_(cells_of(blocked))
{
}

TextbookResult TextbookAstar::search(int sx, int sy, int tx, int ty, double weight)
{
    const files::CellBitmap& blocked = blocked_;
    const int N = blocked.width(), M = blocked.height();
    const auto at = [M](int x, int y) {
        // Column by column: with M = 4, cell (2, 3) lands at 2 * 4 + 3 = 11.
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(M) +
               static_cast<std::size_t>(y);
    };
    double* g = g_.get();
    double* h = h_.get();
    double* f = f_.get();
    std::vector<std::uint8_t>& state = state_;
    std::fill(state.begin(), state.end(), UNSEEN);
    g[at(sx, sy)] = 0.0;
    // Must equal the F queued for the start below, or the staleness test would drop the first
    // entry and end the search.
    f[at(sx, sy)] = 0.0;

    using Entry = std::tuple<double, int, int>; // F, column, row
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    state[at(sx, sy)] = OPEN;
    open.emplace(0.0, sx, sy);
    TextbookResult result;
    while (!open.empty()) {
        const auto [entry_f, cx, cy] = open.top();
        open.pop();
        const std::size_t center = at(cx, cy);
        // Exact comparison of doubles is sound here, since the queued value is a copy of the one
        // stored in f.
        if (state[center] == CLOSED || entry_f != f[center])
            continue; // an entry left behind by a cheaper route
        state[center] = CLOSED;
        ++result.expanded;
        for (int i = -1; i <= 1; ++i) {
            for (int j = -1; j <= 1; ++j) {
                const int x = cx + i, y = cy + j;
                if ((i == 0 && j == 0) || x < 0 || x >= N || y < 0 || y >= M)
                    continue;
                const std::size_t next = at(x, y);
                if (blocked.blocked(x, y) || state[next] == CLOSED)
                    continue;
                const double step = i != 0 && j != 0 ? std::sqrt(2.0) : 1.0;
                if (state[next] == UNSEEN) {
                    state[next] = OPEN;
                    g[next] = g[center] + step;
                    const double dx = tx - x, dy = ty - y;
                    h[next] = std::sqrt(dx * dx + dy * dy) * weight;
                    f[next] = g[next] + h[next];
                    open.emplace(f[next], x, y);
                } else if (g[center] + step < g[next]) {
                    g[next] = g[center] + step;
                    f[next] = h[next] + g[next];
                    open.emplace(f[next], x, y);
                }
            }
        }
        // Tested after the neighbours are handled; the target is closed by then, so its G can no
        // longer change.
        if (cx == tx && cy == ty) {
            result.cost = g[center];
            break;
        }
    }
    return result;
}

} // namespace bench
