#pragma once

#include <SFML/Graphics/RenderWindow.hpp>

#include <string>

namespace grid {

// Creates a window the way every window of both programs is made: 32 bits
// per pixel, a 24-bit depth and 8-bit stencil buffer, no antialiasing, and
// vertical synchronisation on. Where vsync is not available the frame rate is
// also capped at 60 so that a loop paced by presenting never spins a core.
// The window opens centred on the desktop and takes the keyboard focus.
void open_window(sf::RenderWindow& window, unsigned width, unsigned height,
                 const std::string& title, sf::Uint32 style);

// Shows or hides a window; a window shown again takes the keyboard focus so
// that the user can go on typing without clicking it first.
void set_shown(sf::RenderWindow& window, bool shown);

// Raises the window and gives it the keyboard focus.
void take_focus(sf::Window& window);

} // namespace grid
