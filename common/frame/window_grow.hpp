#pragma once

// Grows a newly opened editor window to show the cells of what it opened.

#include "window_fit.hpp"
#include "window_system/window_system.hpp"

#include <SFML/Graphics/RenderWindow.hpp>

#include <ostream>
#include <string>

namespace grid {

// Grows a newly opened editor window, as a user would resize it, to show
// `columns` x `rows` cells from cell (0, 0), up to the screen's size. When
// they do not fit, one line on `err` says so, naming what was read
// (`what`: "the map"); with `shown_fitted`, the line says that the
// program shows them fitted into the window instead. The window's creation
// size stays its drawing area; the resize reaches the program as a Resized
// event. Returns the window's new size and whether the cells fit.
WindowFit grow_to_cells(sf::RenderWindow& window, long long columns, long long rows, int block_size,
                        const std::string& program, const std::string& what, std::ostream& err,
                        bool shown_fitted = false);

// Gives a newly opened window `size` and centres it in `room` (see
// window_room), its first frame presented before.
void place_in_room(sf::RenderWindow& window, sf::Vector2u size, const WindowRoom& room);

} // namespace grid
