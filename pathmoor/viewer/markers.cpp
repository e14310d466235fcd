#include "viewer/markers.hpp"

namespace pathmoor {

namespace {

const float MARKER_RADIUS = 16.431925f;
// Circles are drawn as 40-sided polygons.
const std::size_t CIRCLE_POINTS = 40;
const sf::Color TRANSPARENT_WHITE(255, 255, 255, 0);

sf::CircleShape make_disc(sf::Color fill)
{
    sf::CircleShape disc(MARKER_RADIUS, CIRCLE_POINTS);
    disc.setFillColor(fill);
    disc.setOutlineThickness(3.f);
    disc.setOutlineColor(sf::Color::White);
    // The disc's local box starts at (0, 0) with its centre at (r, r); the
    // point 35 pixels up and left of the centre lands on the cell corner.
    disc.setOrigin(MARKER_RADIUS - 35.f, MARKER_RADIUS - 35.f);
    return disc;
}

sf::RectangleShape make_square(sf::Color fill, float outline, sf::Color outline_color)
{
    sf::RectangleShape square(sf::Vector2f(60.f, 60.f));
    square.setFillColor(fill);
    square.setOutlineThickness(outline);
    square.setOutlineColor(outline_color);
    square.setOrigin(-5.f, -5.f);
    return square;
}

} // namespace

sf::CircleShape make_start_sprite()
{
    return make_disc(sf::Color::Green);
}
sf::CircleShape make_target_sprite()
{
    return make_disc(sf::Color::Yellow);
}

sf::RectangleShape make_cell_sprite(sf::Color fill)
{
    return make_square(fill, 0.f, sf::Color::Black);
}

sf::RectangleShape make_frame_sprite(sf::Color frame)
{
    return make_square(TRANSPARENT_WHITE, 5.f, frame);
}

sf::RectangleShape make_unwalkable_sprite()
{
    return make_cell_sprite(sf::Color(255, 255, 255, 175));
}

sf::RectangleShape make_badge_rim_sprite()
{
    sf::RectangleShape rim(sf::Vector2f(14.f, 14.f));
    rim.setFillColor(sf::Color::Black);
    rim.setOrigin(-6.f, -6.f);
    return rim;
}

sf::RectangleShape make_badge_sprite(sf::Color fill)
{
    sf::RectangleShape badge(sf::Vector2f(10.f, 10.f));
    badge.setFillColor(fill);
    badge.setOrigin(-8.f, -8.f);
    return badge;
}

sf::RectangleShape make_parent_sprite()
{
    const float thickness = 5.f;
    sf::RectangleShape link(sf::Vector2f(28.f, thickness));
    link.setFillColor(sf::Color::Black);
    link.setOutlineThickness(3.f);
    link.setOutlineColor(sf::Color::White);
    // The segment runs along the middle of the bar.
    link.setOrigin(0.f, thickness / 2.f);
    return link;
}

float parent_angle(int x, int y, int px, int py)
{
    if (y == py)
        return x < px ? 0.f : 180.f;
    if (y > py) // parent above
        return x < px ? 45.f : (x == px ? 90.f : 135.f);
    return x > px ? -135.f : (x == px ? -90.f : -45.f); // parent below
}

void place_at_cell(sf::Transformable& shape, const AStar::Position& cell, double window_width_adj,
                   double window_height_adj)
{
    shape.setPosition(static_cast<float>(cell.x * BLOCK_SIZE * window_width_adj),
                      static_cast<float>(cell.y * BLOCK_SIZE * window_height_adj));
}

void place_parent_link(sf::Transformable& shape, int x, int y, int px, int py)
{
    shape.setPosition(static_cast<float>((x + 0.5) * BLOCK_SIZE),
                      static_cast<float>((y + 0.5) * BLOCK_SIZE));
    // Screen y grows downwards, so a counter-clockwise angle on screen is a
    // negative rotation for the graphics library.
    shape.setRotation(-parent_angle(x, y, px, py));
}

} // namespace pathmoor
