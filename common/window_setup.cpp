#include "window_setup.hpp"

#include "frame_memory.hpp"

#include <SFML/System/Sleep.hpp>

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>

namespace grid {

namespace {

// A connection of our own to the display: the one the windowing library
// holds is private to it.
Display* focus_display()
{
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

int ignore_x_error(Display*, XErrorEvent*) { return 0; }

Bool is_for_other_window(Display*, XEvent* event, XPointer kept)
{
    return event->xany.window != reinterpret_cast<::Window>(kept) ? True : False;
}

bool wait_until_viewable(Display* display, ::Window handle)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, handle, &attributes) == 0)
            return false;
        if (attributes.map_state == IsViewable)
            return true;
        sf::sleep(sf::milliseconds(10));
    }
    return false;
}

bool window_manager_supports(Display* display, Atom feature)
{
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    if (supported == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False,
                           XA_ATOM, &type, &format, &count, &remaining, &data) == Success
        && data != nullptr) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i)
            found = found || atoms[i] == feature;
    }
    if (data != nullptr)
        XFree(data);
    return found;
}

void ask_window_manager_to_activate(Display* display, ::Window handle, Atom active_window)
{
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = handle;
    event.xclient.message_type = active_window;
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // source: a pager, which focus-stealing prevention lets through
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

} // namespace

void take_focus(sf::Window& window)
{
    Display* display = focus_display();
    if (display == nullptr)
        return;
    const ::Window handle = window.getSystemHandle();
    if (!wait_until_viewable(display, handle))
        return;

    // The window may vanish at any moment (the user closes it); a failed
    // request must not end the program through the default error handler.
    XSync(display, False);
    auto previous = XSetErrorHandler(ignore_x_error);
    const Atom active_window = XInternAtom(display, "_NET_ACTIVE_WINDOW", True);
    if (active_window != None && window_manager_supports(display, active_window)) {
        ask_window_manager_to_activate(display, handle, active_window);
    } else {
        XRaiseWindow(display, handle);
        XSetInputFocus(display, handle, RevertToPointerRoot, CurrentTime);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
}

ExposureWatch::ExposureWatch(const sf::Window& window) : handle_(window.getSystemHandle())
{
    Display* display = focus_display();
    if (display == nullptr)
        return;
    // Other clients may select Expose on a window too; each gets its own
    // copy of the events.
    auto previous = XSetErrorHandler(ignore_x_error);
    XSelectInput(display, handle_, ExposureMask);
    XSync(display, False);
    XSetErrorHandler(previous);
}

ExposureWatch::~ExposureWatch()
{
    Display* display = focus_display();
    if (display == nullptr)
        return;
    // The window may be gone already (closed by the user).
    auto previous = XSetErrorHandler(ignore_x_error);
    XSelectInput(display, handle_, NoEventMask);
    XSync(display, False);
    XSetErrorHandler(previous);
    take_exposures();
}

bool ExposureWatch::take_exposures()
{
    Display* display = focus_display();
    if (display == nullptr)
        return false;
    bool exposed = false;
    XEvent event;
    while (XCheckWindowEvent(display, handle_, ExposureMask, &event))
        exposed = true;
    return exposed;
}

void open_window(sf::RenderWindow& window, unsigned width, unsigned height,
                 const std::string& title, sf::Uint32 style)
{
    configure_allocator();
    const sf::ContextSettings settings(24, 8, 0);
    window.create(sf::VideoMode(width, height, 32), title, style, settings);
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
    take_focus(window);
}

void set_shown(sf::RenderWindow& window, bool shown)
{
    window.setVisible(shown);
    if (shown)
        take_focus(window);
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
