/*
 * Draws the editor's text overlays over a frame: the cell inspector's panel at the pointer, the
 * key panel in a corner, and a short label. Each needs a font and draws nothing without one. Text
 * is measured, placed and drawn by the grid helpers; the code here picks the cell, the wording and
 * the order of steps.
 */
#include "editor/inspector_view.hpp"

#include "field/inspector.hpp"
#include "frame/grid_frame.hpp"
#include "frame/grid_view.hpp"
#include "panel/text_panel.hpp"

namespace heatloom {

void draw_inspector_panel(sf::RenderTarget& target, const InfluenceMap& map, const Kinds& kinds,
                          const std::optional<sf::Vector2i>& pointer, const sf::Font* font,
                          MapView view, const grid::GridView* grid_view, const Spread* spread)
{
    // Must come first: the pointer and the font are dereferenced below.
    if (!pointer || font == nullptr)
        return;
    // The cell a click at the pointer would reach.
    const sf::Vector2i cell = grid_view != nullptr
                                  ? grid_view->cell_at(*pointer)
                                  : sf::Vector2i(grid::pixel_to_cell(pointer->x, BLOCK_SIZE),
                                                 grid::pixel_to_cell(pointer->y, BLOCK_SIZE));
    // The text follows the cell, but the panel's place follows the pointer itself, in window
    // pixels.
    grid::draw_text_panel(target, *font, describe_cell(map, kinds, cell.x, cell.y, view, spread),
                          *pointer);
}

void draw_view_label(sf::RenderTarget& target, MapView view, const sf::Font* font)
{
    // A null font may be passed on, as draw_corner_text checks it.
    draw_corner_text(target, view_label(view), font);
}

void draw_key_panel(sf::RenderTarget& target, const std::vector<std::string>& lines,
                    const std::optional<sf::Vector2i>& pointer, const sf::Font* font)
{
    if (lines.empty() || font == nullptr)
        return;
    // Lines wider than the window break onto the next, so that a small
    // window still shows every key whole.
    const std::vector<std::string> wrapped =
        grid::wrap_panel_lines(*font, lines, target.getSize().x);
    grid::PanelLayout panel = grid::lay_out_panel(*font, wrapped, target.getSize());
    // The corner depends on the panel's size, known only once the wrapped lines are laid out.
    grid::draw_panel(target, panel, grid::place_in_corner(pointer, panel.size, target.getSize()));
}

void draw_corner_text(sf::RenderTarget& target, const std::string& label, const sf::Font* font)
{
    if (label.empty() || font == nullptr)
        return;
    grid::draw_corner_label(target, *font, label);
}

} // namespace heatloom
