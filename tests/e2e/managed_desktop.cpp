/*
 * Runs a private Xvfb server with openbox on it, and reads or asks for what a window manager does
 * to a window. The constructor goes in a fixed order: server, display name, DISPLAY, window
 * manager, then polling until the root window carries the manager's mark. Teardown ends the two
 * processes in reverse. The free functions work on a connection the caller has opened, and turn
 * window properties into plain vectors, strings and a Decoration.
 */
#include "managed_desktop.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace e2e {

namespace {

using xdriver::Millis;

// Reads a property of 32-bit items (atoms, windows, cardinals); empty when
// the window lacks it.
std::vector<long> long_property(Display* display, Window window, const char* name, Atom type)
{
    std::vector<long> items;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // The length is in 32-bit units, so at most 1024 items are read. A missing property comes back
    // with format 0, and one of another type with a count of 0; both give an empty vector.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                           &actual, &format, &count, &remaining, &data) == Success &&
        data != nullptr && format == 32) {
        // Xlib delivers format-32 items as C longs, even where a long has 64 bits, so the cast
        // must not be to a 32-bit type.
        const long* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    if (data != nullptr)
        XFree(data);
    return items;
}

std::string utf8_property(Display* display, Window window, const char* name)
{
    std::string text;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // Here 1024 units mean up to 4096 bytes. Only a property of type UTF8_STRING yields text.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False,
                           XInternAtom(display, "UTF8_STRING", False), &actual, &format, &count,
                           &remaining, &data) == Success &&
        data != nullptr && format == 8) {
        text.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr)
        XFree(data);
    return text;
}

// Openbox names itself on the root once it manages the screen.
bool window_manager_running(const std::string& display_name)
{
    // Each probe opens and closes its own connection; a failed open counts as "not yet", so the
    // caller can poll.
    Display* display = XOpenDisplay(display_name.c_str());
    if (display == nullptr)
        return false;
    const bool running =
        !long_property(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW)
             .empty();
    XCloseDisplay(display);
    return running;
}

void end(std::unique_ptr<xdriver::Process>& process)
{
    // Lets stop() run when a process was never started.
    if (!process)
        return;
    // Terminated, the X server removes its lock file and socket.
    if (process->running()) {
        kill(process->pid(), SIGTERM);
        process->wait_exit(Millis(5000));
    }
    process.reset(); // kills it outright if it still runs
}

} // namespace

ManagedDesktop::ManagedDesktop(const std::string& openbox_config)
{
    // -displayfd: the server picks a free display and writes its number to
    // standard output once it accepts connections.
    server_ = std::make_unique<xdriver::Process>(
        "Xvfb", std::vector<std::string>{"-displayfd", "1", "-screen", "0", "1280x1024x24",
                                         "-nolisten", "tcp", "-noreset"});
    const auto number = server_->read_line();
    if (!number || number->empty()) {
        // Read before stop(), which destroys the process object.
        const std::string why = server_->stderr_text();
        stop();
        throw std::runtime_error("Xvfb did not start (is the xvfb package installed?): " + why);
    }
    display_name_ = ":" + *number;

    // Copied, because the setenv below may invalidate the pointer from getenv. Left empty if
    // DISPLAY was unset, which tells stop() to unset it again.
    if (const char* old = std::getenv("DISPLAY"))
        saved_display_ = old;
    // Must precede the start of openbox, which gets no display argument.
    setenv("DISPLAY", display_name_.c_str(), 1);

    window_manager_ = std::make_unique<xdriver::Process>(
        "openbox", std::vector<std::string>{"--sm-disable", "--config-file", openbox_config});
    if (!xdriver::wait_until([&] { return window_manager_running(display_name_); })) {
        const std::string why = window_manager_->stderr_text();
        // A constructor that throws gets no destructor call, so the processes are ended here.
        stop();
        throw std::runtime_error("openbox did not take over display " + display_name_ +
                                 " (is the openbox package installed?): " + why);
    }
}

ManagedDesktop::~ManagedDesktop()
{
    stop();
}

void ManagedDesktop::stop()
{
    // The window manager is a client of the server, so it goes first.
    end(window_manager_);
    end(server_);
    if (saved_display_)
        setenv("DISPLAY", saved_display_->c_str(), 1);
    else
        unsetenv("DISPLAY");
}

bool Decoration::allows(const std::string& action) const
{
    return std::find(allowed_actions.begin(), allowed_actions.end(), action) !=
           allowed_actions.end();
}

Decoration read_decoration(Display* display, xdriver::Window window)
{
    Decoration result;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // On failure the defaults stay: parent 0 and parent_is_root true, which also skips the frame
    // query below.
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
        result.parent = parent;
        result.parent_is_root = parent == root;
    }
    if (children != nullptr)
        XFree(children);

    result.extents = long_property(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    result.net_wm_name = utf8_property(display, window, "_NET_WM_NAME");
    for (const long atom : long_property(display, window, "_NET_WM_ALLOWED_ACTIONS", XA_ATOM)) {
        // Names rather than atom numbers, so that allows() can compare strings; Xlib allocates
        // each one.
        char* name = XGetAtomName(display, static_cast<Atom>(atom));
        if (name != nullptr) {
            result.allowed_actions.emplace_back(name);
            XFree(name);
        }
    }

    XWindowAttributes attributes;
    if (!result.parent_is_root && XGetWindowAttributes(display, result.parent, &attributes) != 0) {
        Window child = 0;
        // A window's attributes give its position relative to its own parent, so the frame's
        // origin (0, 0) is translated to root coordinates instead.
        XTranslateCoordinates(display, result.parent, root, 0, 0, &result.frame.x, &result.frame.y,
                              &child);
        result.frame.width = attributes.width;
        result.frame.height = attributes.height;
    }
    return result;
}

xdriver::Window active_window(Display* display)
{
    const auto active =
        long_property(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return active.empty() ? 0 : static_cast<xdriver::Window>(active.front());
}

void close_through_window_manager(Display* display, xdriver::Window window)
{
    XEvent event;
    // Leaves the unused data fields at zero.
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2; // source: a pager or taskbar, as a desktop's own tools
    // Sent to the root with the substructure masks, where a window manager listens; the window to
    // close is named inside the event.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // Waits until the server has handled the request, not until the window has closed; callers
    // must wait for that themselves.
    XSync(display, False);
}

} // namespace e2e
