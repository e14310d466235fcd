#include "window_fit.hpp"

#include <algorithm>

namespace grid {

namespace {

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

} // namespace grid
