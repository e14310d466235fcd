#pragma once

// The viewer's keys: the timeline, play and its rate, and the panels.

#include "frame/key_toggle.hpp"
#include "panel/panel_font.hpp"
#include "viewer/timeline.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Window/Event.hpp>

#include <functional>
#include <ostream>

namespace AStar {

// The viewer's keys beyond the inspector's, fed by its window's events, one
// batch at a time: the move along the timeline that the batch asks for (the
// last such key of the batch decides, so several presses in one batch move
// one step), P to play or pause, + and - for the rate of play, C for the
// counters panel, D for the difference view and F1 for the panel of keys.
// The panels start off; the counters and the keys need the panels' font,
// and without one the program says so once and they stay off.
// How many doublings of the play's rate a key asks for: + (or its
// unshifted =) doubles and - halves, on the main row or the keypad.
int rate_step(sf::Keyboard::Key key);

class ViewerKeys {
public:
    ViewerKeys(std::function<const sf::Font*()> font, grid::MissingFontNotice& notice,
               std::ostream& errors);

    void start_batch();
    void feed(const sf::Event& event);

    TimelineMove move() const { return move_; }
    // Whether the batch switches play on or off: P pressed after the last
    // timeline key of the batch (a timeline key pauses the play).
    bool play_toggled() const { return play_toggled_; }
    // Doublings of the rate the batch asks for: one per + press, less one
    // per - press, the keyboard's repeats included.
    int rate_steps() const { return rate_steps_; }
    bool counters() const { return counters_; }
    bool difference() const { return difference_; }
    bool key_help() const { return key_help_; }

private:
    std::function<const sf::Font*()> font_;
    grid::MissingFontNotice& notice_;
    std::ostream& errors_;
    TimelineMove move_ = TimelineMove::none;
    bool play_toggled_ = false;
    int rate_steps_ = 0;
    grid::KeyToggle play_key_{sf::Keyboard::P};
    grid::KeyToggle counters_key_{sf::Keyboard::C};
    grid::KeyToggle difference_key_{sf::Keyboard::D};
    grid::KeyToggle key_help_key_{sf::Keyboard::F1};
    bool counters_ = false;
    bool difference_ = false;
    bool key_help_ = false;
};

} // namespace AStar
