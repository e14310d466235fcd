/*
 * Turns a grid view into triangles for its lines, and keeps small cells as texels in a memory
 * buffer mirrored by a texture. Writes to the buffer only widen a dirty rectangle; drawing first
 * uploads that rectangle, clears it, then draws one textured quad. A texture must be reset
 * successfully before it holds any cells, and until then drawing does nothing. Dirty coordinates
 * count from the texture's own corner, while callers name cells by grid position.
 */
#include "view_drawing.hpp"

#include <SFML/Graphics/RenderStates.hpp>

#include <algorithm>
#include <utility>

namespace grid {

namespace {

void append_rectangle(std::vector<sf::Vertex>& triangles, sf::Vector2f first, sf::Vector2f last)
{
    const sf::Vertex a({first.x, first.y}, sf::Color::White);
    const sf::Vertex b({last.x, first.y}, sf::Color::White);
    const sf::Vertex c({last.x, last.y}, sf::Color::White);
    const sf::Vertex d({first.x, last.y}, sf::Color::White);
    triangles.insert(triangles.end(), {a, b, c, a, c, d});
}

// Formed in double, so that no cell, however far out, overflows.
float world(long long cell, int block_size, double scale = 1.0)
{
    return static_cast<float>(static_cast<double>(cell) * block_size * scale);
}

} // namespace

void append_view_grid(std::vector<sf::Vertex>& triangles, const GridView& view,
                      const CellRect& area, float line_pixels)
{
    // Only cells both in view and in the area get lines, so the vertex count follows what is
    // visible, not the size of the grid.
    const CellRect shown = intersect(view.visible_cells(), area);
    if (shown.empty() || line_pixels <= 0.f)
        return;
    const int block = view.block_size();
    // Dividing by the zoom keeps the thickness constant on screen: a 1-pixel line at zoom 2
    // reaches 0.25 world units to each side of its boundary.
    const auto half = static_cast<float>(line_pixels / 2.0 / view.zoom());
    const float left = world(shown.left, block);
    const float right = world(shown.left + shown.columns, block);
    const float top = world(shown.top, block);
    const float bottom = world(shown.top + shown.rows, block);
    // Cells have one more boundary than their count on each axis, and each line takes 6 vertices:
    // 3 columns by 2 rows give 4 + 3 lines, 42 vertices.
    triangles.reserve(triangles.size() + 6 * (shown.rows + shown.columns + 2));
    for (long long row = shown.top; row <= shown.top + shown.rows; ++row) {
        const float y = world(row, block);
        append_rectangle(triangles, {left, y - half}, {right, y + half});
    }
    for (long long column = shown.left; column <= shown.left + shown.columns; ++column) {
        const float x = world(column, block);
        append_rectangle(triangles, {x - half, top}, {x + half, bottom});
    }
}

bool CellTexture::reset(const CellRect& cells, sf::Color background)
{
    const long long largest = sf::Texture::getMaximumSize();
    // Checked before the sizes are narrowed to unsigned and multiplied for the buffer.
    if (cells.empty() || cells.columns > largest || cells.rows > largest)
        return false;
    // A rectangle of the same size elsewhere on the grid reuses the texture; its old texels are
    // replaced because the fill below marks everything dirty.
    if (!(cells.columns == cells_.columns && cells.rows == cells_.rows) &&
        !texture_.create(static_cast<unsigned>(cells.columns), static_cast<unsigned>(cells.rows)))
        return false;
    cells_ = cells;
    pixels_.resize(static_cast<std::size_t>(cells.columns * cells.rows * 4));
    fill(background);
    return true;
}

bool CellTexture::holds(long long x, long long y) const
{
    return x >= cells_.left && y >= cells_.top && x < cells_.left + cells_.columns &&
           y < cells_.top + cells_.rows;
}

void CellTexture::set(long long x, long long y, sf::Color color)
{
    if (!holds(x, y))
        return;
    const long long column = x - cells_.left;
    const long long row = y - cells_.top;
    // Rows lie one after another at 4 bytes a texel: with 10 columns, column 2 of row 1 starts at
    // byte (10 + 2) * 4 = 48.
    sf::Uint8* texel = &pixels_[static_cast<std::size_t>((row * cells_.columns + column) * 4)];
    texel[0] = color.r;
    texel[1] = color.g;
    texel[2] = color.b;
    texel[3] = color.a;
    if (dirty_.empty()) {
        dirty_ = {column, row, 1, 1};
        return;
    }
    // The far edges are taken before left and top move, since they depend on the old values. A
    // dirty texel at (2, 1) joined by (5, 0) gives left 2, top 0, 4 columns, 2 rows, including
    // unchanged texels between.
    const long long right = std::max(dirty_.left + dirty_.columns, column + 1);
    const long long bottom = std::max(dirty_.top + dirty_.rows, row + 1);
    dirty_.left = std::min(dirty_.left, column);
    dirty_.top = std::min(dirty_.top, row);
    dirty_.columns = right - dirty_.left;
    dirty_.rows = bottom - dirty_.top;
}

void CellTexture::fill(sf::Color color)
{
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = color.r;
        pixels_[i + 1] = color.g;
        pixels_[i + 2] = color.b;
        pixels_[i + 3] = color.a;
    }
    dirty_ = {0, 0, cells_.columns, cells_.rows};
}

void CellTexture::assign(std::vector<sf::Uint8>&& rgba)
{
    // On this early return the caller's buffer has not been moved from.
    if (rgba.size() != pixels_.size() || rgba == pixels_)
        return;
    pixels_ = std::move(rgba);
    dirty_ = {0, 0, cells_.columns, cells_.rows};
}

void CellTexture::upload()
{
    if (dirty_.empty())
        return;
    // The dirty rectangle never leaves the texture, so equal sizes mean it starts at (0, 0) and
    // the buffer can go up as it is.
    if (dirty_.columns == cells_.columns && dirty_.rows == cells_.rows) {
        texture_.update(pixels_.data());
    } else {
        // The changed rectangle's rows, gathered into one block.
        std::vector<sf::Uint8> block(static_cast<std::size_t>(dirty_.columns * dirty_.rows * 4));
        for (long long row = 0; row < dirty_.rows; ++row) {
            // The texture update expects tightly packed rows, but in the buffer consecutive rows
            // are a full texture width apart.
            const auto from =
                pixels_.begin() + static_cast<std::ptrdiff_t>(
                                      ((dirty_.top + row) * cells_.columns + dirty_.left) * 4);
            std::copy(from, from + static_cast<std::ptrdiff_t>(dirty_.columns * 4),
                      block.begin() + static_cast<std::ptrdiff_t>(row * dirty_.columns * 4));
        }
        texture_.update(block.data(), static_cast<unsigned>(dirty_.columns),
                        static_cast<unsigned>(dirty_.rows), static_cast<unsigned>(dirty_.left),
                        static_cast<unsigned>(dirty_.top));
    }
    dirty_ = {};
}

void CellTexture::draw(sf::RenderTarget& target, int block_size, sf::Vector2<double> scale)
{
    if (cells_.empty())
        return;
    upload();
    const float left = world(cells_.left, block_size, scale.x);
    const float top = world(cells_.top, block_size, scale.y);
    const float right = world(cells_.left + cells_.columns, block_size, scale.x);
    const float bottom = world(cells_.top + cells_.rows, block_size, scale.y);
    const auto columns = static_cast<float>(cells_.columns);
    const auto rows = static_cast<float>(cells_.rows);
    // Texture coordinates are in texels, so each cell spans exactly one.
    const sf::Vertex quad[] = {{{left, top}, {0.f, 0.f}},
                               {{right, top}, {columns, 0.f}},
                               {{right, bottom}, {columns, rows}},
                               {{left, bottom}, {0.f, rows}}};
    sf::RenderStates states(&texture_);
    // Every texel is opaque: nothing beneath needs blending.
    states.blendMode = sf::BlendNone;
    target.draw(quad, 4, sf::Quads, states);
}

} // namespace grid
