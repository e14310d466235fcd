/*
 * Keeps the question between key presses and answers it on demand: the stored origin is both the
 * walk's start and the sign that a question is on.
 */
#include "editor/safest_keys.hpp"

namespace heatloom {

void SafestKeys::feed(const sf::Event& event, const std::optional<sf::Vector2i>& pointer_cell)
{
    if (!ask_key_.switches(event))
        return;
    // A second press clears the question wherever the pointer is; without a pointer cell, origin
    // stays empty.
    if (ask_.origin)
        ask_.origin.reset();
    else
        ask_.origin = pointer_cell;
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
