#include "events.hpp"
#include "frame/grid_view.hpp"
#include "frame/view_input.hpp"
#include "frame/window_fit.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using grid::CellRect;
using grid::GridView;

namespace {

const int BLOCK = 70;

sf::Vector2<double> world_of(const GridView& view, sf::Vector2i pixel)
{
    return view.to_world({static_cast<double>(pixel.x), static_cast<double>(pixel.y)});
}

// The default view maps a pixel to a cell by integer division, truncating
// toward zero, exactly as every click always did.
TEST(GridView, DefaultViewIsTheCellsOwnSize)
{
    const GridView view(BLOCK, {400, 300});
    EXPECT_TRUE(view.at_own_size());
    struct Case {
        sf::Vector2i pixel, cell;
    };
    for (const Case& c : std::vector<Case>{{{69, 0}, {0, 0}},
                                           {{70, 0}, {1, 0}},
                                           {{399, 299}, {5, 4}},
                                           {{-69, -1}, {0, 0}},
                                           {{-70, 140}, {-1, 2}}}) {
        EXPECT_EQ(view.cell_at(c.pixel), c.cell) << c.pixel.x << ", " << c.pixel.y;
    }
    EXPECT_EQ(view.visible_cells(), (CellRect{0, 0, 6, 5}));
    const sf::View drawn = view.drawing_view();
    EXPECT_EQ(drawn.getCenter(), sf::Vector2f(200.f, 150.f));
    EXPECT_EQ(drawn.getSize(), sf::Vector2f(400.f, 300.f));
}

// Several zooms and pans: the cell under a pixel, and world positions that
// go to pixels and back unchanged.
TEST(GridView, PixelToCellAndBackAtSeveralZoomsAndPans)
{
    struct Case {
        double notches;     // at pointer (0, 0)
        sf::Vector2i pan;   // then a drag by this many pixels
        sf::Vector2i pixel; // a pixel
        sf::Vector2i cell;  // the cell it shows
    };
    // 1.25^-4 = 0.4096: a cell is 28.672 pixels.
    const std::vector<Case> cases = {
        {0, {35, 0}, {34, 0}, {-1, 0}}, // panned right by half a cell
        {0, {35, 0}, {35, 0}, {0, 0}},
        {0, {-140, -70}, {0, 0}, {2, 1}}, // panned left and up
        {-4, {0, 0}, {28, 28}, {0, 0}},   // pixel 28 shows world 69.58..
        {-4, {0, 0}, {29, 0}, {1, 0}},
        {-4, {0, 0}, {286, 0}, {9, 0}}, // 286.5 / 28.672 = 9.99
        {-4, {0, 0}, {287, 0}, {10, 0}},
        {4, {0, 0}, {170, 170}, {0, 0}}, // zoomed in 2.44x: 170.9 pixels a cell
        {4, {0, 0}, {171, 0}, {1, 0}},
        {4, {-171, 0}, {0, 0}, {1, 0}},
        // Pixels a cell edge cuts in two: the cell under the pixel's centre,
        // not under either of its corners. Column pixel 57 spans world
        // 139.2..141.6 (centre 140.4, past the edge at 140); row pixel 28
        // spans 68.4..70.8 (centre 69.6, short of the edge at 70).
        {-4, {0, 0}, {57, 28}, {2, 0}},
        // 1.25^3, zoomed in: column pixel 273 spans world 139.8..140.3,
        // row pixel 136 spans 69.6..70.1.
        {3, {0, 0}, {273, 136}, {2, 0}},
    };
    for (const Case& c : cases) {
        GridView view(BLOCK, {400, 300});
        view.zoom_at({0, 0}, c.notches);
        view.pan(c.pan);
        EXPECT_EQ(view.cell_at(c.pixel), c.cell)
            << c.notches << " notches, pan " << c.pan.x << ", " << c.pan.y << ", pixel "
            << c.pixel.x << ", " << c.pixel.y;
        for (const sf::Vector2i pixel : {sf::Vector2i(0, 0), sf::Vector2i(123, 77), c.pixel}) {
            const sf::Vector2<double> back = view.to_pixel(world_of(view, pixel));
            EXPECT_NEAR(back.x, pixel.x, 1e-9);
            EXPECT_NEAR(back.y, pixel.y, 1e-9);
        }
    }
}

// The world position under the pointer stays under it, wherever the
// pointer is and however far the wheel turns; the zoom keeps its limits
// and stops at the own size on the way.
TEST(GridView, WheelZoomKeepsThePointOnTheGridUnderThePointer)
{
    GridView view(BLOCK, {1920, 1080});
    view.pan({-5000, -3000});
    const std::vector<std::pair<sf::Vector2i, double>> turns = {
        {{0, 0}, 1},        {{1919, 1079}, 3}, {{640, 200}, -2}, {{17, 900}, -40},
        {{1500, 40}, -0.5}, {{955, 3}, 2},     {{300, 300}, 60}};
    for (const auto& [pointer, notches] : turns) {
        const sf::Vector2<double> before = world_of(view, pointer);
        const sf::Vector2i cell = view.cell_at(pointer);
        view.zoom_at(pointer, notches);
        const sf::Vector2<double> after = world_of(view, pointer);
        EXPECT_NEAR(after.x, before.x, 1e-6);
        EXPECT_NEAR(after.y, before.y, 1e-6);
        EXPECT_EQ(view.cell_at(pointer), cell);
        EXPECT_LE(view.zoom(), grid::MAX_ZOOM);
        EXPECT_GE(view.zoom(), grid::MIN_ZOOM);
    }
    EXPECT_EQ(view.zoom(), grid::MAX_ZOOM); // 60 notches in
    view.zoom_at({0, 0}, -1000);
    EXPECT_EQ(view.zoom(), 1.0); // out from 4x stops at the own size
    view.zoom_at({0, 0}, -1000);
    EXPECT_EQ(view.zoom(), grid::MIN_ZOOM);
    view.zoom_at({0, 0}, 1000);
    EXPECT_EQ(view.zoom(), 1.0);
}

// A fit can go below the wheel's smallest zoom (a 2048-cell side in a small
// window): turning the wheel out from there leaves the view as it is rather
// than jumping in to the limit, and turning it in zooms in from there.
TEST(GridView, WheelOutFromAFitBelowTheSmallestZoomLeavesTheView)
{
    GridView view(BLOCK, {400, 300});
    view.fit({0, 0, 2048, 2048});
    ASSERT_LT(view.zoom(), grid::MIN_ZOOM);
    const GridView fitted = view;
    for (const double notches : {-1.0, -0.5, -40.0}) {
        view.zoom_at({200, 150}, notches);
        EXPECT_EQ(view, fitted) << notches << " notches; zoom " << view.zoom();
    }
    view.zoom_at({200, 150}, 1);
    EXPECT_DOUBLE_EQ(view.zoom(), fitted.zoom() * grid::WHEEL_STEP);
}

// A drag moves the picture pixel for pixel at any zoom.
TEST(GridView, PanMovesThePicturePixelForPixel)
{
    for (const double notches : {-7.0, 0.0, 3.0}) {
        GridView view(BLOCK, {400, 300});
        view.zoom_at({100, 100}, notches);
        const sf::Vector2<double> world = world_of(view, {50, 60});
        view.pan({13, -7});
        const sf::Vector2<double> pixel = view.to_pixel(world);
        EXPECT_NEAR(pixel.x, 63.0, 1e-9);
        EXPECT_NEAR(pixel.y, 53.0, 1e-9);
    }
}

// Fit shows every cell of the rectangle with the margin free, centred, and
// as large as the window allows up to the zoom limit.
TEST(GridView, FitShowsTheCellsWholeAndCentred)
{
    struct Case {
        CellRect cells;
        sf::Vector2u window;
        double zoom;
    };
    const std::vector<Case> cases = {
        {{0, 0, 2048, 2048}, {1920, 1080}, 1056.0 / (2048 * 70)},
        {{0, 0, 512, 512}, {1920, 1080}, 1056.0 / (512 * 70)},
        {{0, 0, 49, 49}, {400, 300}, 276.0 / (49 * 70)},
        {{-3, 5, 10, 2}, {1920, 1080}, 1896.0 / (10 * 70)},  // wide: width decides
        {{7, 7, 1, 1}, {1920, 1080}, grid::MAX_ZOOM},        // one cell: the zoom limit
        {{0, 0, 3000, 10}, {300, 900}, 276.0 / (3000 * 70)}, // beyond the wheel's limit
    };
    for (const Case& c : cases) {
        GridView view(BLOCK, c.window);
        view.fit(c.cells);
        EXPECT_TRUE(view.fitted());
        EXPECT_NEAR(view.zoom(), c.zoom, 1e-12);
        const auto world = [](long long cell) { return static_cast<double>(cell) * BLOCK; };
        const sf::Vector2<double> first = view.to_pixel({world(c.cells.left), world(c.cells.top)});
        const sf::Vector2<double> last = view.to_pixel(
            {world(c.cells.left + c.cells.columns), world(c.cells.top + c.cells.rows)});
        EXPECT_GE(first.x, grid::FIT_MARGIN - 1e-6);
        EXPECT_GE(first.y, grid::FIT_MARGIN - 1e-6);
        EXPECT_NEAR(first.x, c.window.x - last.x, 1e-6); // centred
        EXPECT_NEAR(first.y, c.window.y - last.y, 1e-6);
        const CellRect seen = grid::intersect(view.visible_cells(), c.cells);
        EXPECT_EQ(seen, c.cells);
    }
}

TEST(GridView, ResizeKeepsZoomAndTopLeft)
{
    GridView view(BLOCK, {400, 300});
    view.zoom_at({200, 150}, -3);
    view.pan({10, 20});
    const sf::Vector2<double> top_left = world_of(view, {0, 0});
    const double zoom = view.zoom();
    view.resize({800, 600});
    EXPECT_EQ(world_of(view, {0, 0}), top_left);
    EXPECT_EQ(view.zoom(), zoom);

    GridView own(BLOCK, {400, 300});
    own.resize({800, 600});
    EXPECT_TRUE(own.at_own_size());
    EXPECT_EQ(own.cell_at({500, 400}), sf::Vector2i(7, 5));
    EXPECT_EQ(own.visible_cells(), (CellRect{0, 0, 12, 9}));
}

using test_events::button;
using test_events::moved;
using test_events::wheel;

// The events a window gets: wheel, middle drag, Z once per press.
TEST(ViewInput, WheelDragAndFitKey)
{
    using test_events::press;
    using test_events::release;
    const CellRect map{0, 0, 100, 50};
    grid::ViewInput input([&] { return map; });
    GridView view(BLOCK, {400, 300});

    EXPECT_TRUE(input.feed(wheel(100, 100, 1.f), view));
    EXPECT_DOUBLE_EQ(view.zoom(), 1.25);
    EXPECT_FALSE(input.feed(wheel(100, 100, 0.f), view));

    // A drag with the left or right button places cells, never pans.
    EXPECT_FALSE(input.feed(button(sf::Event::MouseButtonPressed, sf::Mouse::Left, 10, 10), view));
    EXPECT_FALSE(input.feed(moved(50, 50), view));
    EXPECT_FALSE(input.feed(button(sf::Event::MouseButtonReleased, sf::Mouse::Left, 50, 50), view));
    const sf::Vector2<double> world = world_of(view, {10, 10});
    EXPECT_FALSE(
        input.feed(button(sf::Event::MouseButtonPressed, sf::Mouse::Middle, 10, 10), view));
    EXPECT_TRUE(input.feed(moved(30, 5), view));
    EXPECT_TRUE(input.feed(moved(40, 25), view));
    EXPECT_FALSE(
        input.feed(button(sf::Event::MouseButtonReleased, sf::Mouse::Middle, 40, 25), view));
    EXPECT_FALSE(input.feed(moved(0, 0), view));
    const sf::Vector2<double> now = view.to_pixel(world);
    EXPECT_NEAR(now.x, 40.0, 1e-9);
    EXPECT_NEAR(now.y, 25.0, 1e-9);

    // Z: fit, held (repeats change nothing), then back to the own size.
    EXPECT_TRUE(input.feed(press(sf::Keyboard::Z), view));
    EXPECT_TRUE(view.fitted());
    EXPECT_NEAR(view.zoom(), 376.0 / 7000, 1e-12);
    EXPECT_FALSE(input.feed(press(sf::Keyboard::Z), view));
    EXPECT_TRUE(view.fitted());
    input.feed(release(sf::Keyboard::Z), view);
    EXPECT_TRUE(input.feed(press(sf::Keyboard::Z), view));
    EXPECT_TRUE(view.at_own_size());
    input.feed(release(sf::Keyboard::Z), view);

    // Zoomed after fitting: Z fits again rather than leaving.
    input.feed(press(sf::Keyboard::Z), view);
    input.feed(release(sf::Keyboard::Z), view);
    input.feed(wheel(0, 0, -1.f), view);
    input.feed(press(sf::Keyboard::Z), view);
    EXPECT_TRUE(view.fitted());
}

// With nothing to fit, Z goes between the cells' own size and the zoom and
// pan the user had; at the own size with no such view it does nothing.
TEST(GridView, WithNothingToFitZGoesBetweenOwnSizeAndTheUsersZoom)
{
    GridView view(BLOCK, {400, 300});
    view.toggle_fit({});
    EXPECT_TRUE(view.at_own_size());
    view.zoom_at({100, 100}, -3.0);
    view.pan({-40, 25});
    const GridView users = view;
    view.toggle_fit({});
    EXPECT_TRUE(view.at_own_size());
    view.toggle_fit({});
    EXPECT_EQ(view, users);
    view.toggle_fit({});
    view.toggle_fit({});
    EXPECT_EQ(view, users);
}

} // namespace

namespace {

// A window for cells: their own size while the screen holds it, else no
// larger than the screen and than the fitted picture with its margin.
TEST(WindowForCells, OwnSizeOrFittedIntoTheScreen)
{
    struct Case {
        long long columns, rows;
        sf::Vector2u window;
    };
    const std::vector<Case> cases = {
        {3, 1, {210, 70}},        {27, 15, {1890, 1050}},
        {512, 512, {1080, 1080}}, // 1056 fitted + 2 x 12
        {300, 200, {1608, 1080}}, // 1584 x 1056 fitted
        {2048, 1, {1920, 25}},    // 1896 / 143360 of 70 pixels: 1 pixel high
        {1, 2048, {25, 1080}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid::window_for_cells(c.columns, c.rows, BLOCK, {1920, 1080}), c.window)
            << c.columns << " x " << c.rows;
}

} // namespace
