#include "map_view.hpp"

#include "grid_frame.hpp"
#include "levels.hpp"
#include "shape_batch.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <algorithm>
#include <vector>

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

// Two triangles covering the square from `from` to `to`.
void append_square(std::vector<sf::Vertex>& triangles, sf::Vector2f from, sf::Vector2f to,
                   sf::Color color)
{
    const sf::Vertex top_left({from.x, from.y}, color), top_right({to.x, from.y}, color),
        bottom_right({to.x, to.y}, color), bottom_left({from.x, to.y}, color);
    triangles.insert(triangles.end(),
                     {top_left, top_right, bottom_right, top_left, bottom_right, bottom_left});
}

void append_cells(std::vector<sf::Vertex>& triangles, const InfluenceMap& map,
                  const grid::ScaleFactors& adj)
{
    const InfluenceExtremes extremes = find_extremes(map);
    // A square's far corner is its corner plus its size, added in single
    // precision: where the graphics library puts a moved square's corner.
    const sf::Vector2f size(static_cast<float>(BLOCK_SIZE * adj.window_width_adj),
                            static_cast<float>(BLOCK_SIZE * adj.window_height_adj));

    const std::size_t columns = std::min<std::size_t>(std::max(map.width, 0), map.imap.size());
    for (std::size_t i = 0; i < columns; ++i) {
        const auto& column = map.imap[i];
        const float left = corner(static_cast<int>(i), adj.window_width_adj);
        const std::size_t rows = std::min<std::size_t>(std::max(map.height, 0), column.size());
        for (std::size_t j = 0; j < rows; ++j) {
            const CellPaint paint = paint_cell(column[j], extremes);
            if (paint.shade == Shade::None)
                continue;
            const float top = corner(static_cast<int>(j), adj.window_height_adj);
            append_square(triangles, {left, top}, {left + size.x, top + size.y},
                          paint_color(paint));
        }
    }
}

void append_objects(std::vector<sf::Vertex>& triangles, const InfluenceMap& map,
                    const grid::ScaleFactors& adj)
{
    sf::CircleShape disc(OBJECT_RADIUS, CIRCLE_POINTS);
    disc.setScale(static_cast<float>(adj.window_width_adj),
                  static_cast<float>(adj.window_height_adj));
    // The disc's centre sits at (r, r) of its local box; the point 12.5
    // pixels up and left of it lands on the cell's corner.
    const float half_cell = BLOCK_SIZE / 2.f;
    disc.setOrigin(OBJECT_RADIUS - half_cell, OBJECT_RADIUS - half_cell);
    const grid::ShapeFan fan(disc);
    for (const auto& entry : map.objects) {
        const Object& object = entry.second;
        if (object.object_type == nullptr)
            continue;
        disc.setPosition(corner(object.x, adj.window_width_adj),
                         corner(object.y, adj.window_height_adj));
        fan.append(triangles, disc.getTransform(), object.object_type->object_color);
    }
}

} // namespace

void draw_influence_map(sf::RenderTarget& target, const InfluenceMap& map)
{
    draw_influence_map(target, map, target.getSize());
}

void draw_influence_map(sf::RenderTarget& target, const InfluenceMap& map,
                        sf::Vector2u window_size)
{
    if (window_size.x == 0 || window_size.y == 0)
        return;
    const grid::ScaleFactors adj = grid::scale_factors(INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT,
                                                       window_size.x, window_size.y);
    std::vector<sf::Vertex> triangles;
    append_cells(triangles, map, adj);
    grid::draw_triangles(target, triangles);
    triangles.clear();
    append_objects(triangles, map, adj);
    grid::draw_triangles(target, triangles);
}

void draw_grid(sf::RenderTarget& target)
{
    grid::drawGrid(target, GRID);
}

void InfluenceMap::Draw(sf::RenderWindow& window) const
{
    draw_influence_map(window, *this);
}

} // namespace heatloom
