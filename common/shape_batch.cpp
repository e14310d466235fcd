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
    // The operations of sf::Transform::transformPoint, in its order (the
    // build keeps the compiler from fusing them), without a library call per
    // point.
    const float* m = transform.getMatrix();
    for (const sf::Vector2f& corner : corners_) {
        const sf::Vector2f point(m[0] * corner.x + m[4] * corner.y + m[12],
                                 m[1] * corner.x + m[5] * corner.y + m[13]);
        triangles.emplace_back(point, color);
    }
}

namespace {

bool inside(const sf::FloatRect& area, sf::Vector2f point)
{
    return point.x >= area.left && point.x <= area.left + area.width && point.y >= area.top &&
           point.y <= area.top + area.height;
}

void draw_range(sf::RenderTarget& target, const sf::Vertex* first, std::size_t count)
{
    if (count > 0)
        target.draw(first, count, sf::Triangles);
}

} // namespace

void draw_triangles(sf::RenderTarget& target, std::vector<sf::Vertex>& triangles)
{
    // A software renderer sends every triangle of a draw through its slow
    // clipping path as soon as one of them reaches outside the view, so the
    // few that do (lines on the border, discs cut by the window's edge) are
    // moved to the end and drawn on their own. The triangles of one layer
    // never overlap where their order could show (they lie apart, or share
    // one colour).
    const sf::View& view = target.getView();
    const sf::FloatRect area(view.getCenter() - view.getSize() / 2.f, view.getSize());
    std::vector<sf::Vertex> crossing;
    std::size_t kept = 0;
    for (std::size_t k = 0; k + 3 <= triangles.size(); k += 3) {
        const sf::Vertex* triangle = &triangles[k];
        if (inside(area, triangle[0].position) && inside(area, triangle[1].position) &&
            inside(area, triangle[2].position)) {
            if (kept != k) // kept < k: the two ranges never overlap
                std::copy(triangle, triangle + 3, triangles.begin() + kept);
            kept += 3;
        } else {
            crossing.insert(crossing.end(), triangle, triangle + 3);
        }
    }
    std::copy(crossing.begin(), crossing.end(), triangles.begin() + kept);
    draw_range(target, triangles.data(), kept);
    draw_range(target, triangles.data() + kept, crossing.size());
}

} // namespace grid
