#pragma once

// Key events as the windowing library delivers them, for feeding input
// handlers without a window.

#include <SFML/Window/Event.hpp>

namespace test_events {

inline sf::Event key(sf::Event::EventType type, sf::Keyboard::Key code)
{
    sf::Event event{};
    event.type = type;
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

} // namespace test_events
