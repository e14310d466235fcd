#pragma once

// The keys held down in one window, as that window's own events report them.

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <array>

namespace grid {

// Real-time keyboard state of one window, fed only by that window's own
// events. Polling the global keyboard instead would let a key pressed in
// another program (Escape, say) act on ours.
class WindowInput {
public:
    // Call for every event taken from the window, before handling it.
    void feed(const sf::Event& event);

    bool is_key_down(sf::Keyboard::Key key) const;
    // Whether `key` is down now or was pressed since the last call for that
    // key; takes the press, so the next call sees only later ones. A tap pressed and released
    // between two looks still counts once; a key held across looks is down at each.
    bool take_key_down(sf::Keyboard::Key key);

    // Forget every key held: a release that happens while the window has no
    // focus never reaches it. Presses already seen still count.
    void release_all();

private:
    std::array<bool, sf::Keyboard::KeyCount> keys_{};
    std::array<bool, sf::Keyboard::KeyCount> pressed_since_look_{};
};

} // namespace grid
