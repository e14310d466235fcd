#pragma once

// Q, < and >: the editor asks the map for the safest cell near the cell
// under the pointer, and says how far it may walk.

#include "editor/field_keys.hpp"
#include "field/safest.hpp"
#include "frame/key_toggle.hpp"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <algorithm>
#include <optional>
#include <string>

namespace heatloom {

// What the editor asks: the cell the walk starts from while a question is
// on, and how many steps it may take.
struct SafestAsk {
    std::optional<sf::Vector2i> origin;
    int radius = 5;

    bool operator==(const SafestAsk& other) const
    {
        return origin == other.origin && radius == other.radius;
    }
    bool operator!=(const SafestAsk& other) const { return !(*this == other); }
};

// The keys of the question: the editor window's events go through the key
// of FieldAction::Safest, once per press, which asks from the cell under the
// pointer (nothing without a pointer in the window) or puts the question
// away; the dispatch shortens and lengthens the walk by a step (< and >,
// the comma and period keys), from 1 to 64, held keys repeating.
class SafestKeys {
public:
    static constexpr int LEAST_RADIUS = 1;
    static constexpr int MOST_RADIUS = 64;

    // Call before the events of each pass of the editor loop.
    void start_batch() { ask_key_.start_batch(); }
    void feed(const sf::Event& event, const std::optional<sf::Vector2i>& pointer_cell);
    void shorter() { ask_.radius = std::max(ask_.radius - 1, LEAST_RADIUS); }
    void longer() { ask_.radius = std::min(ask_.radius + 1, MOST_RADIUS); }
    const SafestAsk& ask() const { return ask_; }

private:
    SafestAsk ask_;
    grid::KeyToggle ask_key_{grid::key_for(field_key_table(), FieldAction::Safest)};
};

// The answer the editor shows for a question: where the walk started, the
// cell it found (nothing from a wall or beyond the field) and the bottom
// line that says it.
struct SafestMark {
    sf::Vector2i origin;
    std::optional<SafestCell> safest;
    std::string text;
};

// The mark of the map's answer to `ask`; nothing while no question is on.
// `walk` is scratch.
std::optional<SafestMark> safest_mark(const InfluenceMap& map, const SafestAsk& ask,
                                      FieldWalk& walk);

} // namespace heatloom
