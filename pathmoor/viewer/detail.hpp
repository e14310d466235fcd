#pragma once

// What a zoomed frame draws, by the size a cell takes on screen: marker
// shapes while they are large enough to read, one texel a cell below, and
// the few marks that must never vanish (the start, the target, the next
// node) kept a few pixels wide at any zoom.

#include "frame/grid_view.hpp"
#include "search/astar_records.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <vector>

namespace pathmoor {

// Cells smaller than this many window pixels are drawn as texels: the
// inset squares would leave gaps of a pixel or less between them.
constexpr double TEXEL_CELLS_BELOW = 20.0;
// Parent links and the difference badges need at least this much.
constexpr double LINKS_FROM = 35.0;
// Grid lines 2 pixels thick from TEXEL_CELLS_BELOW up, 1 pixel thick
// from here up; below, they would cover more than a tenth of the cells.
constexpr double GRID_FROM = 10.0;
// The smallest edge, in window pixels, of the start and target discs and
// of the next node's frame.
constexpr double MARK_MIN_PIXELS = 8.0;

// Grid line thickness in window pixels for cells of this size; 0: none.
float grid_line_pixels(double cell_pixels);

// Whether a rectangle of cells holds the cell.
bool holds(const grid::CellRect& cells, const AStar::Position& cell);

// The colour a translucent fill leaves on black, opaque.
sf::Color over_black(sf::Color fill);

// The brown tint of a cell that costs `cost` to enter: fully transparent
// at cost 1, so that pictures without costs stay as they are, then a step
// more opaque for each doubling up to 64, and brighter beyond, up to the
// dearest cost, 1e6; a cell shows brighter than any cheaper one.
sf::Color cost_tint(double cost);

// Appends the tint of `cell` as two triangles over the same inset square
// the list marks fill, so that the grid lines stay as they are.
void append_cost_tint(std::vector<sf::Vertex>& triangles, const AStar::Position& cell,
                      sf::Color tint);

// A frame along the inside of the cell's border, at least MARK_MIN_PIXELS
// wide on screen (and then centred on the cell), drawn in world units.
void draw_frame_mark(sf::RenderTarget& target, const grid::GridView& view,
                     const AStar::Position& cell, sf::Color color);

// A disc centred on the cell with a white ring, at least MARK_MIN_PIXELS
// across on screen.
void draw_disc_mark(sf::RenderTarget& target, const grid::GridView& view,
                    const AStar::Position& cell, sf::Color fill);

} // namespace pathmoor
