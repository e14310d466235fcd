// Where a text panel goes beside the pointer, and the panel drawn for real
// into an offscreen target.

#include "canvas.hpp"
#include "panel/panel_font.hpp"
#include "panel/text_panel.hpp"
#include "panel_picture.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace grid;
using namespace panel_picture;

namespace {

// The expected corners follow from a gap of 16 pixels, with each axis settled alone: past the
// pointer if the panel fits there, else before it, else pushed inside. At pointer x 397 a panel
// 120 wide would end at 533, past 400, so it starts at 397 - 16 - 120 = 261.
TEST(PanelPlacement, BesideThePointerAndInsideTheWindow)
{
    const sf::Vector2u window(400, 300);
    struct Case {
        const char* where = nullptr;
        sf::Vector2i pointer, panel, corner;
    };
    // A panel 300 wide at pointer x 200 would end at 516 on the right or start at -116 on the
    // left, so x becomes 400 - 300 = 100. For the pointer at (-50, 500), x -34 is raised to 0 and
    // y 404 is lowered to 300 - 80 = 220.
    const Case cases[] = {
        {"middle: below right", {200, 150}, {120, 80}, {216, 166}},
        {"top-left corner", {2, 2}, {120, 80}, {18, 18}},
        {"top-right corner: to the left", {397, 2}, {120, 80}, {261, 18}},
        {"bottom-left corner: above", {2, 297}, {120, 80}, {18, 201}},
        {"bottom-right corner: above left", {397, 297}, {120, 80}, {261, 201}},
        {"no room on either side: pushed in", {200, 150}, {300, 80}, {100, 166}},
        {"pointer outside, past the bottom", {-50, 500}, {120, 80}, {0, 220}},
        {"larger than the window", {397, 297}, {401, 300}, {0, 0}},
    };
    for (const Case& c : cases) {
        const sf::Vector2i corner = place_panel(c.pointer, c.panel, window);
        EXPECT_EQ(corner.x, c.corner.x) << c.where;
        EXPECT_EQ(corner.y, c.corner.y) << c.where;
    }
}

// Sweeps the pointer from outside the window, across it and out again. The panels run from small
// through exactly window-sized to too large on one axis; as the axes are checked apart, the 300 x
// 90 panel must start at x 0 and still lie inside vertically.
TEST(PanelPlacement, EveryPointerKeepsAFittingPanelInsideAndALargerOneAtTheStart)
{
    const sf::Vector2u window(210, 140);
    for (const sf::Vector2i panel :
         {sf::Vector2i(60, 40), sf::Vector2i(200, 130), sf::Vector2i(210, 140),
          sf::Vector2i(300, 90), sf::Vector2i(90, 500)}) {
        for (int x = -40; x <= 400; x += 5) {
            for (int y = -40; y <= 300; y += 5) {
                const sf::Vector2i corner = place_panel({x, y}, panel, window);
                const std::string where = "panel " + std::to_string(panel.x) + " x " +
                                          std::to_string(panel.y) + ", pointer (" +
                                          std::to_string(x) + ", " + std::to_string(y) + ")";
                if (panel.x <= 210) {
                    EXPECT_GE(corner.x, 0) << where;
                    EXPECT_LE(corner.x + panel.x, 210) << where;
                } else {
                    EXPECT_EQ(corner.x, 0) << where;
                }
                if (panel.y <= 140) {
                    EXPECT_GE(corner.y, 0) << where;
                    EXPECT_LE(corner.y + panel.y, 140) << where;
                } else {
                    EXPECT_EQ(corner.y, 0) << where;
                }
            }
        }
    }
}

// The top-right panel begins at x 280 and ends at y 80, and the pointer must be clear of it by the
// 16-pixel gap. At (270, 90) it is inside the limits of 264 and 96, so the panel moves left; at
// (263, 96) it is one pixel outside in x, which is enough.
TEST(PanelPlacement, InACornerClearOfThePointer)
{
    const sf::Vector2u window(400, 300);
    const sf::Vector2i panel(120, 80);
    struct Case {
        const char* where = nullptr;
        std::optional<sf::Vector2i> pointer;
        sf::Vector2i corner;
    };
    const Case cases[] = {
        {"no pointer: top right", std::nullopt, {280, 0}},
        {"pointer in the middle: top right", sf::Vector2i(200, 150), {280, 0}},
        {"pointer on the top-right panel: top left", sf::Vector2i(350, 40), {0, 0}},
        {"pointer within the gap of it: top left", sf::Vector2i(270, 90), {0, 0}},
        {"pointer just past the gap: top right", sf::Vector2i(263, 96), {280, 0}},
    };
    for (const Case& c : cases) {
        const sf::Vector2i corner = place_in_corner(c.pointer, panel, window);
        EXPECT_EQ(corner.x, c.corner.x) << c.where;
        EXPECT_EQ(corner.y, c.corner.y) << c.where;
    }
    // A wide panel with the pointer over both top corners' places.
    EXPECT_EQ(place_in_corner(sf::Vector2i(200, 10), {250, 80}, window), sf::Vector2i(150, 220));
    // A window too small for any corner to be clear keeps the top right, and
    // a panel wider than the window starts at its left edge.
    EXPECT_EQ(place_in_corner(sf::Vector2i(70, 35), panel, {140, 70}), sf::Vector2i(20, 0));
    EXPECT_EQ(place_in_corner(std::nullopt, {300, 40}, {140, 70}), sf::Vector2i(0, 0));
}

TEST(PanelLines, LinesBeyondTheWindowsHeightAreCounted)
{
    const std::vector<std::string> lines{"a", "b", "c", "d", "e"};
    // 16-pixel lines with 5 pixels of padding above and below.
    EXPECT_EQ(fit_lines(lines, 16, 90), lines);
    // One pixel short of 5 * 16 + 10 = 90, only four lines fit. The fourth is given up for the
    // count, so three stay and two are counted.
    EXPECT_EQ(fit_lines(lines, 16, 89), (std::vector<std::string>{"a", "b", "c", "... 2 more"}));
    // Only 10 pixels remain between the paddings, less than a line, yet one line is still returned
    // and counts all five.
    EXPECT_EQ(fit_lines(lines, 16, 20), (std::vector<std::string>{"... 5 more"}));
    EXPECT_EQ(fit_lines(lines, 16, 0), (std::vector<std::string>{"... 5 more"}));
}

// One pixel a character: the widths the cases are worked out in.
int char_count(const std::string& line)
{
    return static_cast<int>(line.size());
}

TEST(PanelLines, LongLinesBreakAtSpacesWithTheRestIndented)
{
    using Lines = std::vector<std::string>;
    struct Case {
        std::string what;
        Lines lines;
        int room;
        Lines wrapped;
    };
    const std::vector<Case> cases = {
        {"lines that fit stay", {"P: play", "", "Left: back"}, 10, {"P: play", "", "Left: back"}},
        {"exactly the room", {"Z: fit it"}, 9, {"Z: fit it"}},
        {"one break", {"Z: fit the area"}, 10, {"Z: fit the", "  area"}},
        {"several breaks", {"a bb ccc dd e ff"}, 6, {"a bb", "  ccc", "  dd e", "  ff"}},
        {"only the long line",
         {"ok", "one two three", "ok"},
         8,
         {"ok", "one two", "  three", "ok"}},
        {"a word wider than the room",
         {"x abcdefghij y"},
         5,
         {"x", "  abc", "  def", "  ghi", "  j y"}},
        {"a first word wider than the room", {"abcdefg"}, 4, {"abcd", "  ef", "  g"}},
        {"no room at all: a character a line", {"ab cd"}, 0, {"a", "  b", "  c", "  d"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrap_lines(c.lines, c.room, char_count), c.wrapped) << c.what;
}

// However narrow the room, every character of a line but the spaces it
// breaks at comes back, in order, and no piece is wider than the room once
// the room holds an indent and a character.
TEST(PanelLines, WrappingLosesNothing)
{
    const std::string line = "+ / -: with 4, double / halve the cost brush (2 to 64)";
    auto without_spaces = [](std::string text) {
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        return text;
    };
    for (int room = 0; room <= 60; ++room) {
        std::string joined;
        for (const std::string& piece : wrap_lines({line}, room, char_count)) {
            EXPECT_TRUE(room < 3 || char_count(piece) <= room) << "room " << room << ": " << piece;
            joined += piece;
        }
        EXPECT_EQ(without_spaces(joined), without_spaces(line)) << "room " << room;
    }
}

const sf::Font& font()
{
    const sf::Font* font = panel_font();
    if (font == nullptr) {
        ADD_FAILURE() << "no panel font; the test command installs fonts-dejavu-core";
        // ADD_FAILURE does not leave the function, so a reference is still owed; the static font
        // outlives the call.
        static const sf::Font none;
        return none;
    }
    return *font;
}

// A target the size of a window whose drawing area is stretched, as
// heatloom's is after a resize: the panel must not be stretched with it.
struct Canvas : test_support::Canvas {
    Canvas(unsigned width, unsigned height) : test_support::Canvas(width, height, 400, 300) {}
    sf::Image draw(const std::vector<std::string>& lines, sf::Vector2i pointer)
    {
        texture.clear(sf::Color::Black);
        const sf::View before = texture.getView();
        draw_text_panel(texture, font(), lines, pointer);
        EXPECT_EQ(texture.getView().getSize(), before.getSize()) << "view not restored";
        EXPECT_EQ(texture.getView().getCenter(), before.getCenter()) << "view not restored";
        return snapshot();
    }
};

// The smallest rectangle holding everything drawn on the black background.
Box drawn_box(const sf::Image& image)
{
    return box_where(image, [](sf::Color c) { return c != sf::Color::Black; });
}

const std::vector<std::string> LINES{"cell (3, 2)", "value -256", "truncated -256",
                                     "red level 255 of 255, min -256"};

TEST(PanelPicture, WholePanelBesideThePointerAtEveryCornerOfAStretchedWindow)
{
    Canvas canvas(437, 260);
    struct Corner {
        sf::Vector2i pointer;
        bool right = false, below = false; // the panel's side of the pointer
    };
    const Corner corners[] = {{{3, 3}, true, true},
                              {{433, 3}, false, true},
                              {{3, 256}, true, false},
                              {{433, 256}, false, false},
                              {{200, 120}, true, true}};
    int width = 0, height = 0;
    for (const Corner& c : corners) {
        const sf::Image image = canvas.draw(LINES, c.pointer);
        const Box box = drawn_box(image);
        const std::string where =
            "pointer (" + std::to_string(c.pointer.x) + ", " + std::to_string(c.pointer.y) + ")";
        EXPECT_TRUE(whole_panel(image, box)) << where;
        EXPECT_EQ(box.left > c.pointer.x, c.right) << where;
        EXPECT_EQ(box.top > c.pointer.y, c.below) << where;
        // Text at 13 pixels in window pixels: four lines about 16 apart,
        // the same panel wherever it goes.
        if (width == 0) {
            width = box.right - box.left;
            height = box.bottom - box.top;
            EXPECT_GE(height, 4 * 15);
            EXPECT_LE(height, 4 * 18 + 2 * PANEL_PADDING);
        }
        EXPECT_EQ(box.right - box.left, width) << where;
        EXPECT_EQ(box.bottom - box.top, height) << where;
    }
}

TEST(PanelPicture, LinesBeyondTheWindowsHeightAreCountedInTheLastOne)
{
    // Room for two lines: the first, then the count of the three left out.
    Canvas canvas(150, 45);
    const sf::Image image = canvas.draw(LINES, {20, 20});
    const Box box = drawn_box(image);
    EXPECT_TRUE(whole_panel(image, box));
    const int line_height =
        static_cast<int>(std::ceil(font().getLineSpacing(PANEL_CHARACTER_SIZE)));
    EXPECT_EQ(box.bottom - box.top + 1, 2 * line_height + 2 * PANEL_PADDING);
}

TEST(PanelPicture, PanelLargerThanTheWindowStartsAtItsTopLeft)
{
    Canvas canvas(60, 20);
    const sf::Image image = canvas.draw(LINES, {40, 10});
    EXPECT_EQ(image.getPixel(0, 0), PANEL_FRAME);
    EXPECT_EQ(image.getPixel(1, 1), PANEL_FILL);
    // It runs on past the right and the bottom edge.
    EXPECT_NE(image.getPixel(59, 1), PANEL_FRAME);
    EXPECT_NE(image.getPixel(1, 19), PANEL_FRAME);
    EXPECT_NE(image.getPixel(1, 19), sf::Color::Black);
}

TEST(PanelPicture, NoLinesDrawNothing)
{
    Canvas canvas(100, 100);
    // The box keeps its initial left of -1 when no pixel differs from the background.
    EXPECT_EQ(drawn_box(canvas.draw({}, {50, 50})).left, -1);
}

} // namespace
