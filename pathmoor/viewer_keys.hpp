#pragma once

#include "panel/panel_font.hpp"
#include "timeline.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Window/Event.hpp>

#include <functional>
#include <ostream>

namespace AStar {

// A key that switches something on and off: once per press, however long it
// is held (the keyboard's repeated presses count only after a release).
class ToggleKey {
public:
    explicit ToggleKey(sf::Keyboard::Key key) : key_(key) {}

    // Whether this event switches: a first press of the key.
    bool pressed(const sf::Event& event);

private:
    sf::Keyboard::Key key_;
    bool down_ = false;
};

// The viewer's keys beyond the inspector's, fed by its window's events, one
// batch at a time: the move along the timeline that the batch asks for (the
// last such key of the batch decides, so several presses in one batch move
// one step), C for the counters panel and D for the difference view. Both
// panels start off; the counters need the panels' font, and without one the
// program says so once and they stay off.
class ViewerKeys {
public:
    ViewerKeys(std::function<const sf::Font*()> font, grid::MissingFontNotice& notice,
               std::ostream& errors);

    void start_batch() { move_ = TimelineMove::none; }
    void feed(const sf::Event& event);

    TimelineMove move() const { return move_; }
    bool counters() const { return counters_; }
    bool difference() const { return difference_; }

private:
    std::function<const sf::Font*()> font_;
    grid::MissingFontNotice& notice_;
    std::ostream& errors_;
    TimelineMove move_ = TimelineMove::none;
    ToggleKey counters_key_{sf::Keyboard::C};
    ToggleKey difference_key_{sf::Keyboard::D};
    bool counters_ = false;
    bool difference_ = false;
};

} // namespace AStar
