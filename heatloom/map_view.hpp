#pragma once

#include "influence_map.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

namespace heatloom {

// Radius of an object's disc, in screen pixels.
const float OBJECT_RADIUS = 8.802817f;

// Paints the map into a target whose view is the creation rectangle
// (0, 0, INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT) stretched over its current
// size: every non-zero cell as a 25 x 25 pixel square, blue or red with a
// logarithmic brightness relative to the extreme of its sign, column by
// column; then every object as a disc in its kind's colour, centred in its
// cell. Cells stay 25 pixels and discs round whatever the target's size.
// Draws nothing into a target with a zero-sized side.
void draw_influence_map(sf::RenderTarget& target, const InfluenceMap& map);

// The grid overlay: 1-pixel white lines on the cell boundaries.
void draw_grid(sf::RenderTarget& target);

} // namespace heatloom
