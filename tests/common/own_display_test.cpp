#include "frame/window_setup.hpp"
#include "window_system/window_system.hpp"
#include "window_system/x11/mapped_notice.hpp"
#include "window_system/x11/own_display.hpp"

#include <gtest/gtest.h>

#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Window.hpp>

#include <X11/Xlib.h>

#include <cstdlib>

namespace {

// Everything the server has sent the program's own connection is read in.
void fetch_own_events()
{
    XSync(grid::own_display(), False);
}

// A keyboard layout switch tells every client that the key mapping changed;
// the program's connection, which reads no keys, must not keep the notices.
TEST(OwnDisplay, TakesAndDropsTheEventsItDoesNotUse)
{
    ASSERT_NE(grid::own_display(), nullptr);
    sf::Window window(sf::VideoMode(200, 150), "watched");
    grid::ExposureWatch watch(window);

    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    int min_code = 0, max_code = 0;
    XDisplayKeycodes(other, &min_code, &max_code);
    int per_code = 0;
    KeySym* syms = XGetKeyboardMapping(other, static_cast<KeyCode>(max_code), 1, &per_code);
    for (int round = 0; round < 3; ++round)
        XChangeKeyboardMapping(other, max_code, per_code, syms, 1);
    XFree(syms);
    window.setSize({240, 160});
    XSync(other, False);
    XCloseDisplay(other);

    fetch_own_events();
    ASSERT_GT(XQLength(grid::own_display()), 0) << "no event came to drop";
    watch.take_exposures();
    EXPECT_EQ(XQLength(grid::own_display()), 0);
}

// The user may close a window just as the program asks for its focus. An X
// error the request failed to absorb would end the program through Xlib's
// default handler, with status 1.
TEST(OwnDisplay, AFocusRequestForAWindowGoneMeanwhileIsNoFault)
{
    // A fresh process: the request runs on a connection of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            sf::Window window(sf::VideoMode(200, 150), "gone");
            const grid::XWindow handle = window.getSystemHandle();
            window.close();
            sf::sleep(sf::milliseconds(50));
            grid::request_focus(handle);
            fetch_own_events();
            grid::take_own_events();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A window shown again is mapped only after the request comes back from
// the server (or the window manager); the focus follows once it is mapped,
// without the request waiting for it.
TEST(OwnDisplay, AWindowMappedAfterItsFocusRequestGetsTheFocusOnceMapped)
{
    sf::Window window(sf::VideoMode(200, 150), "later");
    window.setVisible(false);
    grid::request_focus(window.getSystemHandle());
    grid::map_window(window.getSystemHandle());
    bool focused = false;
    for (int attempt = 0; attempt < 100 && !focused; ++attempt) {
        grid::take_own_events();
        ::Window holder = 0;
        int revert = 0;
        XGetInputFocus(grid::own_display(), &holder, &revert);
        focused = holder == window.getSystemHandle();
        sf::sleep(sf::milliseconds(20));
    }
    EXPECT_TRUE(focused);
}

} // namespace

namespace {

// A window of `display`'s, titled as both programs' windows are, that hears
// of changes to its visibility.
::Window make_window(Display* display)
{
    const ::Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 60, 40, 0, 0, 0);
    XStoreName(display, window, "Pathmoor!");
    XSelectInput(display, window, VisibilityChangeMask);
    return window;
}

// Whether `window` is told, by another client, that it is partly visible
// within `ms` milliseconds.
bool told_visible(Display* display, ::Window window, int ms)
{
    for (int waited = 0; waited <= ms; waited += 10) {
        XEvent event;
        while (XCheckTypedWindowEvent(display, window, VisibilityNotify, &event)) {
            if (event.xvisibility.send_event)
                return true;
        }
        sf::sleep(sf::milliseconds(10));
    }
    return false;
}

// Two programs start at once: the notice answers the window of its own
// program's connection only, though the other one's, of the same title, is
// mapped first.
TEST(MappedNotice, TellsOnlyTheWindowOfItsOwnConnection)
{
    Display* own = XOpenDisplay(nullptr);
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    {
        const grid::MappedNotice notice(XAllocID(own));
        const ::Window others = make_window(other);
        XMapWindow(other, others);
        XSync(other, False);
        EXPECT_FALSE(told_visible(other, others, 300)) << "the other program's window was told";

        const ::Window owns = make_window(own);
        XMapWindow(own, owns);
        XSync(own, False);
        EXPECT_TRUE(told_visible(own, owns, 3000)) << "its own window was never told";
    }
    XCloseDisplay(other);
    XCloseDisplay(own);
}

} // namespace
