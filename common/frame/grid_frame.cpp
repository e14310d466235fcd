#include "grid_frame.hpp"

#include "shapes/shape_batch.hpp"

#include <SFML/Graphics/RectangleShape.hpp>

namespace grid {

ScaleFactors scale_factors(int init_width, int init_height, unsigned width, unsigned height)
{
    return {static_cast<double>(init_width) / static_cast<double>(width),
            static_cast<double>(init_height) / static_cast<double>(height)};
}

namespace {

// A line shape is a filled quadrilateral centred on its segment, reaching
// half the thickness to either side. For an axis-aligned segment starting at
// (0, 0) that is a rectangle whose origin sits in the middle of one short side.
sf::RectangleShape horizontal_line(float length, float thickness)
{
    sf::RectangleShape line(sf::Vector2f(length, thickness));
    line.setOrigin(0.f, thickness / 2.f);
    return line;
}

sf::RectangleShape vertical_line(float length, float thickness)
{
    sf::RectangleShape line(sf::Vector2f(thickness, length));
    line.setOrigin(thickness / 2.f, 0.f);
    return line;
}

} // namespace

void append_grid_lines(std::vector<sf::Vertex>& triangles, const GridSpec& layout,
                       sf::Vector2u window_size)
{
    if (window_size.x == 0 || window_size.y == 0)
        return;
    const int window_width = static_cast<int>(window_size.x);
    const int window_height = static_cast<int>(window_size.y);
    const ScaleFactors adj =
        scale_factors(layout.init_width, layout.init_height, window_size.x, window_size.y);

    // Products that fall just short of the creation size truncate to one less.
    const int line_width = static_cast<int>(window_width * adj.window_width_adj);
    const int line_height = static_cast<int>(window_height * adj.window_height_adj);

    const int hline_count = window_height / layout.block_size + 1;
    const int vline_count = window_width / layout.block_size + 1;

    // One line of each direction is moved from boundary to boundary; each
    // place adds its quadrilateral to the layer.
    sf::RectangleShape hline =
        horizontal_line(static_cast<float>(line_width),
                        static_cast<float>(layout.line_thickness * adj.window_height_adj));
    sf::RectangleShape vline =
        vertical_line(static_cast<float>(line_height),
                      static_cast<float>(layout.line_thickness * adj.window_width_adj));
    const ShapeFan hfan(hline), vfan(vline);
    triangles.reserve(triangles.size() + hline_count * hfan.vertex_count() +
                      vline_count * vfan.vertex_count());

    for (int i = 0; i < hline_count; ++i) {
        hline.setPosition(0.f, static_cast<float>(i * layout.block_size * adj.window_height_adj));
        hfan.append(triangles, hline.getTransform(), sf::Color::White);
    }
    for (int i = 0; i < vline_count; ++i) {
        vline.setPosition(static_cast<float>(i * layout.block_size * adj.window_width_adj), 0.f);
        vfan.append(triangles, vline.getTransform(), sf::Color::White);
    }
}

void drawGrid(sf::RenderTarget& target, const GridSpec& layout)
{
    drawGrid(target, layout, target.getSize());
}

void drawGrid(sf::RenderTarget& target, const GridSpec& layout, sf::Vector2u window_size)
{
    std::vector<sf::Vertex> triangles;
    append_grid_lines(triangles, layout, window_size);
    draw_triangles(target, triangles);
}

} // namespace grid
