#pragma once

// Layers of many shapes drawn as one vertex array: one draw call per layer
// (two where part of it crosses the window's edge) instead of one per shape.
// The vertices are placed by the very transform the graphics library would
// load for each shape, so every edge falls where the shape's own edge fell
// and the pixels stay the same.

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shape.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <vector>

namespace grid {

// A shape's interior as the graphics library fills it: a fan of triangles
// from the centre of the shape's bounds through its points, in the shape's
// own coordinates. Taken once, it serves every copy of the shape.
class ShapeFan {
public:
    explicit ShapeFan(const sf::Shape& shape);

    // Appends the fan as separate triangles, moved by `transform`.
    void append(std::vector<sf::Vertex>& triangles, const sf::Transform& transform,
                sf::Color color) const;

    // How many vertices append adds.
    std::size_t vertex_count() const { return corners_.size(); }

private:
    std::vector<sf::Vector2f> corners_; // three per triangle
};

// A shape's outline as the graphics library draws it: a band of triangles
// around the shape's edge, each point pushed out along the mean of the
// normals of its two edges by the outline thickness. Empty for a shape
// without an outline.
class ShapeOutline {
public:
    explicit ShapeOutline(const sf::Shape& shape);

    void append(std::vector<sf::Vertex>& triangles, const sf::Transform& transform,
                sf::Color color) const;

    std::size_t vertex_count() const { return corners_.size(); }

private:
    std::vector<sf::Vector2f> corners_; // three per triangle
};

// A whole shape, fill then outline, in the shape's own colours; the fill is
// left out where it is fully transparent, since blending it changes no pixel.
class ShapeTriangles {
public:
    explicit ShapeTriangles(const sf::Shape& shape);

    // Appends the shape as the given transform places it.
    void append(std::vector<sf::Vertex>& triangles, const sf::Transform& transform) const;

private:
    ShapeFan fill_;
    ShapeOutline outline_;
    sf::Color fill_color_;
    sf::Color outline_color_;
};

// Draws a layer of triangles: one call for those inside the target's view,
// one for those reaching outside it (none for an empty group), reordering
// `triangles` to that end. The triangles of a layer must not overlap where
// their order would show.
void draw_triangles(sf::RenderTarget& target, std::vector<sf::Vertex>& triangles);

} // namespace grid
