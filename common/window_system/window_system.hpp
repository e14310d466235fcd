#pragma once

// The window system's edge: what the programs need of the display, the
// window manager and the C library that the windowing library does not do.
// This header is all the rest of the code sees of it. The X11 build
// (GRIDBENCH_X11=ON) implements it with Xlib, xcb, GLX, fontconfig and
// glibc's allocator; the portable build with SFML alone, where each call
// either falls back to what SFML offers or does nothing.

#include <SFML/Window/ContextSettings.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/Window.hpp>

#include <ostream>
#include <string>

namespace grid {

// What this build's edge adds to SFML; the tests skip what is not there.
struct WindowSystemExtras {
    bool display_check;  // the one-line message when no display can be opened
    bool exposures;      // ExposureWatch sees the window system's exposures
    bool focus_request;  // take_focus asks the window manager
    bool dropped_events; // drop_events_of_closed_windows drops anything
    bool no_spin_show;   // create_window and show_window do not wait spinning
    bool memory_release; // configure_allocator and release_kept_memory act
    bool font_lookup;    // match_font_file asks fontconfig
};
WindowSystemExtras window_system_extras();

// The one line that tells why no window can open: no display named (null
// or empty `display_name`, the value of DISPLAY), or the one named cannot
// be opened.
std::string display_failure(const std::string& program, const char* display_name);

// Makes sure the program can reach its display before the windowing
// library tries: the library prints its own message and aborts when it
// cannot, which leaves a core dump instead of a plain failure. Opens the
// program's own connection to the display named by DISPLAY and keeps it.
// When that fails, writes display_failure on `err` and returns false.
bool display_reachable(const std::string& program, std::ostream& err);

// window.create(mode, title, style, settings), without the windowing
// library's busy wait for the new window to become visible.
void create_window(sf::Window& window, sf::VideoMode mode, const std::string& title,
                   sf::Uint32 style, const sf::ContextSettings& settings);

// The room a window has on the screen, in screen pixels: the work area,
// where a window manager keeps its panels and docks out (_NET_WORKAREA of
// the current desktop), else the whole screen; and the part of it the
// window's own area may fill, less the frame the window manager puts around
// the window where it says how wide (_NET_FRAME_EXTENTS, asked for if not
// set yet, waiting at most a moment). The portable build has the screen.
struct WindowRoom {
    int left = 0, top = 0;          // the work area's top-left corner
    unsigned width = 0, height = 0; // the window's own area at most
};
WindowRoom window_room(const sf::Window& window);

// Shows a hidden window again and returns at once, also when the window
// comes back under another one.
void show_window(sf::Window& window);

// Raises the window and gives it the keyboard focus, through the window
// manager where there is one. A window not mapped yet gets them once it is.
// Never waits.
void take_focus(sf::Window& window);

// Drops what the windowing library's display connection still queues for
// windows other than `window`. The library takes from that shared queue
// only the events of the window it polls, so the last events of a window
// it has closed (unmapped, destroyed, focus lost, input sent just before)
// would stay queued, in memory, for the rest of the program's life. Call it
// once the other windows are closed, where `window` is the only one left;
// it makes the window's GL context current.
void drop_events_of_closed_windows(sf::Window& window);

// Tells when the window system has thrown away part of a window's picture:
// the window was uncovered, shown again, restored or grown, and no
// compositor kept its contents. The windowing library reports none of this,
// so the program watches the window's Expose events on its own display
// connection.
class ExposureWatch {
public:
    explicit ExposureWatch(const sf::Window& window);
    ~ExposureWatch();
    ExposureWatch(const ExposureWatch&) = delete;
    ExposureWatch& operator=(const ExposureWatch&) = delete;

    // Whether the window was exposed since the last call; takes every event
    // waiting on the program's own connection. Never waits.
    bool take_exposures();

private:
    unsigned long handle_; // the window system's id of the window
};

// Sets how the C library's allocator treats the memory that windows and
// frames take and give back. Each program calls it once, first thing at
// start-up; anything else that draws frames the way the programs do (the
// benchmarks) calls it first too.
void configure_allocator();

// Gives every free page of the C library's heaps back to the system: the
// freed memory kept for the next frames and the free gaps between the
// blocks still in use, in every thread's heap. It takes a few milliseconds
// and the next large frame pays its page faults again, so it is meant for a
// program with nothing to draw.
void release_kept_memory();

// The file of the font matched to `family`; empty when there is none. The
// X11 build asks fontconfig under the configuration it reads now
// (FONTCONFIG_FILE and the like); the portable build has only the file the
// build names (GRIDBENCH_PANEL_FONT), if it exists.
std::string match_font_file(const std::string& family);

// Where match_font_file looked for `family`, as the missing-font notice
// says it: "asked fontconfig for DejaVu Sans", or the portable build's
// "this build looks only at PATH, set by GRIDBENCH_PANEL_FONT".
std::string font_lookup_description(const std::string& family);

} // namespace grid
