#include "window_grow.hpp"

#include "window_fit.hpp"
#include "window_system/window_system.hpp"

#include <algorithm>

namespace grid {

WindowFit grow_to_cells(sf::RenderWindow& window, long long columns, long long rows, int block_size,
                        const std::string& program, const std::string& what, std::ostream& err,
                        bool shown_fitted)
{
    const sf::Vector2u initial = window.getSize();
    // The work area less the window's frame, so that a window as tall as
    // it leaves its title bar and its last row on the screen.
    const WindowRoom room = window_room(window);
    const WindowFit fit = fit_window(columns * block_size, rows * block_size, initial.x, initial.y,
                                     room.width, room.height);
    if (!fit.fits && shown_fitted)
        err << program << ": " << what << " has " << columns << " x " << rows
            << " cells, more than the screen shows at their own size; it opens fitted (Z: own "
               "size)"
            << std::endl;
    else if (!fit.fits)
        err << program << ": " << what << " reaches " << columns << " x " << rows
            << " cells; the screen shows " << room.width / block_size << " x "
            << room.height / block_size << " (the rest is kept, out of view)" << std::endl;
    if (fit.width != initial.x || fit.height != initial.y)
        place_in_room(window, {fit.width, fit.height}, room);
    return fit;
}

void place_in_room(sf::RenderWindow& window, sf::Vector2u size, const WindowRoom& room)
{
    // A window resized before it has presented a frame keeps a drawing
    // buffer of its first size, so the first frame goes out before the
    // resize, as it would for a user.
    window.clear(sf::Color::Black);
    window.display();
    window.setSize(size);
    // Centred in the room again, so that the grown window stays on the
    // screen. A window manager places the frame's corner where the window
    // asks to be (the window's gravity is north-west).
    const auto centred = [](int start, unsigned room_side, unsigned side) {
        return start + std::max(0, (static_cast<int>(room_side) - static_cast<int>(side)) / 2);
    };
    window.setPosition(
        {centred(room.left, room.width, size.x), centred(room.top, room.height, size.y)});
}

} // namespace grid
