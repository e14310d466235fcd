/*
 * Turns key events into two flags per key: one follows the key's current state, the other latches
 * a press until take_key_down reads it.
 */
#include "window_input.hpp"

namespace grid {

namespace {

bool valid_key(sf::Keyboard::Key key)
{
    // SFML gives a key it cannot name the code -1, which would index before the start of the
    // arrays.
    return key >= 0 && key < sf::Keyboard::KeyCount;
}

} // namespace

void WindowInput::feed(const sf::Event& event)
{
    switch (event.type) {
    case sf::Event::KeyPressed:
        if (valid_key(event.key.code)) {
            keys_[event.key.code] = true;
            pressed_since_look_[event.key.code] = true;
        }
        break;
    case sf::Event::KeyReleased:
        if (valid_key(event.key.code))
            keys_[event.key.code] = false;
        break;
    case sf::Event::LostFocus:
        release_all();
        break;
    default:
        break;
    }
}

bool WindowInput::is_key_down(sf::Keyboard::Key key) const
{
    return valid_key(key) && keys_[key];
}

bool WindowInput::take_key_down(sf::Keyboard::Key key)
{
    if (!valid_key(key))
        return false;
    const bool pressed = pressed_since_look_[key];
    // Cleared even while the key is held; keys_ then keeps the answer true until the release.
    pressed_since_look_[key] = false;
    return keys_[key] || pressed;
}

void WindowInput::release_all()
{
    keys_.fill(false);
}

} // namespace grid
