#include "window_input.hpp"

namespace grid {

namespace {

bool valid_key(sf::Keyboard::Key key)
{
    return key >= 0 && key < sf::Keyboard::KeyCount;
}

bool valid_button(sf::Mouse::Button button)
{
    return button >= 0 && button < sf::Mouse::ButtonCount;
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
    case sf::Event::MouseButtonPressed:
        if (valid_button(event.mouseButton.button))
            buttons_[event.mouseButton.button] = true;
        mouse_x_ = event.mouseButton.x;
        mouse_y_ = event.mouseButton.y;
        break;
    case sf::Event::MouseButtonReleased:
        if (valid_button(event.mouseButton.button))
            buttons_[event.mouseButton.button] = false;
        mouse_x_ = event.mouseButton.x;
        mouse_y_ = event.mouseButton.y;
        break;
    case sf::Event::MouseMoved:
        mouse_x_ = event.mouseMove.x;
        mouse_y_ = event.mouseMove.y;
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

bool WindowInput::was_key_down(sf::Keyboard::Key key)
{
    if (!valid_key(key))
        return false;
    const bool pressed = pressed_since_look_[key];
    pressed_since_look_[key] = false;
    return keys_[key] || pressed;
}

bool WindowInput::is_button_down(sf::Mouse::Button button) const
{
    return valid_button(button) && buttons_[button];
}

void WindowInput::release_all()
{
    keys_.fill(false);
    buttons_.fill(false);
}

} // namespace grid
