#include "frame/window_setup.hpp"
#include "window_system/window_system.hpp"

#include <gtest/gtest.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Window.hpp>

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

Bool count_other_window(Display*, XEvent* event, XPointer arg)
{
    auto* counter = reinterpret_cast<std::pair<::Window, int>*>(arg);
    if (event->xany.window != counter->first)
        ++counter->second;
    return False; // leaves every event where it is
}

// Events queued on the windowing library's connection for other windows
// than `window`, brought in from the server first.
int queued_for_other_windows(Display* display, const sf::Window& window)
{
    XSync(display, False);
    std::pair<::Window, int> counter{window.getSystemHandle(), 0};
    XEvent event;
    XCheckIfEvent(display, &event, count_other_window, reinterpret_cast<XPointer>(&counter));
    return counter.second;
}

// A closed window's last events wait in the library's queue, where nothing
// ever takes them, until they are dropped; the open window's own events
// stay for it.
TEST(DropEventsOfClosedWindows, DropsTheClosedWindowsAndKeepsTheOpenOnes)
{
    if (!grid::window_system_extras().dropped_events)
        GTEST_SKIP() << "needs the dropped events of the X11 build (GRIDBENCH_X11)";
    sf::Window open(sf::VideoMode(200, 150), "open");
    {
        sf::Window closed(sf::VideoMode(200, 150), "closed");
        sf::sleep(sf::milliseconds(100));
    }
    open.setSize({300, 200});
    ASSERT_TRUE(open.setActive(true));
    Display* display = glXGetCurrentDisplay();
    ASSERT_NE(display, nullptr);
    ASSERT_GT(queued_for_other_windows(display, open), 0) << "closing left nothing queued";

    grid::drop_events_of_closed_windows(open);
    EXPECT_EQ(queued_for_other_windows(display, open), 0);

    bool resized = false;
    for (int attempt = 0; attempt < 100 && !resized; ++attempt) {
        sf::Event event{};
        while (open.pollEvent(event))
            resized = resized || (event.type == sf::Event::Resized && event.size.width == 300);
        sf::sleep(sf::milliseconds(20));
    }
    EXPECT_TRUE(resized) << "the open window lost its own resize";
}

// The path editor hides itself while its search viewers come and go; what
// the closed viewers left queued is gone once it is back.
TEST(RunHidden, TheClosedWindowsEventsAreGoneOnceTheWindowIsBack)
{
    if (!grid::window_system_extras().dropped_events)
        GTEST_SKIP() << "needs the dropped events of the X11 build (GRIDBENCH_X11)";
    sf::RenderWindow editor;
    grid::open_window(editor, 200, 150, "editor", sf::Style::Resize | sf::Style::Close);
    grid::run_hidden(editor, [] {
        for (int viewer = 0; viewer < 2; ++viewer) {
            sf::RenderWindow window;
            grid::open_window(window, 140, 70, "viewer", sf::Style::Titlebar | sf::Style::Close);
            window.clear();
            window.display();
            sf::sleep(sf::milliseconds(50));
        }
    });
    ASSERT_TRUE(editor.setActive(true));
    Display* display = glXGetCurrentDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(queued_for_other_windows(display, editor), 0);
}

} // namespace
