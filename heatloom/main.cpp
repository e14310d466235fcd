// The influence editor: drop allies, enemies and buildings on the grid with
// the left mouse button, remove them with the right one, choose the kind with
// the keys 1 to 3 and 5 to 9 (4: walls, which influence walks around), and watch their summed
// influence; V shows the other maps drawn from the same objects, F the front line, and I the
// numbers behind the cell under the pointer; E writes the threat as a costs file for pathmoor.

#include "app/editor.hpp"
#include "app/field_picture.hpp"
#include "commands/launch.hpp"
#include "commands/usage.hpp"
#include "formats/kinds_file.hpp"
#include "formats/objects_document.hpp"
#include "frame/window_setup.hpp"
#include "window_system/window_system.hpp"

#include <SFML/Graphics/RenderWindow.hpp>

#include <iostream>
#include <utility>

using namespace heatloom;

int main(int argc, char* argv[])
{
    grid::configure_allocator();
    const auto launch_or_status = read_command_line(argc, argv, std::cout, std::cerr);
    if (const int* status = std::get_if<int>(&launch_or_status))
        return *status;
    // Not a status, so a launch: no check left to throw from main.
    const Launch& launch = *std::get_if<Launch>(&launch_or_status);
    if (launch.print_kinds)
        return print_kinds(launch, std::cout, std::cerr);
    if (launch.field || launch.costs) {
        FieldShown picture;
        if (!launch.png.empty())
            picture = [&launch](const InfluenceMap& map) {
                return write_field_picture(map, launch.view, launch.png, std::cerr);
            };
        return run_field(launch, std::cerr, picture);
    }
    auto kinds = load_kinds(launch.kinds_file, std::cerr);
    auto opened = kinds ? open_objects(launch.file, *kinds, std::cerr) : std::nullopt;
    if (!opened)
        return cli::EXIT_BAD_FILE;
    if (!grid::display_reachable(PROGRAM.name, std::cerr))
        return cli::EXIT_NO_DISPLAY;
    std::cout << "Heatloom!" << std::endl;

    sf::RenderWindow window;
    grid::open_window(window, INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT, "Heatloom!",
                      sf::Style::Resize | sf::Style::Close);
    Editor editor(window, launch.file, std::move(*kinds), std::move(*opened), launch.spreading);

    while (window.isOpen()) {
        // Events: every event of the pass goes to the editor.
        editor.start_pass();
        sf::Event event{};
        while (window.pollEvent(event))
            editor.feed(event);
        // Update: Escape, then the pass's mouse presses.
        editor.update();
        if (!window.isOpen())
            break;
        // Draw: only when the scene differs from the frame on screen.
        const InspectedScene scene = editor.scene();
        if (editor.needs_frame(scene))
            editor.draw(scene);
        // End the pass at its pace.
        editor.end_pass();
    }
    return 0;
}
