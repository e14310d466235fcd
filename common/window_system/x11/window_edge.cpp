#include "window_system/window_system.hpp"

#include "mapped_notice.hpp"
#include "own_display.hpp"

#include <SFML/Window/Context.hpp>

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace grid {

namespace {

Bool is_for_other_window(Display*, XEvent* event, XPointer kept)
{
    // Xlib passes the predicate's argument as a pointer; it holds a window id.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    return event->xany.window != reinterpret_cast<::Window>(kept) ? True : False;
}

} // namespace

WindowSystemExtras window_system_extras()
{
    return {true, true, true, true, true, true, true};
}

void create_window(sf::Window& window, sf::VideoMode mode, const std::string& title,
                   sf::Uint32 style, const sf::ContextSettings& settings)
{
    // A context made current on the library's one connection names it, and
    // keeps it open until the window holds it too; any id it hands out
    // tells its windows from other programs'.
    const sf::Context probe;
    Display* library = glXGetCurrentDisplay();
    const MappedNotice notice(library != nullptr ? XAllocID(library) : 0);
    window.create(mode, title, style, settings);
}

void show_window(sf::Window& window)
{
    // The library's own show would wait, without sleeping, for the window
    // to be at least partly visible; mapped here, it paints when exposed.
    map_window(window.getSystemHandle());
}

void take_focus(sf::Window& window)
{
    request_focus(window.getSystemHandle());
}

ExposureWatch::ExposureWatch(const sf::Window& window) : handle_(window.getSystemHandle())
{
    // Other clients may select Expose on a window too; each gets its own
    // copy of the events.
    watch_window(handle_);
}

ExposureWatch::~ExposureWatch()
{
    unwatch_window(handle_);
}

bool ExposureWatch::take_exposures()
{
    return take_exposed(handle_);
}

void drop_events_of_closed_windows(sf::Window& window)
{
    // The library's windows and GL contexts share its one connection, which
    // GLX names while one of those contexts is current.
    if (!window.setActive(true))
        return;
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr)
        return;
    // The round trip queues every event the server sent before it, the last
    // ones of the windows already closed among them.
    XSync(display, False);
    XEvent event;
    // The window id, passed as Xlib's pointer-typed predicate argument.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast,performance-no-int-to-ptr)
    const XPointer kept = reinterpret_cast<XPointer>(window.getSystemHandle());
    while (XCheckIfEvent(display, &event, is_for_other_window, kept)) {
    }
}

} // namespace grid
