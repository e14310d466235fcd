#pragma once

// Window events as the windowing library delivers them, for feeding input
// handlers without a window. Every field an event does not set is zero.

#include <SFML/Window/Event.hpp>

namespace test_events {

// An event that carries nothing beyond its type: focus lost, the pointer
// leaving, the close button.
inline sf::Event of_type(sf::Event::EventType type)
{
    sf::Event event{};
    event.type = type;
    return event;
}

inline sf::Event lost_focus()
{
    return of_type(sf::Event::LostFocus);
}

inline sf::Event key(sf::Event::EventType type, sf::Keyboard::Key code)
{
    sf::Event event = of_type(type);
    event.key.code = code;
    return event;
}

inline sf::Event press(sf::Keyboard::Key code)
{
    return key(sf::Event::KeyPressed, code);
}

inline sf::Event release(sf::Keyboard::Key code)
{
    return key(sf::Event::KeyReleased, code);
}

// A press with Ctrl held: Ctrl+S.
inline sf::Event control_press(sf::Keyboard::Key code)
{
    sf::Event event = press(code);
    event.key.control = true;
    return event;
}

inline sf::Event moved(int x, int y)
{
    sf::Event event = of_type(sf::Event::MouseMoved);
    event.mouseMove = {x, y};
    return event;
}

// A button pressed or released at a window pixel.
inline sf::Event button(sf::Event::EventType type, sf::Mouse::Button which, int x, int y)
{
    sf::Event event = of_type(type);
    event.mouseButton = {which, x, y};
    return event;
}

inline sf::Event button_press(sf::Mouse::Button which, int x, int y)
{
    return button(sf::Event::MouseButtonPressed, which, x, y);
}

// The vertical wheel turned by `delta` notches with the pointer at a pixel.
inline sf::Event wheel(int x, int y, float delta)
{
    sf::Event event = of_type(sf::Event::MouseWheelScrolled);
    event.mouseWheelScroll = {sf::Mouse::VerticalWheel, delta, x, y};
    return event;
}

} // namespace test_events
