#pragma once

// Drives the workbench programs from the outside, as a user at an X display
// would: starts a program with its console on pipes (test_support::Process),
// finds its windows, moves the pointer, presses buttons and keys through the
// XTEST extension, asks windows to close the way a window manager does,
// resizes them and reads back their pixels.
//
// Everything that waits polls with a timeout: the programs redraw and react
// on their own schedule, and the machine the tests run on may be slow.

#include "process.hpp"

#include <sys/types.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Xlib's headers define macros (None, Bool, Status) that clash with other
// libraries, so this header names the few X types it needs itself.
typedef struct _XDisplay Display;

namespace xdriver {

using Window = unsigned long; // an X window id
using KeySym = unsigned long; // an X keysym, as in <X11/keysym.h>

// Pointer buttons, numbered as X numbers them.
constexpr unsigned LEFT_BUTTON = 1;
constexpr unsigned MIDDLE_BUTTON = 2;
constexpr unsigned RIGHT_BUTTON = 3;
// The vertical wheel's notches arrive as presses of these.
constexpr unsigned WHEEL_UP = 4;
constexpr unsigned WHEEL_DOWN = 5;

using test_support::Clock;
using test_support::Millis;

// The least time between a key's release and its next press (see XSession).
constexpr Millis KEY_GAP{30};

using test_support::Process;
using test_support::sleep_for;
using test_support::TIMEOUT;
using test_support::wait_until;

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool near(const Rgb& other, int tolerance) const;
};
std::string to_string(const Rgb& colour);

struct Geometry {
    int x = 0, y = 0; // top-left corner of the client area on the screen
    int width = 0, height = 0;
};

// One pixel of a window and the colour it should show.
struct PixelCheck {
    int x = 0, y = 0;
    Rgb expected;
    std::string what; // names the pixel in failure messages
};

// A connection to the X display named by DISPLAY, with XTEST.
class XSession {
public:
    // Fails (throws std::runtime_error with a clear message) when DISPLAY is
    // unset, the display cannot be opened or it lacks XTEST.
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    Display* display() const { return display_; }

    // Top-level windows (framed by a window manager or not) whose title
    // (WM_NAME) is `title`; with `pid` set, only those whose _NET_WM_PID
    // names that process (windows without the property are kept). With
    // `viewable_only`, only windows that are mapped and visible (an unmapped
    // editor is left out).
    std::vector<Window> find_windows(const std::string& title, pid_t pid, bool viewable_only);

    // Waits until a viewable top-level window titled `title` of process
    // `pid` exists that is not one of `excluded`; 0 on timeout.
    Window wait_for_window(const std::string& title, pid_t pid,
                           const std::vector<Window>& excluded = {}, Millis timeout = TIMEOUT);

    bool is_viewable(Window window);
    // Waits until the window is viewable / no longer viewable (unmapped or
    // destroyed).
    bool wait_viewable(Window window, Millis timeout = TIMEOUT);
    bool wait_not_viewable(Window window, Millis timeout = TIMEOUT);

    // The window holding the keyboard focus, and a wait until it is `window`.
    Window focused_window();
    bool wait_focused(Window window, Millis timeout = TIMEOUT);

    Geometry geometry(Window window);
    // Waits until the window's client area has the given size.
    bool wait_size(Window window, int width, int height, Millis timeout = TIMEOUT);

    // Pointer and buttons, in window pixels relative to the client area.
    void move_pointer(Window window, int x, int y);
    void press_button(unsigned button);
    void release_button(unsigned button);
    // Moves there, presses, holds for `hold`, releases.
    void click(Window window, int x, int y, unsigned button, Millis hold = Millis(120));

    // Turns the wheel with the pointer at the window pixel: `notches`
    // positive turns it up (away from the user), negative down.
    void scroll(Window window, int x, int y, int notches);

    // Drags with `button` held from one window pixel to another, in a few
    // steps of motion as a hand would.
    void drag(Window window, int from_x, int from_y, int to_x, int to_y, unsigned button);

    // Quick taps as remote desktops, tablets and touchpads send them: for
    // each, the pointer moves to the window pixel, the button goes down and
    // up at once; the whole series reaches the server in one burst.
    struct Tap {
        int x = 0, y = 0;
        unsigned button = LEFT_BUTTON;
    };
    void tap_burst(Window window, const std::vector<Tap>& taps);

    // Keys go to the window holding the focus, through XTEST only. A press
    // comes at least KEY_GAP after the same key's last release, as from a
    // hand: the window library takes a release and a press of one key less
    // than 2 ms apart for a held key's auto-repeat and drops both, so a
    // quicker second tap would be lost on a fast machine.
    void press_key(KeySym keysym);
    void release_key(KeySym keysym);
    void tap_key(KeySym keysym, Millis hold = Millis(60));
    // Presses and releases the key in one burst, with no pause between.
    void quick_tap_key(KeySym keysym);
    // Holds the key until `done` returns true (polled) or the timeout ends,
    // then releases it; returns what `done` last said. For keys that a
    // program polls once per frame from its key state.
    bool hold_key_until(KeySym keysym, const std::function<bool()>& done, Millis timeout = TIMEOUT);

    // Locks or unlocks NumLock, as pressing the NumLock key would.
    void set_num_lock(bool on);

    // Asks the window to close as a window manager's close button does: a
    // WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.
    void request_close(Window window);

    // Resizes the window directly (no window manager runs).
    void resize(Window window, int width, int height);

    // Width and height of the screen, in pixels; the pointer never leaves it.
    std::pair<int, int> screen_size();

    // The colour of one pixel of the window's client area.
    std::optional<Rgb> pixel(Window window, int x, int y);

    // Waits until every check holds in one capture of the window. On
    // timeout returns false and, if `report` is given, describes the
    // mismatches of the last capture.
    bool wait_pixels(Window window, const std::vector<PixelCheck>& checks, int tolerance,
                     std::string* report = nullptr, Millis timeout = TIMEOUT);

    // Writes the window's current picture to a binary PPM file; false if
    // the window could not be captured.
    bool save_ppm(Window window, const std::string& path);

private:
    unsigned char keycode(KeySym keysym);
    void wait_key_gap(unsigned char code);
    void released(unsigned char code);

    Display* display_ = nullptr;
    std::array<Clock::time_point, 256> last_release_{}; // by keycode
};

// The X name of a keysym ("KP_1", "Return"), for messages.
std::string key_name(KeySym keysym);

} // namespace xdriver
