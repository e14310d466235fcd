#pragma once

// A small box of text lines shown beside the mouse pointer, always in window
// pixels whatever the window's view: where it goes is plain arithmetic,
// tested without a window; drawing it is one call.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Vector2.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace grid {

// Text size in pixels, space between the box's edge and its text, and the
// distance from the pointer to the box on either axis (clear of the cursor).
const unsigned PANEL_CHARACTER_SIZE = 13;
const int PANEL_PADDING = 5;
const int PANEL_POINTER_GAP = 16;

// An opaque box, so that the picture underneath never makes text hard to
// read, with a 1-pixel frame inside its edge.
const sf::Color PANEL_FILL(32, 32, 40);
const sf::Color PANEL_FRAME(150, 150, 160);
const sf::Color PANEL_TEXT(240, 240, 240);

// The top-left corner of a panel of `panel` pixels in a window of `window`
// pixels for the pointer at `pointer`: below and to the right of the
// pointer, on the other side of it along an axis where that would cross the
// window's edge, and pushed back inside where neither side has room. A panel
// wider or taller than the window starts at its left or top edge, so that
// the beginnings of its lines stay in view.
sf::Vector2i place_panel(sf::Vector2i pointer, sf::Vector2i panel, sf::Vector2u window);

// The lines a window of `window_height` pixels can show in a panel whose
// lines are `line_height` pixels apart. When they do not all fit, the last
// line that fits says how many were left out ("... 4 more"); at least one
// line is kept.
std::vector<std::string> fit_lines(const std::vector<std::string>& lines, int line_height,
                                   unsigned window_height);

// Measures a line as drawn, in pixels.
using LineWidth = std::function<int(const std::string& line)>;

// The lines, each broken at spaces into pieces no wider than `room` pixels;
// the pieces after a line's first start with two spaces, so that a key's
// line still reads as one. A word wider than `room` on its own is broken
// where it runs out of room. Lines that fit stay as they are.
std::vector<std::string> wrap_lines(const std::vector<std::string>& lines, int room,
                                    const LineWidth& width);

// The lines wrapped to fit across a window of `window_width` pixels in a
// panel in `font` at the panels' size.
std::vector<std::string> wrap_panel_lines(const sf::Font& font,
                                          const std::vector<std::string>& lines,
                                          unsigned window_width);

// The top-left corner of a panel of `panel` pixels kept in a corner of a
// window of `window` pixels: the top-right one, or else the top-left,
// bottom-right or bottom-left one, the first that stays clear of the
// pointer by the pointer gap, so that the pointer never covers it. Without a
// pointer, or with no corner clear, the top-right one. A panel longer than
// the window along an axis starts at that axis's start.
sf::Vector2i place_in_corner(std::optional<sf::Vector2i> pointer, sf::Vector2i panel,
                             sf::Vector2u window);

// The lines of a panel set in its font for a window of `window` pixels,
// with the size of the box around them.
struct PanelLayout {
    std::vector<sf::Text> texts;
    int line_height = 0;
    sf::Vector2i size;
};

// Nothing (no texts) for no lines or a window with a zero-sized side.
PanelLayout lay_out_panel(const sf::Font& font, const std::vector<std::string>& lines,
                          sf::Vector2u window);

// Draws a laid-out panel with its top-left corner at `corner` (window
// pixels), through a view of window pixels; the target's view is restored
// afterwards.
void draw_panel(sf::RenderTarget& target, PanelLayout& panel, sf::Vector2i corner);

// Draws the lines as a panel beside the pointer (window pixels), through a
// view of window pixels; the target's view is restored afterwards. Draws
// nothing for no lines or a target with a zero-sized side.
void draw_text_panel(sf::RenderTarget& target, const sf::Font& font,
                     const std::vector<std::string>& lines, sf::Vector2i pointer);

// Draws one line in a box of the same look at the window's top-left corner,
// through a view of window pixels, like a panel.
void draw_corner_label(sf::RenderTarget& target, const sf::Font& font, const std::string& text);

// Draws one line in a box of the same look at the window's bottom-left
// corner: a notice that waits for the user's answer.
void draw_bottom_notice(sf::RenderTarget& target, const sf::Font& font, const std::string& text);

} // namespace grid
