#include "map_view.hpp"

#include "grid_frame.hpp"
#include "levels.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <algorithm>

namespace heatloom {

namespace {

// Circles are drawn as 40-sided polygons.
const std::size_t CIRCLE_POINTS = 40;

// Drawing position of a cell's corner along one axis. Formed in double so
// that no cell coordinate, however far out, can overflow.
float corner(int cell, double adj)
{
    return static_cast<float>(static_cast<double>(BLOCK_SIZE) * cell * adj);
}

sf::RectangleShape make_cell_square(const grid::ScaleFactors& adj)
{
    sf::RectangleShape square(sf::Vector2f(static_cast<float>(BLOCK_SIZE * adj.window_width_adj),
                                           static_cast<float>(BLOCK_SIZE * adj.window_height_adj)));
    square.setOutlineThickness(0.f);
    square.setOutlineColor(sf::Color::Black);
    return square;
}

void draw_cells(sf::RenderTarget& target, const InfluenceMap& map, const grid::ScaleFactors& adj)
{
    const InfluenceExtremes extremes = find_extremes(map);
    // One square serves every cell: re-coloured and moved before each draw.
    sf::RectangleShape influence_sprite = make_cell_square(adj);

    const std::size_t columns = std::min<std::size_t>(std::max(map.width, 0), map.imap.size());
    for (std::size_t i = 0; i < columns; ++i) {
        const auto& column = map.imap[i];
        const std::size_t rows = std::min<std::size_t>(std::max(map.height, 0), column.size());
        for (std::size_t j = 0; j < rows; ++j) {
            const CellPaint paint = paint_cell(column[j], extremes);
            if (paint.shade == Shade::None)
                continue;
            influence_sprite.setFillColor(paint_color(paint));
            influence_sprite.setPosition(corner(static_cast<int>(i), adj.window_width_adj),
                                         corner(static_cast<int>(j), adj.window_height_adj));
            target.draw(influence_sprite);
        }
    }
}

void draw_objects(sf::RenderTarget& target, const InfluenceMap& map, const grid::ScaleFactors& adj)
{
    for (const auto& entry : map.objects) {
        const Object& object = entry.second;
        if (object.object_type == nullptr)
            continue;
        sf::CircleShape obj_sprite(OBJECT_RADIUS, CIRCLE_POINTS);
        obj_sprite.setFillColor(object.object_type->object_color);
        obj_sprite.setOutlineThickness(0.f);
        obj_sprite.setOutlineColor(sf::Color::Black);
        obj_sprite.setScale(static_cast<float>(adj.window_width_adj),
                            static_cast<float>(adj.window_height_adj));
        // The disc's centre sits at (r, r) of its local box; the point 12.5
        // pixels up and left of it lands on the cell's corner.
        const float half_cell = BLOCK_SIZE / 2.f;
        obj_sprite.setOrigin(OBJECT_RADIUS - half_cell, OBJECT_RADIUS - half_cell);
        obj_sprite.setPosition(corner(object.x, adj.window_width_adj),
                               corner(object.y, adj.window_height_adj));
        target.draw(obj_sprite);
    }
}

} // namespace

void draw_influence_map(sf::RenderTarget& target, const InfluenceMap& map)
{
    if (!grid::has_drawable_area(target))
        return;
    const grid::ScaleFactors adj = grid::scale_factors(INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT,
                                                       target.getSize().x, target.getSize().y);
    draw_cells(target, map, adj);
    draw_objects(target, map, adj);
}

void draw_grid(sf::RenderTarget& target)
{
    grid::drawGrid(target, {BLOCK_SIZE, INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT, 1.f});
}

void InfluenceMap::Draw(sf::RenderWindow& window) const
{
    draw_influence_map(window, *this);
}

} // namespace heatloom
