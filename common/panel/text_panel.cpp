/*
 * Lays lines of text out as a framed box and draws it in window pixels. lay_out_panel cuts the
 * lines to the window's height and measures them, a placing function turns the resulting size into
 * a corner, and draw_panel paints there. Wrapping to the window's width is a separate step, which
 * a caller takes with wrap_panel_lines before drawing. Placing and line breaking work on plain
 * numbers and a width callback, so they need no window or font.
 */
#include "text_panel.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/View.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace grid {

namespace {

// The panel's start along one axis: past the pointer if it fits there,
// before it if it fits there, else as far toward the far edge as the window
// allows; at the window's start when it is longer than the window.
int place_along(int pointer, int panel, int window)
{
    // From here on the panel is shorter than the window, so window - panel below is positive.
    if (panel >= window)
        return 0;
    const int after = pointer + PANEL_POINTER_GAP;
    // With a panel of 200 in a window of 300, a pointer at 50 gives 66, one at 250 gives 34
    // (before it), and one at 100 fits neither side and gives 100. The max and min hold the panel
    // inside when the pointer itself lies outside the window.
    if (after + panel <= window)
        return std::max(after, 0);
    const int before = pointer - PANEL_POINTER_GAP - panel;
    if (before >= 0)
        return std::min(before, window - panel);
    return window - panel;
}

} // namespace

sf::Vector2i place_panel(sf::Vector2i pointer, sf::Vector2i panel, sf::Vector2u window)
{
    return {place_along(pointer.x, panel.x, static_cast<int>(window.x)),
            place_along(pointer.y, panel.y, static_cast<int>(window.y))};
}

std::vector<std::string> fit_lines(const std::vector<std::string>& lines, int line_height,
                                   unsigned window_height)
{
    const int room = static_cast<int>(window_height) - 2 * PANEL_PADDING;
    // The inner max prevents a division by zero; the outer one keeps `fitting` at 1 or more, so
    // that the unsigned `fitting - 1` below cannot wrap around.
    const std::size_t fitting =
        static_cast<std::size_t>(std::max(room / std::max(line_height, 1), 1));
    if (lines.size() <= fitting)
        return lines;
    // One row is given up for the count. A height of 100 and lines of 16 leave 90 / 16 = 5 rows,
    // so 8 lines become 4 and "... 4 more".
    std::vector<std::string> shown(lines.begin(),
                                   lines.begin() + static_cast<std::ptrdiff_t>(fitting - 1));
    shown.push_back("... " + std::to_string(lines.size() - shown.size()) + " more");
    return shown;
}

namespace {

const std::string CONTINUATION_INDENT = "  ";

// Moves onto `out` the longest start of `piece` (past its indent) that fits
// `room`, at least one character of it, and returns the rest.
std::string take_fitting_start(const std::string& piece, std::size_t indent, int room,
                               const LineWidth& width, std::vector<std::string>& out)
{
    // One character is taken without measuring it, so each call makes progress even when `room` is
    // too small or negative.
    std::size_t end = indent + 1;
    while (end < piece.size() && width(piece.substr(0, end + 1)) <= room)
        ++end;
    out.push_back(piece.substr(0, end));
    return piece.substr(end);
}

void wrap_line(const std::string& line, int room, const LineWidth& width,
               std::vector<std::string>& out)
{
    std::string piece;
    std::size_t indent = 0; // of `piece`: none on the line's first piece
    std::size_t start = 0;
    // `<=` lets a line that ends in a space yield a last, empty word; `start` then passes the size
    // and ends the loop.
    while (start <= line.size()) {
        const std::size_t space = std::min(line.find(' ', start), line.size());
        const std::string word = line.substr(start, space - start);
        start = space + 1;
        const bool empty = piece.size() == indent;
        std::string longer = piece;
        longer.append(empty ? "" : " ").append(word);
        // A first word is never pushed away from an empty piece, which would put out a blank line;
        // if too wide, it is broken below.
        if (!empty && width(longer) > room) {
            out.push_back(piece);
            piece = CONTINUATION_INDENT + word;
            indent = CONTINUATION_INDENT.size();
        } else {
            piece = std::move(longer);
        }
        // Each round shortens the piece by at least one character, and a single character too wide
        // for the room is left alone, so the loop ends. At one pixel per character and a room of
        // 5, "ab cdefg" becomes "ab", "  cde" and "  fg".
        while (piece.size() > indent + 1 && width(piece) > room) {
            const std::string rest = take_fitting_start(piece, indent, room, width, out);
            piece = CONTINUATION_INDENT;
            piece += rest;
            indent = CONTINUATION_INDENT.size();
        }
    }
    // The loop puts out a piece only when the next text overflows it, so the last one is still
    // held here.
    out.push_back(piece);
}

} // namespace

std::vector<std::string> wrap_lines(const std::vector<std::string>& lines, int room,
                                    const LineWidth& width)
{
    std::vector<std::string> wrapped;
    for (const std::string& line : lines) {
        if (width(line) <= room)
            wrapped.push_back(line);
        else
            wrap_line(line, room, width, wrapped);
    }
    return wrapped;
}

std::vector<std::string>
wrap_panel_lines(const sf::Font& font, const std::vector<std::string>& lines, unsigned window_width)
{
    const int room = static_cast<int>(window_width) - 2 * PANEL_PADDING;
    // Measures to the text's right edge, rounded up, just as lay_out_panel does, so that lines
    // wrapped to this room give a box no wider than the window.
    return wrap_lines(lines, room, [&font](const std::string& line) {
        const sf::FloatRect bounds = sf::Text(line, font, PANEL_CHARACTER_SIZE).getLocalBounds();
        return static_cast<int>(std::ceil(bounds.left + bounds.width));
    });
}

sf::Vector2i place_in_corner(std::optional<sf::Vector2i> pointer, sf::Vector2i panel,
                             sf::Vector2u window)
{
    const int width = static_cast<int>(window.x), height = static_cast<int>(window.y);
    const int left = 0, right = std::max(width - panel.x, 0);
    const int top = 0, bottom = std::max(height - panel.y, 0);
    // The order is the order of preference.
    const sf::Vector2i corners[] = {{right, top}, {left, top}, {right, bottom}, {left, bottom}};
    if (!pointer)
        return corners[0];
    for (const sf::Vector2i& corner : corners) {
        // One axis clear of the panel and its gap is enough. For a 200 by 100 panel at x 600, y 0,
        // a pointer at x 583 is clear at any height, while one at x 584 is clear only from y 116
        // down.
        const bool clear = pointer->x < corner.x - PANEL_POINTER_GAP ||
                           pointer->x >= corner.x + panel.x + PANEL_POINTER_GAP ||
                           pointer->y < corner.y - PANEL_POINTER_GAP ||
                           pointer->y >= corner.y + panel.y + PANEL_POINTER_GAP;
        if (clear)
            return corner;
    }
    return corners[0];
}

PanelLayout lay_out_panel(const sf::Font& font, const std::vector<std::string>& lines,
                          sf::Vector2u window)
{
    PanelLayout panel;
    if (lines.empty() || window.x == 0 || window.y == 0)
        return panel;
    panel.line_height = static_cast<int>(std::ceil(font.getLineSpacing(PANEL_CHARACTER_SIZE)));
    const std::vector<std::string> shown = fit_lines(lines, panel.line_height, window.y);

    int text_width = 0;
    for (const std::string& line : shown) {
        // An sf::Text refers to its font without copying it, so the font must outlive the layout.
        panel.texts.emplace_back(line, font, PANEL_CHARACTER_SIZE);
        panel.texts.back().setFillColor(PANEL_TEXT);
        const sf::FloatRect bounds = panel.texts.back().getLocalBounds();
        text_width = std::max(text_width, static_cast<int>(std::ceil(bounds.left + bounds.width)));
    }
    panel.size =
        sf::Vector2i(text_width + 2 * PANEL_PADDING,
                     panel.line_height * static_cast<int>(shown.size()) + 2 * PANEL_PADDING);
    return panel;
}

void draw_panel(sf::RenderTarget& target, PanelLayout& panel, sf::Vector2i corner)
{
    if (panel.texts.empty())
        return;
    const sf::Vector2u window = target.getSize();
    // Whole window pixels keep the glyphs crisp.
    const sf::View previous = target.getView();
    target.setView(sf::View(
        sf::FloatRect(0.f, 0.f, static_cast<float>(window.x), static_cast<float>(window.y))));
    // The outline grows outwards from the rectangle, so the rectangle is one pixel smaller on each
    // side and the frame lands on the panel's outermost pixels.
    sf::RectangleShape box(
        sf::Vector2f(static_cast<float>(panel.size.x - 2), static_cast<float>(panel.size.y - 2)));
    box.setPosition(static_cast<float>(corner.x + 1), static_cast<float>(corner.y + 1));
    box.setFillColor(PANEL_FILL);
    box.setOutlineThickness(1.f);
    box.setOutlineColor(PANEL_FRAME);
    target.draw(box);
    // Texts get their positions only now, which is why the layout is taken as non-const and can be
    // drawn again at another corner.
    for (std::size_t i = 0; i < panel.texts.size(); ++i) {
        panel.texts[i].setPosition(static_cast<float>(corner.x + PANEL_PADDING),
                                   static_cast<float>(corner.y + PANEL_PADDING +
                                                      panel.line_height * static_cast<int>(i)));
        target.draw(panel.texts[i]);
    }
    target.setView(previous);
}

void draw_text_panel(sf::RenderTarget& target, const sf::Font& font,
                     const std::vector<std::string>& lines, sf::Vector2i pointer)
{
    // The layout comes first because the placing needs its size.
    PanelLayout panel = lay_out_panel(font, lines, target.getSize());
    if (panel.texts.empty())
        return;
    draw_panel(target, panel, place_panel(pointer, panel.size, target.getSize()));
}

void draw_corner_label(sf::RenderTarget& target, const sf::Font& font, const std::string& text)
{
    PanelLayout panel = lay_out_panel(font, {text}, target.getSize());
    draw_panel(target, panel, sf::Vector2i(0, 0));
}

void draw_bottom_notice(sf::RenderTarget& target, const sf::Font& font, const std::string& text)
{
    PanelLayout panel = lay_out_panel(font, {text}, target.getSize());
    const int bottom = static_cast<int>(target.getSize().y);
    // The max keeps the top of a box taller than the window in view.
    draw_panel(target, panel, sf::Vector2i(0, std::max(0, bottom - panel.size.y)));
}

} // namespace grid
