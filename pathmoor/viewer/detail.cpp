#include "viewer/detail.hpp"

#include "viewer/markers.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>

#include <algorithm>
#include <cmath>

namespace pathmoor {

float grid_line_pixels(double cell_pixels)
{
    if (cell_pixels >= TEXEL_CELLS_BELOW)
        return 2.f;
    return cell_pixels >= GRID_FROM ? 1.f : 0.f;
}

bool holds(const grid::CellRect& cells, const AStar::Position& cell)
{
    // Half-open on both axes: left 3 with 2 columns holds x 3 and 4, not 5.
    return cell.x >= cells.left && cell.y >= cells.top && cell.x < cells.left + cells.columns &&
           cell.y < cells.top + cells.rows;
}

sf::Color over_black(sf::Color fill)
{
    const auto part = [&fill](sf::Uint8 channel) {
        // The product is computed as int, so it cannot overflow a byte; the division rounds down:
        // 150 at alpha 40 gives 23.
        return static_cast<sf::Uint8>(channel * fill.a / 255);
    };
    return {part(fill.r), part(fill.g), part(fill.b)};
}

namespace {

// Doublings of cost from 1: the brush's dearest value, 64, and the dearest
// cost there is, 1e6.
constexpr double BRUSH_DOUBLINGS = 6.0;
const double DEAREST_DOUBLINGS = std::log2(1e6);

sf::Uint8 channel(double value)
{
    return static_cast<sf::Uint8>(std::lround(std::clamp(value, 0.0, 255.0)));
}

} // namespace

sf::Color cost_tint(double cost)
{
    if (!(cost > 1.0))
        return sf::Color::Transparent;
    const double doublings = std::min(std::log2(cost), DEAREST_DOUBLINGS);
    // Each doubling the brush paints (2 to 64) adds the same clear step of
    // opacity, from one that still shows on black to one that leaves the
    // open and closed squares drawn over it readable.
    if (doublings <= BRUSH_DOUBLINGS)
        return {150, 90, 40, channel(30.0 + 35.0 * doublings)};
    // Dearer cells, from costs files, go on brightening the brown instead,
    // in smaller steps up to the dearest cost.
    const double share = (doublings - BRUSH_DOUBLINGS) / (DEAREST_DOUBLINGS - BRUSH_DOUBLINGS);
    return {channel(150.0 + 85.0 * share), channel(90.0 + 85.0 * share),
            channel(40.0 + 70.0 * share), channel(240.0 + 15.0 * share)};
}

void append_cost_tint(std::vector<sf::Vertex>& triangles, const AStar::Position& cell,
                      sf::Color tint)
{
    const float inset = 5.f;
    const float left = static_cast<float>(cell.x * BLOCK_SIZE) + inset;
    const float top = static_cast<float>(cell.y * BLOCK_SIZE) + inset;
    const float side = static_cast<float>(BLOCK_SIZE) - 2 * inset;
    const sf::Vector2f a(left, top), b(left + side, top), c(left + side, top + side),
        d(left, top + side);
    // Six separate vertices, the two triangles sharing the diagonal a to c, so the list has to be
    // drawn as plain triangles, not as a strip.
    for (const sf::Vector2f& corner : {a, b, c, a, c, d})
        triangles.emplace_back(corner, tint);
}

namespace {

sf::Vector2f cell_centre(const AStar::Position& cell)
{
    return {static_cast<float>((cell.x + 0.5) * BLOCK_SIZE),
            static_cast<float>((cell.y + 0.5) * BLOCK_SIZE)};
}

} // namespace

void draw_frame_mark(sf::RenderTarget& target, const grid::GridView& view,
                     const AStar::Position& cell, sf::Color color)
{
    // The frame of the full-size marker: 5 pixels wide along the inside of
    // the cell, here at least 2 window pixels.
    const double edge = std::max(static_cast<double>(BLOCK_SIZE), MARK_MIN_PIXELS / view.zoom());
    const double band = std::max(5.0, 2.0 / view.zoom());
    // The outline grows outwards, so the inner square gives up a band on each side. At zoom 0.1,
    // an edge of 80 and a band of 20 leave 40 inside, 8 window pixels overall.
    sf::RectangleShape frame(
        sf::Vector2f(static_cast<float>(edge - 2 * band), static_cast<float>(edge - 2 * band)));
    frame.setFillColor(sf::Color::Transparent);
    frame.setOutlineColor(color);
    frame.setOutlineThickness(static_cast<float>(band));
    frame.setOrigin(frame.getSize() / 2.f);
    frame.setPosition(cell_centre(cell));
    target.draw(frame);
}

void draw_disc_mark(sf::RenderTarget& target, const grid::GridView& view,
                    const AStar::Position& cell, sf::Color fill)
{
    const double ring = std::max(3.0, 1.0 / view.zoom());
    // The ring lies outside the radius and is taken off the minimum: at zoom 0.1, 40 - 10 gives
    // 30.
    const double radius = std::max(16.431925, MARK_MIN_PIXELS / 2.0 / view.zoom() - ring);
    sf::CircleShape disc(static_cast<float>(radius), 40);
    disc.setFillColor(fill);
    disc.setOutlineColor(sf::Color::White);
    disc.setOutlineThickness(static_cast<float>(ring));
    disc.setOrigin(static_cast<float>(radius), static_cast<float>(radius));
    disc.setPosition(cell_centre(cell));
    target.draw(disc);
}

} // namespace pathmoor
