#pragma once

// The I key and the pointer that drive one window's cell inspector.

#include "frame/key_toggle.hpp"
#include "panel_font.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <functional>
#include <optional>
#include <ostream>

namespace grid {

// The cell inspector of one window, fed by that window's own events: the I
// key switches it on and off (only with a font: see toggled_panel), and
// its panel follows the pointer while the pointer is in the window or drags
// out of it. Each press of I switches once, however long it is held
// (KeyToggle).
class InspectorInput {
public:
    // `font` is asked for the panels' font when `key` would switch the
    // inspector on; `notice` and `errors` say so when there is none.
    InspectorInput(std::function<const sf::Font*()> font, MissingFontNotice& notice,
                   std::ostream& errors, sf::Keyboard::Key key = sf::Keyboard::I);

    // Call before the events of each pass of the window's loop.
    void start_batch() { key_.start_batch(); }
    void feed(const sf::Event& event);

    bool on() const { return on_; }
    // The pointer the panel follows, in window pixels; nothing while the
    // inspector is off or the pointer is away.
    std::optional<sf::Vector2i> panel_pointer() const;
    // The pointer while it is in the window or drags out of it, whether the
    // inspector is on or not.
    std::optional<sf::Vector2i> pointer() const { return pointer_; }
    // The font of the panel while the inspector is on.
    const sf::Font* font() const;

private:
    std::function<const sf::Font*()> font_;
    MissingFontNotice& notice_;
    std::ostream& errors_;
    bool on_ = false;
    KeyToggle key_;
    std::optional<sf::Vector2i> pointer_;
};

} // namespace grid
