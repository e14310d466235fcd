#pragma once

// A desktop with a window manager for end-to-end tests: a private X server
// of its own with Debian's openbox on it, and what a test reads from the
// window manager about a program's window. The other end-to-end tests run
// on a display without a window manager and never see this one.

#include "xdriver.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Starts Xvfb on a free display and openbox on it with the given
// configuration file, waits until openbox manages the screen, and points DISPLAY at it (for the
// test's own X connections and the programs it starts) until it is destroyed, when both stop and
// DISPLAY is restored. Throws std::runtime_error with the reason when either cannot start.
class ManagedDesktop {
public:
    explicit ManagedDesktop(const std::string& openbox_config);
    ~ManagedDesktop();
    ManagedDesktop(const ManagedDesktop&) = delete;
    ManagedDesktop& operator=(const ManagedDesktop&) = delete;

    const std::string& display_name() const { return display_name_; }

private:
    void stop();

    std::unique_ptr<xdriver::Process> server_;
    std::unique_ptr<xdriver::Process> window_manager_;
    std::string display_name_;
    std::optional<std::string> saved_display_;
};

// What the window manager has made of a program's window, as the X server
// holds it.
struct Decoration {
    xdriver::Window parent = 0;               // the frame, once the window manager has one
    bool parent_is_root = true;               // no frame: the window sits on the root
    std::vector<long> extents;                // _NET_FRAME_EXTENTS: left, right, top, bottom
    std::string net_wm_name;                  // _NET_WM_NAME, UTF-8
    std::vector<std::string> allowed_actions; // _NET_WM_ALLOWED_ACTIONS, by name
    xdriver::Geometry frame;                  // the frame's place and size on the screen

    long title_bar() const { return extents.size() == 4 ? extents[2] : 0; }
    bool allows(const std::string& action) const;
};

Decoration read_decoration(Display* display, xdriver::Window window);

// The window _NET_ACTIVE_WINDOW names on the root; 0 if none.
xdriver::Window active_window(Display* display);

// Asks the window manager to close the window, as its close button does:
// a _NET_CLOSE_WINDOW message to the root window.
void close_through_window_manager(Display* display, xdriver::Window window);

} // namespace e2e
