#pragma once

// The save key both editors share.

#include <SFML/Window/Event.hpp>

namespace grid {

// Ctrl+S, the key that saves the scenario in both editors.
inline bool is_save_key(const sf::Event::KeyEvent& key)
{
    return key.code == sf::Keyboard::S && key.control && !key.alt && !key.system;
}

} // namespace grid
