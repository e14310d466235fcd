#include "viewer/key_help.hpp"

#include "panel/text_panel.hpp"
#include "viewer/play.hpp"

#include "panel/panel_font.hpp"

#include <algorithm>
#include <iostream>

namespace pathmoor {

void add_view_key_lines(std::vector<std::string>& lines, const std::string& whole)
{
    lines.push_back("wheel: zoom in (up) or out around the pointer");
    lines.push_back("middle drag: move the picture");
    lines.push_back("Z: fit " + whole + " into the window / cells at their own size");
}

void KeyHelpSwitch::feed(const sf::Event& event)
{
    if (key_.switches(event))
        on_ = grid::toggled_panel(on_, !on_ && grid::panel_font() != nullptr,
                                  grid::missing_font_notice(), std::cerr);
}

std::vector<std::string> viewer_key_lines(const ViewerKeyState& state)
{
    const std::string rate = AStar::grouped_thousands(state.rate) + " expansions/s";
    std::vector<std::string> lines = {
        "Viewer keys (F1 hides this)",
        "Space, Right: one step forward (holding it repeats)",
        "Left: one step back",
        "Home / End: the first frame / the end of the search",
        std::string("P: play or pause (") + (state.playing ? "playing" : "paused") + ")",
        "+ / -: play twice / half as fast (" + rate + ")",
        "C: counters on / off",
    };
    if (state.compared)
        lines.push_back("D: difference view on / off");
    lines.push_back("I: cell inspector on / off");
    add_view_key_lines(lines, "the search area");
    lines.push_back("close button: end this search");
    if (!state.search.empty())
        lines.push_back("This search: " + state.search);
    return lines;
}

sf::Vector2i centred_panel_corner(sf::Vector2i panel, sf::Vector2u window)
{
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
