// The influence editor: drop allies, enemies and buildings on the grid with
// the left mouse button, remove them with the right one, choose the kind with
// the keys 1 to 3 (4: walls, which influence walks around), and watch their summed influence; V
// shows the other maps drawn from the same objects, F the front line, and I the numbers behind the
// cell under the pointer; E writes the threat as a costs file for pathmoor.

#include "editor/editor_input.hpp"
#include "editor/editor_scene.hpp"
#include "editor/inspector_view.hpp"
#include "editor/look_keys.hpp"
#include "editor/map_view.hpp"
#include "field/influence_map.hpp"
#include "files/grid_edge.hpp"
#include "files/launch.hpp"
#include "files/objects_document.hpp"
#include "files/usage.hpp"
#include "frame/frame_schedule.hpp"
#include "frame/grid_view.hpp"
#include "frame/quit_guard.hpp"
#include "frame/save_key.hpp"
#include "frame/view_input.hpp"
#include "frame/window_grow.hpp"
#include "frame/window_input.hpp"
#include "frame/window_setup.hpp"
#include "panel/inspector_input.hpp"
#include "panel/text_panel.hpp"
#include "window_system/window_system.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>

#include <iostream>

using namespace heatloom;

int main(int argc, char* argv[])
{
    grid::configure_allocator();
    const auto launch_or_status = read_command_line(argc, argv, std::cout, std::cerr);
    if (const int* status = std::get_if<int>(&launch_or_status))
        return *status;
    // Not a status, so a launch: no check left to throw from main.
    const Launch& launch = *std::get_if<Launch>(&launch_or_status);
    if (launch.field || launch.costs)
        return run_field(launch, std::cerr);
    auto opened = open_objects(launch.file, std::cerr);
    if (!opened)
        return cli::EXIT_BAD_FILE;
    if (!grid::display_reachable(PROGRAM.name, std::cerr))
        return cli::EXIT_NO_DISPLAY;
    std::cout << "Heatloom!" << std::endl;

    sf::RenderWindow window;
    grid::open_window(window, INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT, "Heatloom!",
                      sf::Style::Resize | sf::Style::Close);
    grid::WindowInput input;
    MousePresses presses;

    // The kinds outlive the map, whose objects point to them.
    Presets presets;
    InfluenceMap influence_map;
    size_field(influence_map, opened->map_size, window.getSize().x, window.getSize().y);
    put_objects(influence_map, opened->placements, presets);
    const files::CellExtent extent = opened_extent(*opened);
    const grid::WindowFit opened_size =
        grid::grow_to_cells(window, extent.columns, extent.rows, BLOCK_SIZE, PROGRAM.name,
                            "the map", std::cerr, true);
    Brush brush{&presets.ot_ally};

    // Wheel, middle drag and Z: a field larger than the window can be seen.
    grid::GridView grid_view(BLOCK_SIZE, {opened_size.width, opened_size.height});
    // A map larger than the screen opens fitted into the window.
    if (!opened_size.fits)
        grid_view.fit({0, 0, extent.columns, extent.rows});
    grid::ViewInput view_input([&influence_map] {
        return grid::CellRect{0, 0, influence_map.width, influence_map.height};
    });
    grid::InspectorInput inspector(grid::panel_font, grid::missing_font_notice(), std::cerr);
    LookKeys look_keys;
    grid::FrameSchedule<InspectedScene> frames(window);
    // Times the span between the last two passes.
    sf::Clock frame_clock;
    // The objects as their file holds them, to tell an edit from none; a
    // press not yet sampled may be one.
    const auto file_text = [&] {
        return write_objects(influence_map.objects, influence_map.walls, presets, opened->map_size);
    };
    std::string kept = launch.file.empty() ? "" : file_text();
    grid::QuitGuard quit(PROGRAM.name, !launch.file.empty(),
                         [&] { return presses.pending() || file_text() != kept; });
    files::GridEdge edge(PROGRAM.name, std::cerr);

    while (window.isOpen()) {
        const char* had_notice = grid::bottom_notice(quit, edge.shown_notice());
        sf::Event event{};
        quit.start_batch();
        inspector.start_batch();
        look_keys.start_batch();
        while (window.pollEvent(event)) {
            input.feed(event);
            presses.feed(event);
            inspector.feed(event);
            look_keys.feed(event);
            view_input.feed(event, grid_view);
            if (quit.closes(event, std::cerr))
                window.close();
            switch (event.type) {
            case sf::Event::Resized:
                // The window's own size, not the event's: a later resize may
                // already be under way. A map's field keeps its size.
                size_field(influence_map, opened->map_size, window.getSize().x, window.getSize().y);
                break;
            case sf::Event::KeyPressed:
                if (grid::is_save_key(event.key)) {
                    if (save_objects(influence_map, presets, opened->map_size, opened->save_target,
                                     std::cerr)) {
                        kept = file_text();
                        quit.saved();
                    }
                } else if (ObjectType* preset = preset_for_key(event.key.code, presets))
                    brush = {preset, false};
                else if (is_wall_key(event.key.code))
                    brush.wall = true;
                else if (is_costs_key(event.key))
                    save_costs(influence_map, costs_file_name(launch.file), std::cerr);
                break;
            default:
                break;
            }
        }

        // Closing lets the pass finish: a press taken in this pass still counts.
        if (!quit.has_file() && input.take_key_down(sf::Keyboard::Escape))
            window.close();
        sample_mouse(presses, influence_map, brush, std::cout, &grid_view, &edge);

        if (!window.isOpen())
            break;

        const char* notice = grid::bottom_notice(quit, edge.shown_notice());
        if (notice != had_notice)
            frames.contents_lost();
        const MapLook look = look_keys.look();
        const InspectedScene scene =
            inspected_scene(influence_map, window.getSize(), inspector, look, &grid_view);
        if (frames.needs_frame(scene)) {
            window.clear(sf::Color::Black);
            if (grid_view.at_own_size()) {
                draw_influence_map(window, influence_map, sf::Color::Black, look);
                draw_grid(window);
            } else {
                draw_viewed_map(window, influence_map, grid_view, sf::Color::Black, look);
            }
            draw_view_label(window, look.view, grid::panel_font());
            draw_inspector_panel(window, influence_map, presets, scene.panel_pointer,
                                 inspector.font(), look.view, &grid_view);
            if (notice != nullptr && grid::panel_font() != nullptr)
                grid::draw_bottom_notice(window, *grid::panel_font(), notice);
            window.display();
            frames.presented(scene);
        }
        frames.end_pass();

        if (pause_after_frame(frame_clock.restart().asSeconds()))
            sf::sleep(sf::seconds(PAUSE_SECONDS));
    }
    return 0;
}
