/*
 * Switches the key panel on and off, wraps its lines to the target's width, lays them out and
 * draws them centred.
 */
#include "viewer/key_help.hpp"

#include "panel/text_panel.hpp"

#include "panel/panel_font.hpp"

#include <algorithm>
#include <iostream>

namespace pathmoor {

void KeyHelpSwitch::feed(const sf::Event& event)
{
    // The font is looked up only while the panel is off, so switching it off needs none.
    if (key_.switches(event))
        on_ = grid::toggled_panel(on_, !on_ && grid::panel_font() != nullptr,
                                  grid::missing_font_notice(), std::cerr);
}

sf::Vector2i centred_panel_corner(sf::Vector2i panel, sf::Vector2u window)
{
    // The cast comes before the subtraction because unsigned widths would wrap: a 500-pixel panel
    // in a 400-pixel window gives -50, which becomes 0.
    return {std::max((static_cast<int>(window.x) - panel.x) / 2, 0),
            std::max((static_cast<int>(window.y) - panel.y) / 2, 0)};
}

void draw_key_panel(sf::RenderTarget& target, const std::vector<std::string>& lines)
{
    const sf::Font* font = grid::panel_font();
    if (font == nullptr)
        return;
    // Lines wider than the window break onto the next, so that a small
    // window still shows every key whole.
    const std::vector<std::string> wrapped =
        grid::wrap_panel_lines(*font, lines, target.getSize().x);
    grid::PanelLayout panel = grid::lay_out_panel(*font, wrapped, target.getSize());
    grid::draw_panel(target, panel, centred_panel_corner(panel.size, target.getSize()));
}

} // namespace pathmoor
