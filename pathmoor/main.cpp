// The scenario editor: place a start, a target and blocked cells, then press
// Return to watch the weight-1.0 and the weight-10.0 search on them.

#include "app/editor.hpp"
#include "app/trace_pictures.hpp"
#include "batch/batch.hpp"
#include "commands/launch.hpp"
#include "commands/trace.hpp"
#include "commands/usage.hpp"
#include "formats/scenario_document.hpp"
#include "frame/window_setup.hpp"
#include "viewer/markers.hpp"
#include "window_system/window_system.hpp"

#include <iostream>
#include <unistd.h>

using namespace pathmoor;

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
    if (launch.trace) {
        TraceOutputs outputs;
        outputs.rule = launch.options.rule;
        outputs.searches = launch.options.searches;
        outputs.costs_file = launch.options.costs_file;
        outputs.posthoc = launch.posthoc;
        if (!launch.png.empty())
            outputs.search_ended = final_frame_pictures(launch.png, std::cerr);
        return run_trace(launch.file, std::cerr, outputs);
    }
    auto opened = open_scenario(launch.file, std::cerr, launch.options.costs_file);
    if (!opened)
        return cli::EXIT_BAD_FILE;
    if (!grid::display_reachable(PROGRAM.name, std::cerr))
        return cli::EXIT_NO_DISPLAY;
    std::cout << "Pathmoor!" << std::endl;

    sf::RenderWindow window;
    grid::open_window(window, INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT, "Pathmoor!",
                      sf::Style::Resize | sf::Style::Close);
    Editor editor(window, std::move(*opened), !launch.file.empty(), launch.options.rule,
                  launch.options.searches);

    while (window.isOpen()) {
        // Events; a key that asks for searches ends the pass's events.
        editor.start_pass();
        sf::Event event{};
        while (window.isOpen() && !editor.searches_asked() && window.pollEvent(event))
            editor.handle(event);
        // Update: the searches asked for, each in its viewer; Escape.
        editor.update();
        if (!window.isOpen())
            break;
        // Draw, when the picture changed.
        editor.draw();
    }
    return 0;
}
