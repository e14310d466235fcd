#include "viewer_keys.hpp"

#include <utility>

namespace AStar {

bool ToggleKey::pressed(const sf::Event& event)
{
    switch (event.type) {
    case sf::Event::KeyPressed:
        if (event.key.code != key_ || down_)
            return false;
        down_ = true;
        return true;
    case sf::Event::KeyReleased:
        if (event.key.code == key_)
            down_ = false;
        return false;
    case sf::Event::LostFocus:
        // The release may go to another window.
        down_ = false;
        return false;
    default:
        return false;
    }
}

ViewerKeys::ViewerKeys(std::function<const sf::Font*()> font, grid::MissingFontNotice& notice,
                       std::ostream& errors)
    : font_(std::move(font)), notice_(notice), errors_(errors)
{
}

void ViewerKeys::feed(const sf::Event& event)
{
    if (event.type == sf::Event::KeyPressed) {
        const TimelineMove move = timeline_move(event.key.code);
        if (move != TimelineMove::none)
            move_ = move;
    }
    if (counters_key_.pressed(event))
        counters_ =
            grid::toggled_inspector(counters_, !counters_ && font_() != nullptr, notice_, errors_);
    if (difference_key_.pressed(event))
        difference_ = !difference_;
}

} // namespace AStar
