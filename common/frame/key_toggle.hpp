#pragma once

// A key that switches something on and off once per press.

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

namespace grid {

// A key that switches something on and off: each press switches once,
// however long the key is held.
//
// The windowing library reports the repeats of a held key as presses with
// no release between them, and it reads a release followed by the next
// press of that key less than 2 ms later as such a repeat too (two quick
// taps sent together lose the release between them). A held key's first
// repeat comes only after the keyboard's repeat delay, a frame or more after
// its press, so presses taken in one batch of events all count, and a press
// of a key held since an earlier batch is a repeat.
class KeyToggle {
public:
    explicit KeyToggle(sf::Keyboard::Key key) : key_(key) {}

    // Call before the events of each batch (each pass of the window's loop).
    void start_batch() { held_before_batch_ = down_; }

    // Whether this event switches: a press of the key that is not a repeat.
    bool switches(const sf::Event& event);

private:
    sf::Keyboard::Key key_;
    bool down_ = false;
    bool held_before_batch_ = false;
};

inline bool KeyToggle::switches(const sf::Event& event)
{
    switch (event.type) {
    case sf::Event::KeyPressed:
        if (event.key.code != key_ || held_before_batch_)
            return false;
        down_ = true;
        return true;
    case sf::Event::KeyReleased:
        if (event.key.code == key_)
            down_ = held_before_batch_ = false;
        return false;
    case sf::Event::LostFocus:
        // The release may go to another window.
        down_ = held_before_batch_ = false;
        return false;
    default:
        return false;
    }
}

} // namespace grid
