/*
 * Draws whole frames of the heat map, the search viewer and the map editor one shape at a time, as
 * the reference that the batch tests compare pixel by pixel with the programs' own drawing. Each
 * frame clears the target and then paints its layers in a fixed order, since later shapes cover
 * earlier ones. The heat map and the editor scale positions from window pixels to drawing units;
 * the viewer draws unscaled. Sprites passed in are moved from cell to cell and keep their last
 * position.
 */
#include "shape_frames.hpp"

#include "editor/map_view.hpp"
#include "field/levels.hpp"
#include "viewer/markers.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>

#include <algorithm>

namespace shape_frames {

namespace {

// The origin is the point of the shape that setPosition places, so an origin of half the thickness
// centres a line on its cell edge: 2 thick at y = 40, it covers 39 to 41.
sf::RectangleShape line_shape(sf::Vector2f size, sf::Vector2f origin)
{
    sf::RectangleShape line(size);
    line.setOrigin(origin);
    line.setFillColor(sf::Color::White);
    line.setOutlineThickness(0.f);
    return line;
}

} // namespace

void draw_grid(sf::RenderTarget& target, const grid::GridSpec& layout, sf::Vector2u window_size)
{
    // An empty window has nothing to show, and leaving here keeps zero sizes out of the scale
    // factors.
    if (window_size.x == 0 || window_size.y == 0)
        return;
    const int window_width = static_cast<int>(window_size.x);
    const int window_height = static_cast<int>(window_size.y);
    const grid::ScaleFactors adj =
        grid::scale_factors(layout.init_width, layout.init_height, window_size.x, window_size.y);
    const int line_width = static_cast<int>(window_width * adj.window_width_adj);
    const int line_height = static_cast<int>(window_height * adj.window_height_adj);
    // The extra line is the one at position 0. With blocks of 20, a window 437 wide gets 437 / 20
    // + 1 = 22 vertical lines, the last at 420; one 400 wide gets 21, the last right on its far
    // edge.
    const int hline_count = window_height / layout.block_size + 1;
    const int vline_count = window_width / layout.block_size + 1;

    // Thickness is scaled along the axis it is measured on: a horizontal line's by the height
    // factor, a vertical line's by the width factor.
    const float hthickness = static_cast<float>(layout.line_thickness * adj.window_height_adj);
    const float vthickness = static_cast<float>(layout.line_thickness * adj.window_width_adj);
    sf::RectangleShape hline =
        line_shape({static_cast<float>(line_width), hthickness}, {0.f, hthickness / 2.f});
    sf::RectangleShape vline =
        line_shape({vthickness, static_cast<float>(line_height)}, {vthickness / 2.f, 0.f});
    for (int i = 0; i < hline_count; ++i) {
        hline.setPosition(0.f, static_cast<float>(i * layout.block_size * adj.window_height_adj));
        target.draw(hline);
    }
    for (int i = 0; i < vline_count; ++i) {
        vline.setPosition(static_cast<float>(i * layout.block_size * adj.window_width_adj), 0.f);
        target.draw(vline);
    }
}

namespace {

using heatloom::BLOCK_SIZE;

// The product is formed in double and narrowed once, so rounding does not build up over the cells.
// Negative cells give positions left of or above the field.
float corner(int cell, double adj)
{
    return static_cast<float>(static_cast<double>(BLOCK_SIZE) * cell * adj);
}

void draw_cells(sf::RenderTarget& target, const heatloom::InfluenceMap& map,
                const grid::ScaleFactors& adj)
{
    // Shades are relative to the extremes of the whole map, so these must be found before the
    // first cell is painted.
    const heatloom::InfluenceExtremes extremes = heatloom::find_extremes(map);
    sf::RectangleShape square(sf::Vector2f(static_cast<float>(BLOCK_SIZE * adj.window_width_adj),
                                           static_cast<float>(BLOCK_SIZE * adj.window_height_adj)));
    square.setOutlineThickness(0.f);
    // A negative width becomes 0 before the conversion to unsigned, which would otherwise make it
    // huge. The stored columns limit it too: a width of 30 over 28 columns draws 28. Rows are
    // limited the same way, column by column.
    const std::size_t columns = std::min<std::size_t>(std::max(map.width, 0), map.imap.size());
    for (std::size_t i = 0; i < columns; ++i) {
        const auto& column = map.imap[i];
        const std::size_t rows = std::min<std::size_t>(std::max(map.height, 0), column.size());
        for (std::size_t j = 0; j < rows; ++j) {
            const heatloom::CellPaint paint = heatloom::paint_cell(column[j], extremes);
            // Skipping the cell leaves the background visible there; drawing a black square would
            // hide it.
            if (paint.shade == heatloom::Shade::None)
                continue;
            square.setFillColor(heatloom::paint_color(paint));
            square.setPosition(corner(static_cast<int>(i), adj.window_width_adj),
                               corner(static_cast<int>(j), adj.window_height_adj));
            target.draw(square);
        }
    }
}

void draw_objects(sf::RenderTarget& target, const heatloom::InfluenceMap& map,
                  const grid::ScaleFactors& adj)
{
    for (const auto& entry : map.objects) {
        const heatloom::Object& object = entry.second;
        if (object.object_type == nullptr)
            continue;
        // The disc is really a polygon of 40 points; another count would change the pixels along
        // its edge.
        sf::CircleShape disc(heatloom::OBJECT_RADIUS, 40);
        disc.setFillColor(object.object_type->object_color);
        disc.setOutlineThickness(0.f);
        disc.setScale(static_cast<float>(adj.window_width_adj),
                      static_cast<float>(adj.window_height_adj));
        const float half_cell = BLOCK_SIZE / 2.f;
        // A circle's centre lies one radius from its local corner, so this origin puts the centre
        // half a cell from the cell's corner. With radius 8 and half a cell of 10, the origin is
        // -2 and the centre lands at 10. The offset is scaled along with the disc.
        disc.setOrigin(heatloom::OBJECT_RADIUS - half_cell, heatloom::OBJECT_RADIUS - half_cell);
        disc.setPosition(corner(object.x, adj.window_width_adj),
                         corner(object.y, adj.window_height_adj));
        target.draw(disc);
    }
}

} // namespace

void draw_influence_map(sf::RenderTarget& target, const heatloom::InfluenceMap& map,
                        sf::Vector2u window_size)
{
    if (window_size.x == 0 || window_size.y == 0)
        return;
    const grid::ScaleFactors adj =
        grid::scale_factors(heatloom::INIT_WINDOW_WIDTH, heatloom::INIT_WINDOW_HEIGHT,
                            window_size.x, window_size.y);
    // Squares go first so that the discs stay visible on top of them.
    draw_cells(target, map, adj);
    draw_objects(target, map, adj);
}

void draw_heatloom_frame(sf::RenderTarget& target, const heatloom::InfluenceMap& map,
                         sf::Vector2u window_size)
{
    target.clear(sf::Color::Black);
    // The qualified name keeps heatloom's own draw_influence_map, which the map's type would bring
    // in, out of the lookup. The grid follows and so runs over squares and discs.
    shape_frames::draw_influence_map(target, map, window_size);
    draw_grid(target, {BLOCK_SIZE, heatloom::INIT_WINDOW_WIDTH, heatloom::INIT_WINDOW_HEIGHT, 1.f},
              window_size);
}

namespace {

using pathmoor::place_at_cell;

// Shares its name with the heat map's draw_cells; the arguments tell them apart. This one places
// the sprite unscaled.
template <typename List>
void draw_cells(sf::RenderTarget& target, sf::Shape& sprite, const List& list)
{
    for (const AStar::ListEntry& entry : list) {
        place_at_cell(sprite, entry.pos);
        target.draw(sprite);
    }
}

template <typename Cells>
void draw_positions(sf::RenderTarget& target, sf::Shape& sprite, const Cells& cells,
                    const grid::ScaleFactors& adj)
{
    for (const AStar::Position& cell : cells) {
        place_at_cell(sprite, cell, adj.window_width_adj, adj.window_height_adj);
        target.draw(sprite);
    }
}

template <typename List>
void draw_parent_links(sf::RenderTarget& target, sf::Shape& sprite, const List& list)
{
    for (const AStar::ListEntry& entry : list) {
        // Each entry must have a tile, as it is read without a check. A tile without a parent has
        // nothing to link to.
        const AStar::Tile* tile = entry.tile;
        if (tile->parent == nullptr)
            continue;
        pathmoor::place_parent_link(sprite, tile->pos.x, tile->pos.y, tile->parent->pos.x,
                                    tile->parent->pos.y);
        target.draw(sprite);
    }
}

} // namespace

void draw_viewer_frame(sf::RenderTarget& target, AStar::ViewerSprites& sprites,
                       const AStar::ViewerScene& scene, bool final_frame)
{
    const AStar::SearchState& state = scene.state;
    const int block = pathmoor::BLOCK_SIZE;
    // The window is exactly the search area, N cells wide and M high. The grid gets the same size
    // as its layout, so it is not stretched and fits the unscaled sprites.
    const sf::Vector2u window_size(static_cast<unsigned>(state.N() * block),
                                   static_cast<unsigned>(state.M() * block));
    const grid::ScaleFactors unscaled{1.0, 1.0};
    target.clear(sf::Color::Black);
    draw_grid(target, {block, state.N() * block, state.M() * block, 2.f}, window_size);
    draw_cells(target, sprites.open_sprite, state.open_list());
    draw_cells(target, sprites.closed_sprite, state.closed_list());
    if (final_frame) {
        draw_positions(target, sprites.path_sprite, state.path(), unscaled);
    } else {
        // Before the end, the node due next is marked in place of the path; when there is none,
        // the marker is left out.
        if (const AStar::Tile* next = state.next()) {
            place_at_cell(sprites.min_sprite, next->pos);
            target.draw(sprites.min_sprite);
        }
    }
    draw_positions(target, sprites.unwalkable_sprite, scene.unwalkables, unscaled);
    // These two are drawn where they already stand; unlike the other sprites, they are not placed
    // here.
    target.draw(sprites.start_sprite);
    target.draw(sprites.target_sprite);
    draw_parent_links(target, sprites.parent_sprite, state.open_list());
    draw_parent_links(target, sprites.parent_sprite, state.closed_list());
}

// Run this before draw_editor_frame, with the same factors, since that function only positions the
// markers. Setting a scale replaces the old one, so repeated calls do not add up.
void scale_markers(pathmoor::EditorMarkers& markers, const grid::ScaleFactors& adj)
{
    const sf::Vector2f scale(static_cast<float>(adj.window_width_adj),
                             static_cast<float>(adj.window_height_adj));
    markers.start_sprite.setScale(scale);
    markers.target_sprite.setScale(scale);
    markers.unwalkable_sprite.setScale(scale);
}

void draw_editor_frame(sf::RenderTarget& target, pathmoor::EditorMarkers& markers,
                       const pathmoor::Scenario& scenario, const grid::ScaleFactors& adj)
{
    target.clear(sf::Color::Black);
    // The grid works out its scale from the target's size while the markers use adj, so both must
    // describe the same window.
    draw_grid(target,
              {pathmoor::BLOCK_SIZE, pathmoor::INIT_WINDOW_WIDTH, pathmoor::INIT_WINDOW_HEIGHT,
               2.f},
              target.getSize());
    if (scenario.pstart != nullptr) {
        place_at_cell(markers.start_sprite, *scenario.pstart, adj.window_width_adj,
                      adj.window_height_adj);
        target.draw(markers.start_sprite);
    }
    if (scenario.ptarget != nullptr) {
        place_at_cell(markers.target_sprite, *scenario.ptarget, adj.window_width_adj,
                      adj.window_height_adj);
        target.draw(markers.target_sprite);
    }
    // Blocked cells come last and cover a start or target marker on the same cell.
    draw_positions(target, markers.unwalkable_sprite, scenario.unwalkables, adj);
}

} // namespace shape_frames
