/*
 * Drives real X11 windows over one display connection: it finds them by title, sends them input
 * through XTEST and reads their pixels back. Pointer calls take window coordinates, turn them into
 * root coordinates through geometry(), queue fake events and flush them with XSync. XSync shows
 * only that the X server has processed the request, not that the program has reacted, so the wait_
 * methods repeat a query until it holds or time runs out. A failed request is swallowed by the
 * error handler and shows up as an empty optional, a zero window, false or a default value. Key
 * releases are timed per keycode, and later presses of that key consult the record.
 */
#include "xdriver.hpp"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace xdriver {

// XKeysymToString returns a string that Xlib owns, so it must not be freed. A keysym without a
// name is shown by its number, which keeps error messages usable.
std::string key_name(KeySym keysym)
{
    const char* name = XKeysymToString(keysym);
    return name != nullptr ? name : "keysym " + std::to_string(keysym);
}

// ---------------------------------------------------------------- colours

bool Rgb::near(const Rgb& other, int tolerance) const
{
    // The tolerance is inclusive and applies to each channel alone, not to a combined distance:
    // with 5, a red of 175 matches 170 to 180, whatever green and blue do.
    return std::abs(r - other.r) <= tolerance && std::abs(g - other.g) <= tolerance &&
           std::abs(b - other.b) <= tolerance;
}

std::string to_string(const Rgb& colour)
{
    std::ostringstream out;
    out << "(" << colour.r << ", " << colour.g << ", " << colour.b << ")";
    return out.str();
}

// ---------------------------------------------------------------- XSession

namespace {

// Windows come and go under our feet (a program closes one between our
// finding it and asking about it); such failed requests are expected and
// must not end the test run through Xlib's default handler.
int ignore_x_error(Display*, XErrorEvent*)
{
    // Xlib ignores the returned value. What matters is that the handler returns at all, so callers
    // have to notice a failure from the status or null result of their own call.
    return 0;
}

// Gives the raw bytes of the window's name without converting their encoding. The length comes
// from nitems, and Xlib's buffer is copied before it is freed.
std::optional<std::string> window_title(Display* display, Window window)
{
    XTextProperty property;
    if (XGetWMName(display, window, &property) == 0 || property.value == nullptr)
        return std::nullopt;
    std::string title(reinterpret_cast<const char*>(property.value), property.nitems);
    XFree(property.value);
    return title;
}

// Returns nothing when the window has no _NET_WM_PID property or holds it in an unexpected form,
// which find_windows treats differently from a wrong pid.
std::optional<pid_t> window_pid(Display* display, Window window)
{
    const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::optional<pid_t> result;
    if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &remaining, &data) == Success &&
        data != nullptr && count == 1 && format == 32) {
        // Xlib hands back format 32 items as C longs, 8 bytes each on 64-bit Linux, so the value
        // has to be read as an unsigned long and not as a 32-bit integer.
        result = static_cast<pid_t>(*reinterpret_cast<const unsigned long*>(data));
    }
    if (data != nullptr)
        XFree(data);
    return result;
}

// Index of the lowest set bit of a colour mask, and its width.
int mask_shift(unsigned long mask)
{
    int shift = 0;
    // The test for zero ends the loop for an empty mask, which would otherwise shift forever. A
    // mask of 0xff00 gives 8.
    while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Counts the run of set bits from the lowest one up, so the mask must be contiguous, as colour
// masks are. 0xf800 shifts down to 0x1f and gives 5; an empty mask gives 0.
int mask_bits(unsigned long mask)
{
    mask >>= mask_shift(mask);
    int bits = 0;
    while (mask & 1UL) {
        mask >>= 1;
        ++bits;
    }
    return bits;
}

// Extracts one colour channel and scales it to 0 to 255, so that displays of different depths
// compare alike. With 5 bits, 31 becomes 31 * 255 / 31 = 255 and 16 becomes 131, rounded down.
int channel(unsigned long pixel, unsigned long mask)
{
    const int bits = mask_bits(mask);
    // An empty mask would make the divisor below (1 << 0) - 1 = 0.
    if (bits == 0)
        return 0;
    const unsigned long value = (pixel & mask) >> mask_shift(mask);
    return static_cast<int>(value * 255 / ((1UL << bits) - 1));
}

// XDestroyImage frees the pixel data along with the structure, so an image held by ImagePtr needs
// no other cleanup.
struct ImageDeleter {
    void operator()(XImage* image) const
    {
        if (image != nullptr)
            XDestroyImage(image);
    }
};
using ImagePtr = std::unique_ptr<XImage, ImageDeleter>;

} // namespace

XSession::XSession()
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        throw std::runtime_error(
            "DISPLAY is not set: the end-to-end tests drive real windows and need an X server "
            "(run them under Xvfb, e.g. `Xvfb :61 -screen 0 1920x1080x24 & DISPLAY=:61 ctest -R "
            "E2E`)");
    display_ = XOpenDisplay(name);
    if (display_ == nullptr)
        throw std::runtime_error(std::string("cannot open X display ") + name);
    // The handler is set for the whole process, not for this connection alone, and the destructor
    // does not put the former one back.
    XSetErrorHandler(ignore_x_error);
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
        // The destructor does not run for an object whose constructor throws, so the connection
        // has to be closed here.
        XCloseDisplay(display_);
        display_ = nullptr;
        throw std::runtime_error(std::string("X display ") + name + " has no XTEST extension");
    }
}

XSession::~XSession()
{
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

namespace {

// Returns an empty list if the parent has gone or has no children. The array from XQueryTree
// belongs to the caller and is freed after copying.
std::vector<Window> children_of(Display* display, Window parent)
{
    std::vector<Window> result;
    Window root_return = 0, parent_return = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root_return, &parent_return, &children, &count) != 0)
        result.assign(children, children + count);
    if (children != nullptr)
        XFree(children);
    return result;
}

// The root's children and their children: a window manager puts each
// program's window into a frame of its own, a child of the root.
std::vector<Window> top_levels_and_framed(Display* display)
{
    std::vector<Window> result = children_of(display, DefaultRootWindow(display));
    // The count is fixed before the loop because the loop appends to the same vector. Testing
    // against result.size() would descend through the whole window tree instead of one level below
    // the top.
    const size_t top_levels = result.size();
    for (size_t i = 0; i < top_levels; ++i) {
        const auto framed = children_of(display, result[i]);
        result.insert(result.end(), framed.begin(), framed.end());
    }
    return result;
}

} // namespace

// The title must match exactly. A pid of 0 or less turns the owner check off.
std::vector<Window> XSession::find_windows(const std::string& title, pid_t pid, bool viewable_only)
{
    std::vector<Window> found;
    for (const Window window : top_levels_and_framed(display_)) {
        const auto name = window_title(display_, window);
        if (!name || *name != title)
            continue;
        if (pid > 0) {
            const auto owner = window_pid(display_, window);
            // A window that names no owner is kept: only a pid that is known and different rules
            // it out.
            if (owner && *owner != pid)
                continue;
        }
        if (viewable_only && !is_viewable(window))
            continue;
        found.push_back(window);
    }
    return found;
}

// Returns the first viewable match not in the excluded list, or 0 when the timeout passes.
// Excluding windows already known lets a caller find a new one that carries the same title.
Window XSession::wait_for_window(const std::string& title, pid_t pid,
                                 const std::vector<Window>& excluded, Millis timeout)
{
    Window result = 0;
    wait_until(
        [&] {
            for (const Window window : find_windows(title, pid, true)) {
                if (std::find(excluded.begin(), excluded.end(), window) == excluded.end()) {
                    result = window;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return result;
}

// IsViewable means that the window and all its ancestors are mapped; one that is mapped inside an
// unmapped frame does not count. A window that no longer exists gives false, so wait_not_viewable
// also succeeds once it is destroyed.
bool XSession::is_viewable(Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display_, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

bool XSession::wait_viewable(Window window, Millis timeout)
{
    return wait_until([&] { return is_viewable(window); }, timeout);
}

bool XSession::wait_not_viewable(Window window, Millis timeout)
{
    return wait_until([&] { return !is_viewable(window); }, timeout);
}

// The result may be None or PointerRoot, which are special values and not windows to query.
Window XSession::focused_window()
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return focus;
}

bool XSession::wait_focused(Window window, Millis timeout)
{
    return wait_until([&] { return focused_window() == window; }, timeout);
}

Geometry XSession::geometry(Window window)
{
    Geometry result;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0)
        return result;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame. Translating the window's own (0, 0) gives the client area's place on the root, which
    // XTEST motion needs.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &result.x, &result.y,
                          &child);
    result.width = attributes.width;
    result.height = attributes.height;
    return result;
}

bool XSession::wait_size(Window window, int width, int height, Millis timeout)
{
    return wait_until(
        [&] {
            const Geometry g = geometry(window);
            return g.width == width && g.height == height;
        },
        timeout);
}

// The origin is read anew at each call, so a window that has moved in the meantime is still hit at
// the right pixel.
void XSession::move_pointer(Window window, int x, int y)
{
    const Geometry g = geometry(window);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), g.x + x, g.y + y, CurrentTime);
    XSync(display_, False);
}

// The press goes to whatever lies under the pointer, so the pointer has to be moved first. The
// button stays down until release_button is called.
void XSession::press_button(unsigned button)
{
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XSync(display_, False);
}

// Queues the taps without a pause or a round trip between them, so the program may find them all
// waiting at once. The window's origin is read once for the same reason: a query per tap would
// spread the burst out.
void XSession::tap_burst(Window window, const std::vector<Tap>& taps)
{
    const Geometry g = geometry(window);
    for (const Tap& tap : taps) {
        XTestFakeMotionEvent(display_, DefaultScreen(display_), g.x + tap.x, g.y + tap.y,
                             CurrentTime);
        XTestFakeButtonEvent(display_, tap.button, True, CurrentTime);
        XTestFakeButtonEvent(display_, tap.button, False, CurrentTime);
    }
    XSync(display_, False);
}

void XSession::release_button(unsigned button)
{
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    XSync(display_, False);
}

void XSession::click(Window window, int x, int y, unsigned button, Millis hold)
{
    move_pointer(window, x, y);
    sleep_for(Millis(30)); // let the motion reach the program before the press
    press_button(button);
    sleep_for(hold);
    release_button(button);
}

void XSession::scroll(Window window, int x, int y, int notches)
{
    move_pointer(window, x, y);
    sleep_for(Millis(30));
    // X reports a wheel notch as a press and release of a button. The sign of notches picks the
    // direction and its size the count; 0 only moves the pointer.
    const unsigned button = notches > 0 ? WHEEL_UP : WHEEL_DOWN;
    for (int i = 0; i < std::abs(notches); ++i) {
        XTestFakeButtonEvent(display_, button, True, CurrentTime);
        XTestFakeButtonEvent(display_, button, False, CurrentTime);
        XSync(display_, False);
        sleep_for(Millis(20));
    }
}

void XSession::drag(Window window, int from_x, int from_y, int to_x, int to_y, unsigned button)
{
    move_pointer(window, from_x, from_y);
    sleep_for(Millis(30));
    press_button(button);
    const int steps = 5;
    for (int i = 1; i <= steps; ++i) {
        sleep_for(Millis(20));
        // Multiplying before dividing makes the last step land exactly on the target. From 100 to
        // 170 the five steps are 114, 128, 142, 156 and 170.
        move_pointer(window, from_x + (to_x - from_x) * i / steps,
                     from_y + (to_y - from_y) * i / steps);
    }
    sleep_for(Millis(30));
    release_button(button);
}

// Finds the physical key only: no modifier is pressed, so a keysym that needs Shift yields the
// key's code but not the shifted character.
unsigned char XSession::keycode(KeySym keysym)
{
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    if (code == 0)
        throw std::runtime_error("no key produces the keysym " + key_name(keysym));
    return code;
}

// Holds a press back until KEY_GAP after the last recorded release of that key. The record goes by
// keycode, so two keysyms on one key share the gap, while different keys do not delay each other.
void XSession::wait_key_gap(unsigned char code)
{
    const Clock::time_point ready = last_release_[code] + KEY_GAP;
    if (Clock::now() < ready)
        std::this_thread::sleep_until(ready);
}

void XSession::released(unsigned char code)
{
    last_release_[code] = Clock::now();
}

void XSession::press_key(KeySym keysym)
{
    const unsigned char code = keycode(keysym);
    wait_key_gap(code);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XSync(display_, False);
}

void XSession::release_key(KeySym keysym)
{
    const unsigned char code = keycode(keysym);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
    // Recorded after XSync, so the gap counts from a moment when the server has already processed
    // the release.
    released(code);
}

void XSession::tap_key(KeySym keysym, Millis hold)
{
    press_key(keysym);
    sleep_for(hold);
    release_key(keysym);
}

// Sends press and release together, with no hold and no sync between them, unlike tap_key. The gap
// to the previous tap of the key is still kept.
void XSession::quick_tap_key(KeySym keysym)
{
    const unsigned char code = keycode(keysym);
    wait_key_gap(code);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
    released(code);
}

bool XSession::hold_key_until(KeySym keysym, const std::function<bool()>& done, Millis timeout)
{
    press_key(keysym);
    const bool result = wait_until(done, timeout);
    // The key is released on a timeout too, so that it does not stay down for whatever follows;
    // the result tells whether the condition was met.
    release_key(keysym);
    return result;
}

void XSession::set_num_lock(bool on)
{
    const unsigned int mask = XkbKeysymToModifiers(display_, XK_Num_Lock);
    if (mask == 0)
        throw std::runtime_error("NumLock is bound to no modifier on this display");
    // Sets the lock to a given state, where tapping the key would only toggle it. The mask limits
    // the change to NumLock's modifier and leaves other locks alone.
    XkbLockModifiers(display_, XkbUseCoreKbd, mask, on ? mask : 0);
    XSync(display_, False);
}

// Asks the program to close the window the way a window manager does. Nothing is destroyed here:
// the program decides what to do with the message, so callers have to wait for the effect.
void XSession::request_close(Window window)
{
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window, whatever events it has selected.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

// Both sizes must be at least 1; X rejects 0 with an error that ignore_x_error swallows, leaving
// the size as it was. Use wait_size to learn when the new size is in force.
void XSession::resize(Window window, int width, int height)
{
    XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display_, False);
}

std::pair<int, int> XSession::screen_size()
{
    const int screen = DefaultScreen(display_);
    return {DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
}

namespace {

struct Capture {
    ImagePtr image;
    unsigned long red_mask = 0, green_mask = 0, blue_mask = 0;

    // XGetPixel does not check its coordinates, so callers test them with inside() or stay within
    // the image's size.
    Rgb at(int x, int y) const
    {
        const unsigned long value = XGetPixel(image.get(), x, y);
        return Rgb{channel(value, red_mask), channel(value, green_mask), channel(value, blue_mask)};
    }
};

// Copies the whole client area as it is on the screen, so a window lying on top shows up in the
// picture. XGetImage fails for a window that is not viewable or reaches past the screen's edge,
// and the result is then empty.
std::optional<Capture> capture(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 ||
        attributes.map_state != IsViewable)
        return std::nullopt;
    Capture result;
    result.image.reset(XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                 static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap));
    if (!result.image)
        return std::nullopt;
    // The visual's masks stand in where the image carries none; with a mask of 0, channel() would
    // report 0 for every pixel.
    result.red_mask = result.image->red_mask ? result.image->red_mask : attributes.visual->red_mask;
    result.green_mask =
        result.image->green_mask ? result.image->green_mask : attributes.visual->green_mask;
    result.blue_mask =
        result.image->blue_mask ? result.image->blue_mask : attributes.visual->blue_mask;
    return result;
}

bool inside(const XImage& image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

} // namespace

std::optional<Rgb> XSession::pixel(Window window, int x, int y)
{
    const auto shot = capture(display_, window);
    if (!shot || !inside(*shot->image, x, y))
        return std::nullopt;
    return shot->at(x, y);
}

// Compares all the points against one capture per attempt, so they must match in the same picture
// and not one after another. With no checks it succeeds as soon as the window can be captured.
bool XSession::wait_pixels(Window window, const std::vector<PixelCheck>& checks, int tolerance,
                           std::string* report, Millis timeout)
{
    std::string last;
    const bool ok = wait_until(
        [&] {
            const auto shot = capture(display_, window);
            if (!shot) {
                last = "the window could not be captured (not viewable or gone)";
                return false;
            }
            std::ostringstream mismatches;
            bool all = true;
            for (const PixelCheck& check : checks) {
                if (!inside(*shot->image, check.x, check.y)) {
                    mismatches << "  " << check.what << " at (" << check.x << ", " << check.y
                               << ") lies outside the window\n";
                    all = false;
                    // Carrying on after a mismatch lets the report list every point that is wrong,
                    // not just the first.
                    continue;
                }
                const Rgb seen = shot->at(check.x, check.y);
                if (!seen.near(check.expected, tolerance)) {
                    mismatches << "  " << check.what << " at (" << check.x << ", " << check.y
                               << "): expected " << to_string(check.expected) << ", got "
                               << to_string(seen) << "\n";
                    all = false;
                }
            }
            // Overwritten at each attempt, so the report describes the last picture seen before
            // the timeout. On success the caller's string is left untouched.
            last = mismatches.str();
            return all;
        },
        timeout, Millis(40));
    if (!ok && report != nullptr)
        *report = last;
    return ok;
}

// Writes a binary PPM: a text header with the size and the maximum 255, then three bytes per
// pixel, row by row from the top. Returns false if the window cannot be captured or the stream has
// failed, for instance because the file could not be opened.
bool XSession::save_ppm(Window window, const std::string& path)
{
    const auto shot = capture(display_, window);
    if (!shot)
        return false;
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << shot->image->width << " " << shot->image->height << "\n255\n";
    for (int y = 0; y < shot->image->height; ++y) {
        for (int x = 0; x < shot->image->width; ++x) {
            const Rgb colour = shot->at(x, y);
            out.put(static_cast<char>(colour.r));
            out.put(static_cast<char>(colour.g));
            out.put(static_cast<char>(colour.b));
        }
    }
    return static_cast<bool>(out);
}

} // namespace xdriver
