/*
 * Works out window sizes from cell counts and the screen, each side on its own. fit_window() grows
 * an existing size, while window_for_cells() picks a fresh one and shrinks the picture when either
 * side exceeds the screen.
 */
#include "window_fit.hpp"

#include "grid_view.hpp"

#include <algorithm>
#include <cmath>

namespace grid {

namespace {

// Only ever clears `fits`, so one flag can serve both sides in turn.
unsigned fit_side(long long needed, unsigned initial, unsigned screen, bool& fits)
{
    if (needed <= initial)
        return initial;
    if (needed > screen) {
        fits = false;
        return std::max(initial, screen);
    }
    return static_cast<unsigned>(needed);
}

} // namespace

WindowFit fit_window(long long needed_width, long long needed_height, unsigned initial_width,
                     unsigned initial_height, unsigned screen_width, unsigned screen_height)
{
    WindowFit fit;
    fit.width = fit_side(needed_width, initial_width, screen_width, fit.fits);
    fit.height = fit_side(needed_height, initial_height, screen_height, fit.fits);
    return fit;
}

sf::Vector2u window_for_cells(long long columns, long long rows, int block_size,
                              sf::Vector2u screen)
{
    // At least one pixel, so that zero cells still give a window with a size.
    const long long width = std::max(1LL, columns * block_size);
    const long long height = std::max(1LL, rows * block_size);
    if (width <= screen.x && height <= screen.y)
        return {static_cast<unsigned>(width), static_cast<unsigned>(height)};
    // The cells fitted into the screen with the fit's margin, and the
    // window no larger than that picture.
    const double zoom = fit_zoom({0, 0, columns, rows}, block_size, screen);
    const auto side = [zoom](long long pixels, unsigned screen_side) {
        // The tiny subtraction keeps floating-point noise from rounding up to an extra pixel. For
        // 2800 pixels at zoom 0.5 this gives 1400 + 24 = 1424, then capped at the screen's side.
        const auto needed =
            static_cast<long long>(std::ceil(static_cast<double>(pixels) * zoom - 1e-6)) +
            2LL * FIT_MARGIN;
        return static_cast<unsigned>(std::min<long long>(needed, screen_side));
    };
    return {side(width, screen.x), side(height, screen.y)};
}

} // namespace grid
