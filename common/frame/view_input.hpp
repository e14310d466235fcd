#pragma once

// Zoom, pan and fit of one window, driven by its wheel, middle button and Z.

#include "grid_view.hpp"

#include <SFML/Window/Event.hpp>

#include <functional>
#include <optional>

namespace grid {

// What the key panels say of the wheel and the middle button, alike in
// every window that zooms and pans.
inline constexpr const char* WHEEL_KEY_LINE = "wheel: zoom in (up) or out around the pointer";
inline constexpr const char* MIDDLE_DRAG_KEY_LINE = "middle drag: move the picture";

// Zoom, pan and fit of one window, fed by that window's own events: the
// vertical wheel zooms around the pointer (up: in), a drag with the middle
// button moves the picture with the pointer, Z switches between the cells
// fitted into the window and the default view (once per press, however
// long it is held), and a resize keeps zoom and top-left.
class ViewInput {
public:
    // `fit_cells` says, when Z asks for it, which cells the fitted view
    // shows.
    explicit ViewInput(std::function<CellRect()> fit_cells) : fit_cells_(std::move(fit_cells)) {}

    // Applies the event to the view; true if the view changed.
    bool feed(const sf::Event& event, GridView& view);

    bool dragging() const { return drag_from_.has_value(); }

private:
    std::function<CellRect()> fit_cells_;
    std::optional<sf::Vector2i> drag_from_;
    bool fit_key_down_ = false;
};

} // namespace grid
