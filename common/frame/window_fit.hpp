#pragma once

// The size an editor window opens at to show a scenario read from a file:
// grown (never shrunk) from its start-up size to hold the scenario's cells,
// as if the user had resized it, but never beyond the screen.

namespace grid {

struct WindowFit {
    unsigned width = 0;
    unsigned height = 0;
    bool fits = true; // false: part of the scenario lies beyond the screen
};

// `needed_width` and `needed_height` in pixels (may exceed any screen).
WindowFit fit_window(long long needed_width, long long needed_height, unsigned initial_width,
                     unsigned initial_height, unsigned screen_width, unsigned screen_height);

} // namespace grid
