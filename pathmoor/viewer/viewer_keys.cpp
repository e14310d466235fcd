/*
 * Gathers what one batch of window events asks for. start_batch comes before a batch's events;
 * feed then builds up the move, the play toggle and the rate steps, which last for that batch,
 * while the panel flags carry over to later ones.
 */
#include "viewer/viewer_keys.hpp"

#include <utility>

namespace AStar {

ViewerKeys::ViewerKeys(std::function<const sf::Font*()> font, grid::MissingFontNotice& notice,
                       std::ostream& errors)
    : font_(std::move(font)), notice_(notice), errors_(errors)
{
}

int rate_step(sf::Keyboard::Key key)
{
    switch (key) {
    case sf::Keyboard::Add:
    case sf::Keyboard::Equal:
        return 1;
    case sf::Keyboard::Subtract:
    case sf::Keyboard::Hyphen:
        return -1;
    default:
        return 0;
    }
}

void ViewerKeys::start_batch()
{
    move_ = TimelineMove::none;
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
        const TimelineMove move = timeline_move(event.key.code);
        if (move != TimelineMove::none) {
            move_ = move;
            // A timeline key drops a P pressed earlier in the batch: P then a move leaves false, a
            // move then P leaves true.
            play_toggled_ = false;
        }
        rate_steps_ += rate_step(event.key.code);
    }
    if (play_key_.switches(event))
        play_toggled_ = !play_toggled_;
    // The font is asked for only when the panel goes from off to on.
    if (counters_key_.switches(event))
        counters_ =
            grid::toggled_panel(counters_, !counters_ && font_() != nullptr, notice_, errors_);
    if (difference_key_.switches(event))
        difference_ = !difference_;
    if (key_help_key_.switches(event))
        key_help_ =
            grid::toggled_panel(key_help_, !key_help_ && font_() != nullptr, notice_, errors_);
}

} // namespace AStar
