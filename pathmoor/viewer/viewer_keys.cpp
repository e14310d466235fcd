/*
 * Turns a batch of window events into requests and panel switches. Call start_batch, feed each
 * event, then read the results: the move, play toggle and rate steps last for one batch, while the
 * panel switches carry over to the next.
 */
#include "viewer/viewer_keys.hpp"

#include <utility>

namespace AStar {

ViewerKeys::ViewerKeys(std::function<const sf::Font*()> font, grid::MissingFontNotice& notice,
                       std::ostream& errors)
    : font_(std::move(font)), notice_(notice), errors_(errors)
{
}

void ViewerKeys::start_batch()
{
    move_ = TimelineMove::None;
    play_toggled_ = false;
    rate_steps_ = 0;
    play_key_.start_batch();
    counters_key_.start_batch();
    difference_key_.start_batch();
    key_help_key_.start_batch();
}

void ViewerKeys::feed(const sf::Event& event)
{
    if (event.type == sf::Event::KeyPressed) {
        if (const auto action = grid::key_action(pathmoor::viewer_key_table(), event.key))
            take_press(*action);
    }
    if (play_key_.switches(event))
        play_toggled_ = !play_toggled_;
    // The font is asked for only when the panel is about to open; closing it needs none.
    if (counters_key_.switches(event))
        counters_ =
            grid::toggled_panel(counters_, !counters_ && font_() != nullptr, notice_, errors_);
    if (difference_key_.switches(event))
        difference_ = !difference_;
    if (key_help_key_.switches(event))
        key_help_ =
            grid::toggled_panel(key_help_, !key_help_ && font_() != nullptr, notice_, errors_);
}

// The last timeline key of a batch decides its move; each + and - counts.
// The switches (P, C, D, F1) go through their latches.
void ViewerKeys::take_press(pathmoor::ViewerAction action)
{
    const TimelineMove move = pathmoor::timeline_move(action);
    if (move != TimelineMove::None) {
        move_ = move;
        // A timeline key cancels an earlier P: P then Right leaves only the move, Right then P
        // leaves both.
        play_toggled_ = false;
    }
    if (action == pathmoor::ViewerAction::Faster)
        ++rate_steps_;
    else if (action == pathmoor::ViewerAction::Slower)
        --rate_steps_;
}

} // namespace AStar
