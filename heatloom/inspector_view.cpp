/*
 * Shows the inspector's text for the cell under the pointer: the pixel position becomes a cell,
 * describe_cell supplies the lines and the grid library draws them.
 */
#include "inspector_view.hpp"

#include "grid_frame.hpp"
#include "inspector.hpp"
#include "text_panel.hpp"

namespace heatloom {

void draw_inspector_panel(sf::RenderTarget& target, const InfluenceMap& map,
                          const Presets& presets, const std::optional<sf::Vector2i>& pointer,
                          const sf::Font* font)
{
    // Without a pointer position or a font, nothing is drawn.
    if (!pointer || font == nullptr)
        return;
    // The cell a click at the pointer would reach.
    const int x = grid::pixel_to_cell(pointer->x, BLOCK_SIZE);
    const int y = grid::pixel_to_cell(pointer->y, BLOCK_SIZE);
    grid::draw_text_panel(target, *font, describe_cell(map, presets, x, y), *pointer);
}

} // namespace heatloom
