#pragma once

// The panel of keys that F1 shows in the editor and in each viewer: what
// every key and button of that window does, as plain lines, and where the
// panel goes.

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
    // Call before the events of each batch.
    void start_batch() { key_.start_batch(); }
    void feed(const sf::Event& event);
    bool on() const { return on_; }

private:
    grid::KeyToggle key_{sf::Keyboard::F1};
    bool on_ = false;
};

// Zoom, pan and fit work alike in the editor and the viewers: their lines,
// appended; `whole` is what Z fits into the window.
void add_view_key_lines(std::vector<std::string>& lines, const std::string& whole);

// What a viewer's key panel tells beyond the keys themselves: whether the
// viewer has another search to compare with (else D does nothing), and the
// play's state and rate.
struct ViewerKeyState {
    bool compared = false;
    bool playing = false;
    long long rate = 0;
    std::string search = {}; // the search's name, on a last line; empty: no such line
};

std::vector<std::string> viewer_key_lines(const ViewerKeyState& state);

// The top-left corner of a panel of `panel` pixels centred in a window of
// `window` pixels; a panel larger than the window along an axis starts at
// that axis's start, so that the beginnings of its lines stay in view.
sf::Vector2i centred_panel_corner(sf::Vector2i panel, sf::Vector2u window);

// Draws the lines as a panel in the middle of the target (window pixels),
// in the panels' font; nothing without one.
void draw_key_panel(sf::RenderTarget& target, const std::vector<std::string>& lines);

} // namespace pathmoor
