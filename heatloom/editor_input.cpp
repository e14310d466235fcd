/*
 * Turns polled mouse buttons into map edits, digit keys into object presets and frame times into a
 * pause decision. The latches hold the button state between samples, so the caller must pass the
 * same ones each time for a held button to act once.
 */
#include "editor_input.hpp"

#include "grid_frame.hpp"

namespace heatloom {

namespace {

void echo_click(std::ostream& console, const char* press, int mouse_x, int mouse_y,
                int cell_x, int cell_y)
{
    console << press << mouse_x << ", " << mouse_y << ")" << std::endl;
    console << "block coords -> (" << cell_x << ", " << cell_y << ")" << std::endl;
}

} // namespace

void sample_mouse(const grid::WindowInput& input, MouseLatches& latches, InfluenceMap& map,
                  ObjectType* cur_obj_type, std::ostream& console)
{
    const int mouse_x = input.mouse_x();
    const int mouse_y = input.mouse_y();
    const int cell_x = grid::pixel_to_cell(mouse_x, BLOCK_SIZE);
    const int cell_y = grid::pixel_to_cell(mouse_y, BLOCK_SIZE);

    // Sampled on every call, up or down: readings down, down, up, down give edges at the first and
    // fourth only.
    if (latches.left_mouse_down.sample(input.is_button_down(sf::Mouse::Left))) {
        echo_click(console, "left down at (", mouse_x, mouse_y, cell_x, cell_y);
        map.AddObject(cell_x, cell_y, cur_obj_type);
    }
    // When both buttons go down in one sample, the object just placed is removed again and the
    // cell ends empty.
    if (latches.right_mouse_down.sample(input.is_button_down(sf::Mouse::Right))) {
        echo_click(console, "right down at (", mouse_x, mouse_y, cell_x, cell_y);
        map.RemoveObject(cell_x, cell_y);
    }
}

ObjectType* preset_for_key(sf::Keyboard::Key key, Presets& presets)
{
    switch (key) {
    case sf::Keyboard::Num1:
    case sf::Keyboard::Numpad1:
        // Points into the caller's presets, which must outlive it.
        return &presets.ot_ally;
    case sf::Keyboard::Num2:
    case sf::Keyboard::Numpad2:
        return &presets.ot_enemy;
    case sf::Keyboard::Num3:
    case sf::Keyboard::Numpad3:
        return &presets.ot_building;
    default:
        return nullptr;
    }
}

bool pause_after_frame(float frame_time)
{
    // Compared in double: a frame of exactly 0.025f (a hair above 0.025)
    // gets no pause.
    return static_cast<double>(frame_time) < 0.025;
}

} // namespace heatloom
