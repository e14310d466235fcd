/*
 * Keeps the last timeline move of a batch and two panel flags; start_batch resets the move but not
 * the flags, so a panel stays on across batches.
 */
#include "viewer_keys.hpp"

#include <utility>

namespace AStar {

ViewerKeys::ViewerKeys(std::function<const sf::Font*()> font, grid::MissingFontNotice& notice,
                       std::ostream& errors)
    : font_(std::move(font)), notice_(notice), errors_(errors)
{
}

void ViewerKeys::start_batch()
{
    move_ = TimelineMove::none;
    counters_key_.start_batch();
    difference_key_.start_batch();
}

void ViewerKeys::feed(const sf::Event& event)
{
    if (event.type == sf::Event::KeyPressed) {
        const TimelineMove move = timeline_move(event.key.code);
        if (move != TimelineMove::none)
            move_ = move;
    }
    // With the panel on, the && stops before font_() is called, so switching off asks for no font.
    if (counters_key_.switches(event))
        counters_ =
            grid::toggled_inspector(counters_, !counters_ && font_() != nullptr, notice_, errors_);
    if (difference_key_.switches(event))
        difference_ = !difference_;
}

} // namespace AStar
