#pragma once

#include "frame/key_toggle.hpp"
#include "panel/panel_font.hpp"
#include "timeline.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Window/Event.hpp>

#include <functional>
#include <ostream>

namespace AStar {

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

    void start_batch();
    void feed(const sf::Event& event);

    TimelineMove move() const { return move_; }
    bool counters() const { return counters_; }
    bool difference() const { return difference_; }

private:
    std::function<const sf::Font*()> font_;
    grid::MissingFontNotice& notice_;
    std::ostream& errors_;
    TimelineMove move_ = TimelineMove::none;
    grid::KeyToggle counters_key_{sf::Keyboard::C};
    grid::KeyToggle difference_key_{sf::Keyboard::D};
    bool counters_ = false;
    bool difference_ = false;
};

} // namespace AStar
