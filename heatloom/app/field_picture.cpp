/*
 * Draws one view of a map into an off-screen target and saves the result as a picture, returning
 * false at the first step that fails.
 */
#include "app/field_picture.hpp"

#include "editor/inspector_view.hpp"
#include "editor/map_view.hpp"
#include "frame/frame_picture.hpp"
#include "frame/grid_view.hpp"
#include "panel/panel_font.hpp"

namespace heatloom {

bool write_field_picture(const InfluenceMap& map, MapView view, const std::string& path,
                         std::ostream& err)
{
    // Asked before the size is worked out, so a refusal costs no drawing.
    if (!grid::can_draw_pictures("heatloom", path, err))
        return false;
    // With the 25-pixel cells the help text names, a 17x13 field gives a frame of 425 x 325
    // pixels.
    const sf::Vector2u size(static_cast<unsigned>(map.width * BLOCK_SIZE),
                            static_cast<unsigned>(map.height * BLOCK_SIZE));
    const grid::GridView grid_view(BLOCK_SIZE, size);
    MapLook look;
    look.view = view;
    const auto picture = grid::draw_off_screen(size, [&](sf::RenderTarget& target) {
        target.clear(sf::Color::Black);
        draw_viewed_map(target, map, grid_view, sf::Color::Black, look);
        draw_view_label(target, view, grid::panel_font());
    });
    if (!picture) {
        err << "heatloom: " << path << ": not drawn: no off-screen frame of " << size.x << " x "
            << size.y << " pixels" << std::endl;
        return false;
    }
    return grid::save_picture("heatloom", *picture, path, err);
}

} // namespace heatloom
