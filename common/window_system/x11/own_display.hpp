#pragma once

// The program's own connection to the X display, beside the windowing
// library's private one. It watches the program's windows (exposures,
// mapping), asks the window manager for the focus and maps a window shown
// again, none of which the library offers without waiting.

typedef struct _XDisplay Display;

namespace grid {

using XWindow = unsigned long; // an X window id

// Opens the connection on first use and keeps it for the program's life;
// null when the display cannot be opened. The first call is the start-up
// check of the display: holding the connection from then on means the
// server always has a client of the program's, so a server that resets
// when its last client leaves cannot reset between the check and the
// library's own connection.
Display* own_display();

// Takes every event waiting on the connection: exposures and mappings of
// watched windows are noted, focus requests waiting for a mapping are made,
// and everything else (keyboard-mapping notices, say) is dropped. Never
// waits.
void take_own_events();

// Starts and stops noting the exposures and mappings of a window.
void watch_window(XWindow window);
void unwatch_window(XWindow window);

// Whether a watched window was exposed since the last call; takes the
// waiting events first.
bool take_exposed(XWindow window);

// Raises the window and gives it the keyboard focus, through the window
// manager where there is one. A window not mapped yet gets them once it is
// (the next take_own_events after its mapping); a window gone meanwhile is
// left alone. Never waits.
void request_focus(XWindow window);

// Maps the window and returns without waiting for it to become visible.
void map_window(XWindow window);

} // namespace grid
