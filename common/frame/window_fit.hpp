#pragma once

// The size an editor window opens at to show a scenario read from a file:
// grown (never shrunk) from its start-up size to hold the scenario's cells,
// as if the user had resized it, but never beyond the screen.

#include <SFML/System/Vector2.hpp>

namespace grid {

struct WindowFit {
    unsigned width = 0;
    unsigned height = 0;
    bool fits = true; // false: part of the scenario lies beyond the screen
};

// `needed_width` and `needed_height` in pixels (may exceed any screen).
WindowFit fit_window(long long needed_width, long long needed_height, unsigned initial_width,
                     unsigned initial_height, unsigned screen_width, unsigned screen_height);

// The size of a window that shows `columns` x `rows` cells of `block_size`
// pixels at their own size, or, on a side where the screen is smaller, the
// screen's size on that side (the cells are then shown fitted).
sf::Vector2u window_for_cells(long long columns, long long rows, int block_size,
                              sf::Vector2u screen);

} // namespace grid
