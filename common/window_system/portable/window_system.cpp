#include "window_system/window_system.hpp"

#include <fstream>

// The window system's edge with SFML alone, for a build without the X11
// extras: each call does what SFML offers, or nothing where SFML has no
// equivalent.

namespace grid {

WindowSystemExtras window_system_extras()
{
    return {};
}

// Where SFML runs without X11 there is always a display; elsewhere SFML
// reports a display it cannot open itself.
bool display_reachable(const std::string&, std::ostream&)
{
    return true;
}

void create_window(sf::Window& window, sf::VideoMode mode, const std::string& title,
                   sf::Uint32 style, const sf::ContextSettings& settings)
{
    window.create(mode, title, style, settings);
}

WindowRoom window_room(const sf::Window&)
{
    const sf::VideoMode screen = sf::VideoMode::getDesktopMode();
    return {0, 0, screen.width, screen.height};
}

void show_window(sf::Window& window)
{
    window.setVisible(true);
}

void take_focus(sf::Window& window)
{
    window.requestFocus();
}

// SFML's event queues are per window here: nothing of a closed window's
// stays behind for another to drop.
void drop_events_of_closed_windows(sf::Window&) {}

ExposureWatch::ExposureWatch(const sf::Window& window) : handle_(window.getSystemHandle()) {}

ExposureWatch::~ExposureWatch() = default;

// Without a connection of its own the program sees no exposures; the
// compositors of the systems SFML runs on without X11 keep a window's
// picture.
bool ExposureWatch::take_exposures()
{
    return false;
}

void configure_allocator() {}

void release_kept_memory() {}

std::string match_font_file(const std::string&)
{
    const std::string file = GRIDBENCH_PANEL_FONT;
    if (file.empty() || !std::ifstream(file))
        return {};
    return file;
}

std::string font_lookup_description(const std::string&)
{
    const std::string file = GRIDBENCH_PANEL_FONT;
    if (file.empty())
        return "this build names no font file: set GRIDBENCH_PANEL_FONT";
    return "this build looks only at " + file + ", set by GRIDBENCH_PANEL_FONT";
}

} // namespace grid
