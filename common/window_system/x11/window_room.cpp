// The room a window has on the screen, as the window manager tells it
// through the root window's and the window's properties.

#include "window_system/window_system.hpp"

#include "own_display.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace grid {

namespace {

// A property of 32-bit numbers (CARDINAL), as longs; empty when not set.
std::vector<long> cardinals(Display* display, ::Window window, const char* name)
{
    const Atom property = XInternAtom(display, name, True);
    if (property == None)
        return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, XA_CARDINAL, &type, &format,
                           &count, &remaining, &data) == Success &&
        data != nullptr && format == 32) {
        // Xlib hands a property of format 32 out as bytes holding longs.
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
        const long* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    if (data != nullptr)
        XFree(data);
    return values;
}

// Asks the window manager to set _NET_FRAME_EXTENTS on the window, also on
// one it does not manage yet.
void request_frame_extents(Display* display, ::Window window)
{
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = request;
    event.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

// left, right, top, bottom; nothing when the window manager does not say
// within a second. Only asked where a window manager keeps a work area; one
// that answers does so in milliseconds, but a busy machine may keep it
// waiting far longer than a frame.
std::optional<std::vector<long>> frame_extents(Display* display, ::Window window)
{
    std::vector<long> extents = cardinals(display, window, "_NET_FRAME_EXTENTS");
    if (extents.size() != 4) {
        request_frame_extents(display, window);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
        while (extents.size() != 4 && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            extents = cardinals(display, window, "_NET_FRAME_EXTENTS");
        }
    }
    if (extents.size() != 4 || std::any_of(extents.begin(), extents.end(),
                                           [](long side) { return side < 0 || side > 1000; }))
        return std::nullopt;
    return extents;
}

} // namespace

WindowRoom window_room(const sf::Window& window)
{
    const sf::VideoMode screen = sf::VideoMode::getDesktopMode();
    WindowRoom room{0, 0, screen.width, screen.height};
    Display* display = own_display();
    if (display == nullptr)
        return room;
    const ::Window root = DefaultRootWindow(display);
    // x, y, width, height for each desktop.
    const std::vector<long> areas = cardinals(display, root, "_NET_WORKAREA");
    const std::vector<long> current = cardinals(display, root, "_NET_CURRENT_DESKTOP");
    const std::size_t desktop =
        current.size() == 1 && current[0] >= 0 ? static_cast<std::size_t>(current[0]) : 0;
    if (areas.size() < 4 * (desktop + 1) || areas[4 * desktop + 2] <= 0 ||
        areas[4 * desktop + 3] <= 0)
        return room;
    room.left = static_cast<int>(areas[4 * desktop]);
    room.top = static_cast<int>(areas[4 * desktop + 1]);
    long width = areas[4 * desktop + 2], height = areas[4 * desktop + 3];
    if (const auto extents = frame_extents(display, window.getSystemHandle())) {
        width -= (*extents)[0] + (*extents)[1];
        height -= (*extents)[2] + (*extents)[3];
    }
    room.width = static_cast<unsigned>(std::max(width, 1L));
    room.height = static_cast<unsigned>(std::max(height, 1L));
    return room;
}

} // namespace grid
