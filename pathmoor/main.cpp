// The scenario editor: place a start, a target and blocked cells, then press
// Return to watch the weight-1.0 and the weight-10.0 search on them.

#include "editor/editor_keys.hpp"
#include "editor/editor_view.hpp"
#include "editor/scenario.hpp"
#include "files/batch.hpp"
#include "files/grid_edge.hpp"
#include "files/launch.hpp"
#include "files/scenario_document.hpp"
#include "files/scenario_file.hpp"
#include "files/usage.hpp"
#include "frame/frame_schedule.hpp"
#include "frame/grid_frame.hpp"
#include "frame/quit_guard.hpp"
#include "frame/save_key.hpp"
#include "frame/view_input.hpp"
#include "frame/window_grow.hpp"
#include "frame/window_input.hpp"
#include "frame/window_setup.hpp"
#include "panel/panel_font.hpp"
#include "panel/text_panel.hpp"
#include "search/search_list.hpp"
#include "viewer/a_star.hpp"
#include "viewer/key_help.hpp"
#include "viewer/markers.hpp"
#include "window_system/window_system.hpp"

#include <iostream>
#include <unistd.h>

using namespace pathmoor;

namespace {

grid::ScaleFactors current_factors(const sf::RenderWindow& window)
{
    return grid::scale_factors(INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT, window.getSize().x,
                               window.getSize().y);
}

// Hides the editor for the searches of one request, one viewer after the
// other, and shows it again. Each viewer compares its search with the next
// one of the list (the last with the first): with two, with the other.
void run_searches(sf::RenderWindow& window, const SearchRequest& request, AStar::MoveRule rule)
{
    const auto& blocked = request.unwalkables_list;
    const std::size_t count = AStar::SEARCH_LIST.size();
    grid::run_hidden(window, [&] {
        for (std::size_t i = 0; i < count; ++i)
            AStar::a_star(request.start, request.target, request.N, request.M, blocked,
                          AStar::SEARCH_LIST[i].weight, AStar::SEARCH_LIST[(i + 1) % count].weight,
                          rule, request.costs);
    });
}

// Returns whether the searches ran, hiding the editor meanwhile.
bool handle_key(sf::RenderWindow& window, Scenario& scenario, sf::Keyboard::Key key,
                AStar::MoveRule rule)
{
    const bool plus = key == sf::Keyboard::Add || key == sf::Keyboard::Equal;
    const bool minus = key == sf::Keyboard::Subtract || key == sf::Keyboard::Hyphen;
    if (const int object_type = object_type_for_key(key)) {
        scenario.object_type = object_type;
    } else if (scenario.object_type == PLACE_COST && (plus || minus)) {
        scenario.scale_cost_brush(plus);
    } else if (key == sf::Keyboard::Return) {
        if (const auto request = scenario.launch(std::cout)) {
            run_searches(window, *request, rule);
            return true;
        }
    }
    return false;
}

// The click acts on the cell the view shows under the pointer, if a file
// can hold that cell.
void handle_click(Scenario& scenario, const sf::Event::MouseButtonEvent& click,
                  const grid::GridView& view, EditorTexels& texels, files::GridEdge& edge)
{
    const bool left = click.button == sf::Mouse::Left;
    if (!left && click.button != sf::Mouse::Right)
        return;
    const sf::Vector2i cell = view.cell_at({click.x, click.y});
    if (!edge.accepts(cell.x, cell.y))
        return;
    const AStar::Position click_pos(cell.x, cell.y);
    if (left)
        scenario.left_click(click_pos);
    else
        scenario.right_click(click_pos);
    texels.edited(click_pos);
}

} // namespace

int main(int argc, char* argv[])
{
    grid::configure_allocator();
    const auto launch_or_status = read_command_line(argc, argv, std::cout, std::cerr);
    if (const int* status = std::get_if<int>(&launch_or_status))
        return *status;
    // Not a status, so a launch: no check left to throw from main.
    const Launch& launch = *std::get_if<Launch>(&launch_or_status);
    if (launch.batch)
        return run_batch_command(batch_options(launch, isatty(STDERR_FILENO) != 0), std::cerr);
    if (launch.trace)
        return run_trace(launch.file, std::cerr, launch.rule, launch.costs_file);
    auto opened = open_scenario(launch.file, std::cerr, launch.costs_file);
    if (!opened)
        return cli::EXIT_BAD_FILE;
    if (!grid::display_reachable(PROGRAM.name, std::cerr))
        return cli::EXIT_NO_DISPLAY;
    std::cout << "Pathmoor!" << std::endl;

    sf::RenderWindow window;
    grid::open_window(window, INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT, "Pathmoor!",
                      sf::Style::Resize | sf::Style::Close);
    grid::WindowInput input;
    Scenario& scenario = opened->scenario;
    const files::CellExtent extent = scenario_extent(scenario);
    const grid::WindowFit opened_size =
        grid::grow_to_cells(window, extent.columns, extent.rows, BLOCK_SIZE, PROGRAM.name,
                            "the map", std::cerr, true);
    grid::ScaleFactors adj = current_factors(window);
    EditorMarkers markers;
    EditorTexels texels;
    grid::FrameSchedule<EditorScene> frames(window);
    // The scenario's count of changes when it was last read or saved.
    std::uint64_t kept = scenario.revision;
    grid::QuitGuard quit(PROGRAM.name, !launch.file.empty(),
                         [&] { return scenario.revision != kept; });
    files::GridEdge edge(PROGRAM.name, std::cerr);
    KeyHelpSwitch key_help;
    std::string shown_title = "Pathmoor!";
    grid::GridView view(BLOCK_SIZE, {opened_size.width, opened_size.height});
    grid::ViewInput view_input([&scenario] { return fit_cells(scenario); });
    // A scenario larger than the screen opens fitted into the window.
    if (!opened_size.fits)
        view.fit(fit_cells(scenario));

    while (window.isOpen()) {
        const char* had_notice = grid::bottom_notice(quit, edge.shown_notice());
        quit.start_batch();
        key_help.start_batch();
        sf::Event event{};
        while (window.isOpen() && window.pollEvent(event)) {
            input.feed(event);
            key_help.feed(event);
            view_input.feed(event, view);
            if (quit.closes(event, std::cerr))
                window.close();
            switch (event.type) {
            case sf::Event::Resized:
                adj = current_factors(window);
                markers.set_scale(adj);
                break;
            case sf::Event::KeyPressed:
                if (grid::is_save_key(event.key)) {
                    if (save_scenario(scenario, opened->save_target, std::cerr)) {
                        kept = scenario.revision;
                        quit.saved();
                    }
                }
                // The editor's picture is gone after it was hidden.
                else if (handle_key(window, scenario, event.key.code, launch.rule))
                    frames.contents_lost();
                // Keys released while the editor was hidden never reached it.
                if (event.key.code == sf::Keyboard::Return)
                    input.release_all();
                break;
            case sf::Event::MouseButtonPressed:
                handle_click(scenario, event.mouseButton, view, texels, edge);
                break;
            default:
                break;
            }
        }
        if (!quit.has_file() && input.take_key_down(sf::Keyboard::Escape))
            window.close();
        if (!window.isOpen())
            break;

        const char* notice = grid::bottom_notice(quit, edge.shown_notice());
        if (notice != had_notice)
            frames.contents_lost();
        EditorScene scene = editor_scene(scenario, window.getSize(), &view);
        if (key_help.on())
            scene.key_help = editor_key_lines(scenario.object_type, scenario.cost_brush);
        // The title names the cost brush while it is chosen.
        if (std::string title = editor_title(scenario.object_type, scenario.cost_brush);
            title != shown_title)
            window.setTitle(shown_title = std::move(title));
        if (frames.needs_frame(scene)) {
            draw_editor_frame(window, markers, scenario, adj, view, texels);
            if (key_help.on())
                draw_key_panel(window, scene.key_help);
            if (notice != nullptr && grid::panel_font() != nullptr)
                grid::draw_bottom_notice(window, *grid::panel_font(), notice);
            window.display();
            frames.presented(scene);
        }
        frames.end_pass();
    }
    return 0;
}
