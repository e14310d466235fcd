/*
 * Follows one window's events to keep two independent states: whether the inspector is on, and
 * where the pointer is. The panel's pointer and font are handed out only while it is on.
 */
#include "inspector_input.hpp"

#include <utility>

namespace grid {

// The notice and the error stream are held by reference and must outlive this object.
InspectorInput::InspectorInput(std::function<const sf::Font*()> font, MissingFontNotice& notice,
                               std::ostream& errors, sf::Keyboard::Key key)
    : font_(std::move(font)), notice_(notice), errors_(errors), key_(key)
{
}

void InspectorInput::feed(const sf::Event& event)
{
    // The font is asked for only when switching on; switching off never needs it.
    if (key_.switches(event))
        on_ = toggled_panel(on_, !on_ && font_() != nullptr, notice_, errors_);
    switch (event.type) {
    case sf::Event::MouseMoved:
        pointer_ = sf::Vector2i(event.mouseMove.x, event.mouseMove.y);
        break;
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
        pointer_ = sf::Vector2i(event.mouseButton.x, event.mouseButton.y);
        break;
    case sf::Event::MouseLeft:
        pointer_.reset();
        break;
    default:
        break;
    }
}

std::optional<sf::Vector2i> InspectorInput::panel_pointer() const
{
    // The pointer is tracked even while off, so the panel has its place as soon as it is switched
    // on.
    if (!on_)
        return std::nullopt;
    return pointer_;
}

const sf::Font* InspectorInput::font() const
{
    return on_ ? font_() : nullptr;
}

} // namespace grid
