#pragma once

// The viewer's keys: the timeline, play and its rate, and the panels.

#include "frame/key_toggle.hpp"
#include "panel/panel_font.hpp"
#include "viewer/timeline.hpp"
#include "viewer/viewer_key_table.hpp"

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
// The keys are those of the viewer's key table.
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
    // The key the table binds to a switch, for its latch.
    static sf::Keyboard::Key toggle_key(pathmoor::ViewerAction action)
    {
        return grid::key_for(pathmoor::viewer_key_table(), action);
    }
    void take_press(pathmoor::ViewerAction action);

    std::function<const sf::Font*()> font_;
    grid::MissingFontNotice& notice_;
    std::ostream& errors_;
    TimelineMove move_ = TimelineMove::None;
    bool play_toggled_ = false;
    int rate_steps_ = 0;
    grid::KeyToggle play_key_{toggle_key(pathmoor::ViewerAction::Play)};
    grid::KeyToggle counters_key_{toggle_key(pathmoor::ViewerAction::Counters)};
    grid::KeyToggle difference_key_{toggle_key(pathmoor::ViewerAction::Difference)};
    grid::KeyToggle key_help_key_{toggle_key(pathmoor::ViewerAction::KeyHelp)};
    bool counters_ = false;
    bool difference_ = false;
    bool key_help_ = false;
};

} // namespace AStar
