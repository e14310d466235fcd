#pragma once

// Opening, showing and hiding the windows of both programs, all made alike.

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

} // namespace grid
