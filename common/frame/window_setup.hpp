#pragma once

#include <SFML/Graphics/RenderWindow.hpp>

#include <functional>
#include <string>

namespace grid {

// Creates a window the way every window of both programs is made: 32 bits
// per pixel, a 24-bit depth and 8-bit stencil buffer, no antialiasing, and
// vertical synchronisation on. The loops pace themselves (FramePacer), also
// where vsync is not available.
// The window opens centred on the desktop and takes the keyboard focus.
void open_window(sf::RenderWindow& window, unsigned width, unsigned height,
                 const std::string& title, sf::Uint32 style);

// Shows or hides a window; a window shown again takes the keyboard focus so
// that the user can go on typing without clicking it first. Showing returns
// at once, also when the window comes back under another one.
void set_shown(sf::RenderWindow& window, bool shown);

// Hides the window while `work` runs, then shows it again and drops what
// the windows that `work` opened and closed meanwhile left queued
// (drop_events_of_closed_windows). For a loop that hands the screen over to
// windows of their own, as the path editor does to its search viewers.
void run_hidden(sf::RenderWindow& window, const std::function<void()>& work);

// Tells when the window system has thrown away part of a window's picture:
// the window was uncovered, shown again, restored or grown, and no
// compositor kept its contents. The windowing library reports none of this,
// so the program watches the window's Expose events on its own display
// connection (own_display.hpp).
class ExposureWatch {
public:
    explicit ExposureWatch(const sf::Window& window);
    ~ExposureWatch();
    ExposureWatch(const ExposureWatch&) = delete;
    ExposureWatch& operator=(const ExposureWatch&) = delete;

    // Whether the window was exposed since the last call; takes every event
    // waiting on the program's own connection. Never waits.
    bool take_exposures();

private:
    unsigned long handle_; // the X window
};

// Drops what the windowing library's display connection still queues for
// windows other than `window`. The library takes from that shared queue
// only the events of the window it polls, so the last events of a window
// it has closed (unmapped, destroyed, focus lost, input sent just before)
// would stay queued, in memory, for the rest of the program's life. Call it
// once the other windows are closed, where `window` is the only one left;
// it makes the window's GL context current.
void drop_events_of_closed_windows(sf::Window& window);

} // namespace grid
