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
    console << press << pixel.x << ", " << pixel.y << ")" << std::endl;
    console << "block coords -> (" << cell.x << ", " << cell.y << ")" << std::endl;
}

bool accepted(const sf::Vector2i& cell, files::GridEdge* edge)
{
    return edge == nullptr || edge->accepts(cell.x, cell.y);
}

} // namespace

void sample_mouse(MousePresses& presses, InfluenceMap& map, Brush brush, std::ostream& console,
                  const grid::GridView* grid_view, files::GridEdge* edge)
{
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

namespace {

// Where a digit key's kind stands in the list: 1 to 3 the first three, 5 to
// 9 the next five; -1 for any other key.
int kind_index_of_key(sf::Keyboard::Key key)
{
    int digit = -1;
    if (key >= sf::Keyboard::Num0 && key <= sf::Keyboard::Num9)
        digit = key - sf::Keyboard::Num0;
    else if (key >= sf::Keyboard::Numpad0 && key <= sf::Keyboard::Numpad9)
        digit = key - sf::Keyboard::Numpad0;
    if (digit >= 1 && digit <= 3)
        return digit - 1;
    if (digit >= 5)
        return digit - 2;
    return -1;
}

} // namespace

ObjectType* kind_for_key(sf::Keyboard::Key key, Kinds& kinds)
{
    const int index = kind_index_of_key(key);
    if (index < 0 || static_cast<std::size_t>(index) >= kinds.size())
        return nullptr;
    return &kinds.at(static_cast<std::size_t>(index));
}

bool is_wall_key(sf::Keyboard::Key key)
{
    return key == sf::Keyboard::Num4 || key == sf::Keyboard::Numpad4;
}

bool is_costs_key(const sf::Event::KeyEvent& key)
{
    return key.code == sf::Keyboard::E && !key.control && !key.alt && !key.system;
}

bool pause_after_frame(float frame_time)
{
    // Compared in double: a frame of exactly 0.025f (a hair above 0.025)
    // gets no pause.
    return static_cast<double>(frame_time) < 0.025;
}

} // namespace heatloom
