#include "shape_batch.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace grid {

namespace {

// The unit normal of the segment p1 -> p2, formed as the library forms it.
sf::Vector2f edge_normal(sf::Vector2f p1, sf::Vector2f p2)
{
    sf::Vector2f normal(p1.y - p2.y, p2.x - p1.x);
    const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y);
    if (length != 0.f)
        normal /= length;
    return normal;
}

float dot(sf::Vector2f a, sf::Vector2f b)
{
    return a.x * b.x + a.y * b.y;
}

// The centre of a shape's bounds, formed as the library forms it.
sf::Vector2f bounds_centre(const std::vector<sf::Vector2f>& points)
{
    float left = points[0].x, top = points[0].y, right = left, bottom = top;
    for (const sf::Vector2f& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const float width = right - left, height = bottom - top;
    return sf::Vector2f(left + width / 2, top + height / 2);
}

std::vector<sf::Vector2f> shape_points(const sf::Shape& shape)
{
    std::vector<sf::Vector2f> points(shape.getPointCount());
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = shape.getPoint(i);
    return points;
}

void append_moved(std::vector<sf::Vertex>& triangles, const std::vector<sf::Vector2f>& corners,
                  const sf::Transform& transform, sf::Color color)
{
    // The operations of sf::Transform::transformPoint, in its order (the
    // build keeps the compiler from fusing them), without a library call per
    // point.
    const float* m = transform.getMatrix();
    for (const sf::Vector2f& corner : corners) {
        const sf::Vector2f point(m[0] * corner.x + m[4] * corner.y + m[12],
                                 m[1] * corner.x + m[5] * corner.y + m[13]);
        triangles.emplace_back(point, color);
    }
}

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

ShapeFan::ShapeFan(const sf::Shape& shape)
{
    const std::vector<sf::Vector2f> points = shape_points(shape);
    const std::size_t count = points.size();
    if (count < 3)
        return;
    const sf::Vector2f centre = bounds_centre(points);
    corners_.reserve(3 * count);
    for (std::size_t i = 0; i < count; ++i)
        corners_.insert(corners_.end(), {centre, points[i], points[(i + 1) % count]});
}

void ShapeFan::append(std::vector<sf::Vertex>& triangles, const sf::Transform& transform,
                      sf::Color color) const
{
    append_moved(triangles, corners_, transform, color);
}

ShapeOutline::ShapeOutline(const sf::Shape& shape)
{
    const float thickness = shape.getOutlineThickness();
    const std::vector<sf::Vector2f> points = shape_points(shape);
    const std::size_t count = points.size();
    if (thickness == 0.f || count < 3)
        return;
    const sf::Vector2f centre = bounds_centre(points);

    // The band's vertices in the order the library strings them: each point
    // on the edge, then pushed out; the first pair again at the end.
    std::vector<sf::Vector2f> strip;
    strip.reserve(2 * (count + 1));
    for (std::size_t i = 0; i < count; ++i) {
        const sf::Vector2f p0 = points[(i + count - 1) % count];
        const sf::Vector2f p1 = points[i];
        const sf::Vector2f p2 = points[(i + 1) % count];
        sf::Vector2f n1 = edge_normal(p0, p1);
        sf::Vector2f n2 = edge_normal(p1, p2);
        // Both normals point away from the shape's centre.
        if (dot(n1, centre - p1) > 0)
            n1 = -n1;
        if (dot(n2, centre - p1) > 0)
            n2 = -n2;
        const float factor = 1.f + (n1.x * n2.x + n1.y * n2.y);
        const sf::Vector2f normal = (n1 + n2) / factor;
        strip.push_back(p1);
        strip.push_back(p1 + normal * thickness);
    }
    strip.push_back(strip[0]);
    strip.push_back(strip[1]);

    corners_.reserve(3 * (strip.size() - 2));
    for (std::size_t k = 0; k + 2 < strip.size(); ++k)
        corners_.insert(corners_.end(), {strip[k], strip[k + 1], strip[k + 2]});
}

void ShapeOutline::append(std::vector<sf::Vertex>& triangles, const sf::Transform& transform,
                          sf::Color color) const
{
    append_moved(triangles, corners_, transform, color);
}

ShapeTriangles::ShapeTriangles(const sf::Shape& shape)
    : fill_(shape),
      outline_(shape),
      fill_color_(shape.getFillColor()),
      outline_color_(shape.getOutlineColor())
{
}

void ShapeTriangles::append(std::vector<sf::Vertex>& triangles,
                            const sf::Transform& transform) const
{
    if (fill_color_.a != 0)
        fill_.append(triangles, transform, fill_color_);
    outline_.append(triangles, transform, outline_color_);
}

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
                std::copy(triangle, triangle + 3,
                          triangles.begin() + static_cast<std::ptrdiff_t>(kept));
            kept += 3;
        } else {
            crossing.insert(crossing.end(), triangle, triangle + 3);
        }
    }
    std::copy(crossing.begin(), crossing.end(),
              triangles.begin() + static_cast<std::ptrdiff_t>(kept));
    draw_range(target, triangles.data(), kept);
    draw_range(target, triangles.data() + kept, crossing.size());
}

} // namespace grid
