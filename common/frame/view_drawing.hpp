#pragma once

// Drawing a grid window through a zoomed or panned view (GridView): the
// grid lines of the cells in view, and cells too small for shapes as one
// texture of one texel per cell. Both draw in world units: the target's
// view is the GridView's drawing_view() while they draw.

#include "grid_view.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <vector>

namespace grid {

// White lines `line_pixels` thick on screen, centred on the boundaries of
// the cells of `area` that are in view, all horizontal ones first, as
// triangles in world units.
void append_view_grid(std::vector<sf::Vertex>& triangles, const GridView& view,
                      const CellRect& area, float line_pixels);

// A rectangle of cells as one texture, one texel a cell, drawn as one
// opaque quad. Texels are set in memory and reach the texture at the next
// draw, only those changed since the last one.
class CellTexture {
public:
    // Makes the texture for `cells`, every texel `background`. False if the
    // graphics library cannot make a texture that large.
    bool reset(const CellRect& cells, sf::Color background);

    const CellRect& cells() const { return cells_; }
    bool holds(long long x, long long y) const;
    // Sets the texel of cell (x, y); cells outside are ignored.
    void set(long long x, long long y, sf::Color color);
    // Sets every texel to `color`.
    void fill(sf::Color color);
    // Takes every texel from `rgba` (RGBA, row by row, as many as the
    // texture has; otherwise nothing changes). Texels the same as those
    // held are not uploaded again: a caller that makes its picture anew at
    // every frame pays the upload only when the picture changed.
    void assign(std::vector<sf::Uint8>&& rgba);
    // Sets every texel to colour_of(x, y) of its cell, row by row.
    template <class ColourOf>
    void paint(ColourOf colour_of)
    {
        sf::Uint8* texel = pixels_.data();
        for (long long y = cells_.top; y < cells_.top + cells_.rows; ++y) {
            for (long long x = cells_.left; x < cells_.left + cells_.columns; ++x) {
                const sf::Color color = colour_of(x, y);
                texel[0] = color.r;
                texel[1] = color.g;
                texel[2] = color.b;
                texel[3] = color.a;
                texel += 4;
            }
        }
        dirty_ = {0, 0, cells_.columns, cells_.rows};
    }

    // Draws the cells at their place on the grid of `block_size` pixels,
    // each window pixel showing the texel under its centre (where cells are
    // smaller than pixels, some cells are not seen: smoothing them into
    // their neighbours costs more than the whole rest of the frame).
    // `scale` stretches the drawing units along each axis (a window
    // drawn with scale factors).
    void draw(sf::RenderTarget& target, int block_size, sf::Vector2<double> scale = {1.0, 1.0});

private:
    void upload();

    CellRect cells_;
    std::vector<sf::Uint8> pixels_; // RGBA, row by row
    sf::Texture texture_;
    // The texels changed since the last upload: columns and rows as a
    // rectangle relative to cells_ (empty: none).
    CellRect dirty_;
};

} // namespace grid
