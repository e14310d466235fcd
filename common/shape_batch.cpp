#include "shape_batch.hpp"

#include <algorithm>

namespace grid {

ShapeFan::ShapeFan(const sf::Shape& shape)
{
    const std::size_t count = shape.getPointCount();
    if (count < 3)
        return;
    std::vector<sf::Vector2f> points(count);
    for (std::size_t i = 0; i < count; ++i)
        points[i] = shape.getPoint(i);

    // The centre of the bounds, formed as the library forms it.
    float left = points[0].x, top = points[0].y, right = left, bottom = top;
    for (const sf::Vector2f& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const float width = right - left, height = bottom - top;
    const sf::Vector2f centre(left + width / 2, top + height / 2);

    corners_.reserve(3 * count);
    for (std::size_t i = 0; i < count; ++i)
        corners_.insert(corners_.end(), {centre, points[i], points[(i + 1) % count]});
}

void ShapeFan::append(std::vector<sf::Vertex>& triangles, const sf::Transform& transform,
                      sf::Color color) const
{
    for (const sf::Vector2f& corner : corners_)
        triangles.emplace_back(transform.transformPoint(corner), color);
}

void draw_triangles(sf::RenderTarget& target, const std::vector<sf::Vertex>& triangles)
{
    if (!triangles.empty())
        target.draw(triangles.data(), triangles.size(), sf::Triangles);
}

} // namespace grid
