#include "editor/safest_keys.hpp"

#include <algorithm>

namespace heatloom {

void SafestKeys::feed(const sf::Event& event, const std::optional<sf::Vector2i>& pointer_cell)
{
    if (ask_key_.switches(event)) {
        if (ask_.origin)
            ask_.origin.reset();
        else
            ask_.origin = pointer_cell;
        return;
    }
    if (event.type != sf::Event::KeyPressed)
        return;
    if (event.key.code == sf::Keyboard::Comma)
        ask_.radius = std::max(ask_.radius - 1, LEAST_RADIUS);
    else if (event.key.code == sf::Keyboard::Period)
        ask_.radius = std::min(ask_.radius + 1, MOST_RADIUS);
}

std::optional<SafestMark> safest_mark(const InfluenceMap& map, const SafestAsk& ask,
                                      FieldWalk& walk)
{
    if (!ask.origin)
        return std::nullopt;
    const sf::Vector2i origin = *ask.origin;
    SafestMark mark{origin, safest_cell(map, origin.x, origin.y, ask.radius, Side::Allies, walk),
                    ""};
    mark.text = mark.safest
                    ? safest_text(*mark.safest) + " (within " + std::to_string(ask.radius) + ")"
                    : "safest: " + no_safest_text(map, origin.x, origin.y);
    return mark;
}

} // namespace heatloom
