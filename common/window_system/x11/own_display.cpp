#include "own_display.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#include <map>

namespace grid {

namespace {

using XErrorHandlerFn = int (*)(Display*, XErrorEvent*);
// Xlib's error handler takes no argument of ours: it finds the connection
// and the handler it replaced here.
// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
XErrorHandlerFn previous_error_handler = nullptr;
Display* own = nullptr;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

// A request about a window that the user closed meanwhile fails with an
// error from the server; on this connection that is no fault. Errors on
// any other connection (the windowing library's) go where they went before.
int on_x_error(Display* display, XErrorEvent* error)
{
    if (display == own)
        return 0;
    return previous_error_handler != nullptr ? previous_error_handler(display, error) : 0;
}

struct Watched {
    bool exposed = false;
    bool focus_wanted = false;
};

std::map<XWindow, Watched>& watched()
{
    static std::map<XWindow, Watched> windows;
    return windows;
}

Watched& watch(XWindow window)
{
    auto [entry, added] = watched().try_emplace(window);
    if (added)
        XSelectInput(own, window, ExposureMask | StructureNotifyMask);
    return entry->second;
}

bool window_manager_supports(Atom feature)
{
    const Atom supported = XInternAtom(own, "_NET_SUPPORTED", True);
    if (supported == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(own, DefaultRootWindow(own), supported, 0, 4096, False, XA_ATOM, &type,
                           &format, &count, &remaining, &data) == Success &&
        data != nullptr && format == 32) {
        // Xlib hands a property of format 32 out as bytes holding longs.
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i)
            found = found || atoms[i] == feature;
    }
    if (data != nullptr)
        XFree(data);
    return found;
}

void ask_window_manager_to_activate(XWindow window, Atom active_window)
{
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = active_window;
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // source: a pager, which focus-stealing prevention lets through
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(own, DefaultRootWindow(own), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void focus_now(XWindow window)
{
    const Atom active_window = XInternAtom(own, "_NET_ACTIVE_WINDOW", True);
    if (active_window != None && window_manager_supports(active_window)) {
        ask_window_manager_to_activate(window, active_window);
    } else {
        XRaiseWindow(own, window);
        XSetInputFocus(own, window, RevertToPointerRoot, CurrentTime);
    }
    XFlush(own);
}

// A window manager takes a request about a mapped window even while its
// frame is still to be shown; without one, a mapped window is viewable.
bool is_mapped(XWindow window)
{
    XWindowAttributes attributes;
    // Fails (and returns 0) for a window that is gone.
    return XGetWindowAttributes(own, window, &attributes) != 0 &&
           attributes.map_state != IsUnmapped;
}

Display* open_connection()
{
    own = XOpenDisplay(nullptr);
    if (own != nullptr)
        previous_error_handler = XSetErrorHandler(on_x_error);
    return own;
}

} // namespace

Display* own_display()
{
    // Xlib takes its connection as a pointer to non-const in every call.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
    static Display* const display = open_connection();
    return display;
}

void take_own_events()
{
    if (own_display() == nullptr)
        return;
    XEvent event;
    while (XPending(own) > 0) {
        XNextEvent(own, &event);
        const auto entry = watched().find(event.xany.window);
        if (entry == watched().end())
            continue;
        if (event.type == Expose) {
            entry->second.exposed = true;
        } else if (event.type == MapNotify && entry->second.focus_wanted) {
            entry->second.focus_wanted = false;
            focus_now(entry->first);
        }
    }
}

void watch_window(XWindow window)
{
    if (own_display() == nullptr)
        return;
    watch(window);
    XFlush(own);
}

void unwatch_window(XWindow window)
{
    if (own_display() == nullptr || watched().erase(window) == 0)
        return;
    XSelectInput(own, window, NoEventMask);
    XFlush(own);
}

bool take_exposed(XWindow window)
{
    take_own_events();
    const auto entry = watched().find(window);
    if (entry == watched().end())
        return false;
    const bool exposed = entry->second.exposed;
    entry->second.exposed = false;
    return exposed;
}

void request_focus(XWindow window)
{
    if (own_display() == nullptr)
        return;
    // Watched first: a mapping that comes after the look below is seen.
    Watched& state = watch(window);
    if (is_mapped(window)) {
        state.focus_wanted = false;
        focus_now(window);
    } else {
        state.focus_wanted = true;
        XFlush(own);
    }
}

void map_window(XWindow window)
{
    if (own_display() == nullptr)
        return;
    XMapWindow(own, window);
    XFlush(own);
}

} // namespace grid
