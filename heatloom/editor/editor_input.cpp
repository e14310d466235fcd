/*
 * Turns the mouse presses gathered since the last sample into edits of the influence map. Each
 * pixel becomes a cell, the optional edge may refuse that cell, and what passes is echoed and then
 * placed or cleared. A separate rule decides from the frame time whether the loop pauses.
 */
#include "editor/editor_input.hpp"

#include "files/grid_edge.hpp"
#include "frame/grid_frame.hpp"
#include "frame/grid_view.hpp"

namespace heatloom {

namespace {

sf::Vector2i cell_of(const sf::Vector2i& pixel, const grid::GridView* grid_view)
{
    if (grid_view != nullptr)
        return grid_view->cell_at(pixel);
    return {grid::pixel_to_cell(pixel.x, BLOCK_SIZE), grid::pixel_to_cell(pixel.y, BLOCK_SIZE)};
}

void echo_click(std::ostream& console, const char* press, const sf::Vector2i& pixel,
                const sf::Vector2i& cell)
{
    // `press` brings the opening bracket: "left down at (" with pixel 30, 60 prints "left down at
    // (30, 60)".
    console << press << pixel.x << ", " << pixel.y << ")" << std::endl;
    console << "block coords -> (" << cell.x << ", " << cell.y << ")" << std::endl;
}

bool accepted(const sf::Vector2i& cell, files::GridEdge* edge)
{
    // Without an edge no cell is refused.
    return edge == nullptr || edge->accepts(cell.x, cell.y);
}

} // namespace

void sample_mouse(MousePresses& presses, InfluenceMap& map, Brush brush, std::ostream& console,
                  const grid::GridView* grid_view, files::GridEdge* edge)
{
    // take() empties the button's list, so a press is served once, even if it is refused below.
    for (const sf::Vector2i& pixel : presses.left_mouse_down.take()) {
        const sf::Vector2i cell = cell_of(pixel, grid_view);
        if (!accepted(cell, edge))
            continue;
        echo_click(console, "left down at (", pixel, cell);
        if (brush.wall)
            map.AddWall(cell.x, cell.y);
        else
            map.AddObject(cell.x, cell.y, brush.kind);
    }
    // Served after the left presses whatever the order of arrival: both buttons on one cell in one
    // sample leave it empty.
    for (const sf::Vector2i& pixel : presses.right_mouse_down.take()) {
        const sf::Vector2i cell = cell_of(pixel, grid_view);
        if (!accepted(cell, edge))
            continue;
        echo_click(console, "right down at (", pixel, cell);
        map.ClearCell(cell.x, cell.y);
    }
}

void sample_mouse(MousePresses& presses, InfluenceMap& map, ObjectType* cur_obj_type,
                  std::ostream& console)
{
    sample_mouse(presses, map, Brush{cur_obj_type, false}, console);
}

bool pause_after_frame(float frame_time)
{
    // Compared in double: a frame of exactly 0.025f (a hair above 0.025)
    // gets no pause.
    return static_cast<double>(frame_time) < 0.025;
}

} // namespace heatloom
