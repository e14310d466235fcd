#pragma once

// Draws the field, its views, the walls, the objects, the front line and the
// grid into a window.

#include "editor/safest_keys.hpp"
#include "field/influence_map.hpp"
#include "field/views.hpp"
#include "frame/grid_frame.hpp"
#include "frame/grid_view.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

namespace heatloom {

// Radius of an object's disc, in screen pixels.
const float OBJECT_RADIUS = 8.802817f;

// The front line: a band of FRONT_LINE_WIDTH pixels centred on each cell
// edge of the line, reaching half its width past the edge's ends so that
// stretches meet at the corners. Cyan: apart from every colour of the cells
// (blue, red, magenta) and of the objects (green, yellow, white).
const sf::Color FRONT_LINE_COLOR(0, 255, 255);
const int FRONT_LINE_WIDTH = 4;

// Paints the map into a target whose view is the creation rectangle
// (0, 0, INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT) stretched over its current
// size: every non-zero cell as a 25 x 25 pixel square, blue or red with a
// logarithmic brightness relative to the extreme of its sign, column by
// column; then every object as a disc in its kind's colour, centred in its
// cell. Cells stay 25 pixels and discs round whatever the target's size.
// Draws nothing into a target with a zero-sized side.
// Wall cells of the field are painted WALL_COLOR.
// The squares go to the target as one opaque quad showing a texture of one
// texel per cell, unpainted cells in `background`, the colour the target was
// cleared to; the discs as one vertex array.
// With a look other than the default, the cells show the look's view,
// scaled to that view's own extremes (views of magnitudes in magenta), and
// the front line goes between the cells and the discs.
void draw_influence_map(sf::RenderTarget& target, const InfluenceMap& map,
                        sf::Color background = sf::Color::Black, MapLook look = {});

// The same for a window of window_size pixels, into a target of any size
// whose view is that window's drawing area.
void draw_influence_map(sf::RenderTarget& target, const InfluenceMap& map, sf::Vector2u window_size,
                        sf::Color background = sf::Color::Black, MapLook look = {});

// Walls, drawn over the background and nothing else, in the grey that
// pathmoor's blocked cells show over its black background.
const sf::Color WALL_COLOR(175, 175, 175);

// The map as a zoomed or panned view shows it: cells, front line and discs
// as above at the cells' own size, and the grid's 1-pixel lines on the
// boundaries of the cells in sight (none once a cell is under 4 pixels),
// all through the view's drawing area; the target's own view is put back.
void draw_viewed_map(sf::RenderTarget& target, const InfluenceMap& map, const grid::GridView& view,
                     sf::Color background = sf::Color::Black, MapLook look = {});

// The answer of Q through the view: a frame of SAFEST_FRAME_WIDTH pixels
// inside the safest cell's edges and a line of SAFEST_LINE_WIDTH pixels from
// the centre of the cell the walk started from to the safest cell's, both
// in the front line's cyan; nothing for a question without an answer.
const int SAFEST_FRAME_WIDTH = 3;
const int SAFEST_LINE_WIDTH = 2;
void draw_safest_mark(sf::RenderTarget& target, const SafestMark& mark, const grid::GridView& view);

// The grid overlay: 1-pixel white lines on the cell boundaries.
const grid::GridSpec GRID{BLOCK_SIZE, INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT, 1.f};
void draw_grid(sf::RenderTarget& target);

} // namespace heatloom
