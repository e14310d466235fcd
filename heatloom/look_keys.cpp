/*
 * Tracks whether V and F are held, so that the repeated press events of a held key change the look
 * only once.
 */
#include "look_keys.hpp"

namespace heatloom {

void LookKeys::feed(const sf::Event& event)
{
    switch (event.type) {
    case sf::Event::KeyPressed:
        if (event.key.code == sf::Keyboard::V && !v_down_)
            look_.view = next_view(look_.view);
        if (event.key.code == sf::Keyboard::F && !f_down_)
            look_.front_line = !look_.front_line;
        // Set after the tests above, so the first press acts and its repeats find the flag already
        // true.
        v_down_ = v_down_ || event.key.code == sf::Keyboard::V;
        f_down_ = f_down_ || event.key.code == sf::Keyboard::F;
        break;
    case sf::Event::KeyReleased:
        if (event.key.code == sf::Keyboard::V)
            v_down_ = false;
        if (event.key.code == sf::Keyboard::F)
            f_down_ = false;
        break;
    case sf::Event::LostFocus:
        // The release may go to another window.
        v_down_ = f_down_ = false;
        break;
    default:
        break;
    }
}

} // namespace heatloom
