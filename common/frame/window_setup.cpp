#include "window_setup.hpp"

#include "mapped_notice.hpp"
#include "own_display.hpp"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace grid {

namespace {

Bool is_for_other_window(Display*, XEvent* event, XPointer kept)
{
    return event->xany.window != reinterpret_cast<::Window>(kept) ? True : False;
}

} // namespace

ExposureWatch::ExposureWatch(const sf::Window& window) : handle_(window.getSystemHandle())
{
    // Other clients may select Expose on a window too; each gets its own
    // copy of the events.
    watch_window(handle_);
}

ExposureWatch::~ExposureWatch() { unwatch_window(handle_); }

bool ExposureWatch::take_exposures() { return take_exposed(handle_); }

void open_window(sf::RenderWindow& window, unsigned width, unsigned height,
                 const std::string& title, sf::Uint32 style)
{
    const sf::ContextSettings settings(24, 8, 0);
    {
        const MappedNotice notice(title);
        window.create(sf::VideoMode(width, height, 32), title, style, settings);
    }
    // The drawing area is the creation size for the window's whole life, even
    // if the window system resized the window before it was first shown.
    window.setView(sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(width),
                                          static_cast<float>(height))));
    window.setVerticalSyncEnabled(true);

    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    // A window larger than the desktop keeps its title bar on screen.
    const int left = std::max(0, (static_cast<int>(desktop.width) - static_cast<int>(width)) / 2);
    const int top = std::max(0, (static_cast<int>(desktop.height) - static_cast<int>(height)) / 2);
    window.setPosition(sf::Vector2i(left, top));
    request_focus(window.getSystemHandle());
}

void set_shown(sf::RenderWindow& window, bool shown)
{
    if (!shown) {
        window.setVisible(false);
        return;
    }
    // The library's own show would wait, without sleeping, for the window
    // to be at least partly visible; mapped here, it paints when exposed.
    map_window(window.getSystemHandle());
    request_focus(window.getSystemHandle());
}

void run_hidden(sf::RenderWindow& window, const std::function<void()>& work)
{
    set_shown(window, false);
    work();
    set_shown(window, true);
    drop_events_of_closed_windows(window);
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
    while (XCheckIfEvent(display, &event, is_for_other_window,
                         reinterpret_cast<XPointer>(window.getSystemHandle()))) {
    }
}

} // namespace grid
