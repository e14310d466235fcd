#pragma once

// The grid both programs draw on: its cell size and creation size, the
// scale factors of a resized window, pixel to cell, and the grid lines.

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <vector>

namespace grid {

// What a program's grid looks like: the edge of a cell in screen pixels,
// the size its window had when it was created (the fixed drawing area)
// and the on-screen thickness of the grid lines.
struct GridSpec {
    int block_size;
    int init_width;
    int init_height;
    float line_thickness;
};

// The two factors that turn screen pixels into drawing units once a window
// no longer has its creation size: creation size / current size.
struct ScaleFactors {
    double window_width_adj;
    double window_height_adj;
};

ScaleFactors scale_factors(int init_width, int init_height, unsigned width, unsigned height);

// Pixel to cell: integer division truncating toward zero; no scale factor,
// since a cell is always block_size pixels on screen.
inline int pixel_to_cell(int pixel, int block_size)
{
    return pixel / block_size;
}

// Draws white grid lines centred on the cell boundaries of the target's
// current size: all horizontal lines top to bottom, then all vertical lines
// left to right, in one draw call. Neither clears nor presents the frame.
void drawGrid(sf::RenderTarget& target, const GridSpec& layout);

// The same for a window of window_size pixels, into a target of any size
// whose view is that window's drawing area.
void drawGrid(sf::RenderTarget& target, const GridSpec& layout, sf::Vector2u window_size);

// The lines drawGrid draws, appended as triangles in drawing units.
void append_grid_lines(std::vector<sf::Vertex>& triangles, const GridSpec& layout,
                       sf::Vector2u window_size);

} // namespace grid
