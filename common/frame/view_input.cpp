/*
 * Translates one window's events into calls on its GridView. Drags and the Z key span several
 * events, so drag_from_ and fit_key_down_ carry their state from one feed() to the next, and
 * losing focus clears both.
 */
#include "view_input.hpp"

namespace grid {

bool ViewInput::feed(const sf::Event& event, GridView& view)
{
    // Comparing with a copy catches events that leave the view as it was, such as a wheel notch at
    // the zoom limit.
    const GridView before = view;
    switch (event.type) {
    case sf::Event::MouseWheelScrolled:
        if (event.mouseWheelScroll.wheel == sf::Mouse::VerticalWheel)
            view.zoom_at({event.mouseWheelScroll.x, event.mouseWheelScroll.y},
                         event.mouseWheelScroll.delta);
        break;
    case sf::Event::MouseButtonPressed:
        if (event.mouseButton.button == sf::Mouse::Middle)
            drag_from_ = sf::Vector2i(event.mouseButton.x, event.mouseButton.y);
        break;
    case sf::Event::MouseButtonReleased:
        if (event.mouseButton.button == sf::Mouse::Middle)
            drag_from_.reset();
        break;
    case sf::Event::MouseMoved:
        if (drag_from_) {
            const sf::Vector2i to(event.mouseMove.x, event.mouseMove.y);
            view.pan(to - *drag_from_);
            // The start moves along, so each event pans only by its own step: x going 10, 14, 15
            // pans by 4, then 1.
            drag_from_ = to;
        }
        break;
    case sf::Event::LostFocus:
        // The release may go to another window.
        drag_from_.reset();
        fit_key_down_ = false;
        break;
    case sf::Event::KeyPressed:
        if (event.key.code == sf::Keyboard::Z && !fit_key_down_) {
            fit_key_down_ = true;
            view.toggle_fit(fit_cells_());
            // A second Z comes back even when nothing changed on the way.
            return true;
        }
        break;
    case sf::Event::KeyReleased:
        if (event.key.code == sf::Keyboard::Z)
            fit_key_down_ = false;
        break;
    case sf::Event::Resized:
        view.resize({event.size.width, event.size.height});
        break;
    default:
        break;
    }
    return view != before;
}

} // namespace grid
