#include "window_setup.hpp"

#include "window_notices.hpp"
#include "window_system/window_system.hpp"

#include <algorithm>

namespace grid {

void open_window(sf::RenderWindow& window, unsigned width, unsigned height,
                 const std::string& title, sf::Uint32 style)
{
    quiet_window_notices();
    const sf::ContextSettings settings(24, 8, 0);
    create_window(window, sf::VideoMode(width, height, 32), title, style, settings);
    // The drawing area is the creation size for the window's whole life, even
    // if the window system resized the window before it was first shown.
    window.setView(
        sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(width), static_cast<float>(height))));
    window.setVerticalSyncEnabled(true);

    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    // A window larger than the desktop keeps its title bar on screen.
    const int left = std::max(0, (static_cast<int>(desktop.width) - static_cast<int>(width)) / 2);
    const int top = std::max(0, (static_cast<int>(desktop.height) - static_cast<int>(height)) / 2);
    window.setPosition(sf::Vector2i(left, top));
    take_focus(window);
}

void set_shown(sf::RenderWindow& window, bool shown)
{
    if (!shown) {
        window.setVisible(false);
        return;
    }
    show_window(window);
    take_focus(window);
}

void run_hidden(sf::RenderWindow& window, const std::function<void()>& work)
{
    set_shown(window, false);
    work();
    set_shown(window, true);
    drop_events_of_closed_windows(window);
}

} // namespace grid
