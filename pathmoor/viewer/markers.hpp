#pragma once

// The shapes that mark cells: start, target, lists, the next node, links.

#include "search/astar_records.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>

namespace pathmoor {

const int BLOCK_SIZE = 70;
const int INIT_WINDOW_WIDTH = 400;
const int INIT_WINDOW_HEIGHT = 300;

// Marker shapes, built in pixel units. Each one's origin is the point that
// lands on the top-left corner of the cell it marks (or, for a parent link,
// on the cell's centre).

// Green or yellow disc with a white ring, centred in the cell.
sf::CircleShape make_start_sprite();
sf::CircleShape make_target_sprite();

// 60 x 60 square inset 5 pixels from every side of the cell.
sf::RectangleShape make_cell_sprite(sf::Color fill);
// The same square, transparent, with a 5-pixel frame filling the margin.
sf::RectangleShape make_frame_sprite(sf::Color frame);
sf::RectangleShape make_unwalkable_sprite();

// A 14 x 14 badge in the top-left corner of the cell's inset square, clear
// of the discs and of the 5-pixel frames, so that it covers little of the
// colour of the square beneath it: a black square (the rim), and over it a
// 10 x 10 square of the badge's colour. Two plain squares rather than one
// with an outline: an outline costs four times the triangles.
sf::RectangleShape make_badge_rim_sprite();
sf::RectangleShape make_badge_sprite(sf::Color fill);

// Black bar 28 pixels long and 5 thick with a white outline, starting at its
// origin and pointing right before it is rotated.
sf::RectangleShape make_parent_sprite();

// Angle, in degrees counter-clockwise as seen on screen, of the direction
// from a node at (x, y) toward its parent at (px, py).
float parent_angle(int x, int y, int px, int py);

// Places a cell marker at the top-left corner of the cell, in drawing units.
void place_at_cell(sf::Transformable& shape, const AStar::Position& cell,
                   double window_width_adj = 1.0, double window_height_adj = 1.0);

// Places and turns the parent link of the node in (x, y) toward (px, py).
void place_parent_link(sf::Transformable& shape, int x, int y, int px, int py);

} // namespace pathmoor
