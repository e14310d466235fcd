#pragma once

// The panel of keys that F1 shows in the editor and in each viewer (its
// lines come from the window's key table): the switch, and where the panel
// goes.

#include "frame/key_toggle.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <string>
#include <vector>

namespace pathmoor {

// F1 in the editor: the panel of keys on and off, once per press; off at
// first. It needs the panels' font: without one the program says so once
// and the panel stays off.
class KeyHelpSwitch {
public:
    explicit KeyHelpSwitch(sf::Keyboard::Key key) : key_(key) {}

    // Call before the events of each batch.
    void start_batch() { key_.start_batch(); }
    void feed(const sf::Event& event);
    bool on() const { return on_; }

private:
    grid::KeyToggle key_;
    bool on_ = false;
};

// The top-left corner of a panel of `panel` pixels centred in a window of
// `window` pixels; a panel larger than the window along an axis starts at
// that axis's start, so that the beginnings of its lines stay in view.
sf::Vector2i centred_panel_corner(sf::Vector2i panel, sf::Vector2u window);

// Draws the lines as a panel in the middle of the target (window pixels),
// in the panels' font; nothing without one.
void draw_key_panel(sf::RenderTarget& target, const std::vector<std::string>& lines);

} // namespace pathmoor
