// Viewer and editor frames rendered for real into an offscreen target and
// checked at sample pixels.

#include "canvas.hpp"
#include "editor/editor_view.hpp"
#include "pixel_near.hpp"
#include "viewer/detail.hpp"
#include "viewer/markers.hpp"
#include "viewer/viewer.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

using AStar::Position;
using AStar::SearchState;

namespace {

const sf::Color OPEN(0, 0, 175), CLOSED(175, 0, 0), BLOCKED(175, 175, 175);

// A target of the given size whose drawing area is fixed at the creation
// size: exactly what a window shows after it was resized.
using test_support::Canvas;

sf::Color pixel(const sf::Image& image, int x, int y)
{
    return image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

// The 2 x 2 example: start (0, 0), target (1, 1), no blocked cells.
struct ViewerFixture : ::testing::Test {
    std::list<Position> unwalkables;
    SearchState state{{0, 0}, {1, 1}, 2, 2, unwalkables, 1.0};
    AStar::ViewerSprites sprites{{0, 0}, {1, 1}};
    Canvas canvas{140, 140, 140, 140};
    std::ostringstream trace;

    const sf::Image& step_frame()
    {
        AStar::draw_step_frame(canvas.texture, sprites, {state, unwalkables});
        return canvas.snapshot();
    }
    const sf::Image& final_frame()
    {
        AStar::draw_final_frame(canvas.texture, sprites, {state, unwalkables});
        return canvas.snapshot();
    }
};

TEST_F(ViewerFixture, FirstFrameShowsTheStartAsTheNextNode)
{
    const sf::Image& image = step_frame();
    EXPECT_TRUE(near(image, 10, 10, OPEN));                  // start cell, open
    EXPECT_TRUE(near(image, 35, 35, sf::Color::Green));      // start disc
    EXPECT_TRUE(near(image, 35 + 18, 35, sf::Color::White)); // its ring
    EXPECT_TRUE(near(image, 3, 35, sf::Color::Green));       // next-node frame, left margin
    EXPECT_TRUE(near(image, 35, 66, sf::Color::Green));      // next-node frame, bottom margin
    EXPECT_TRUE(near(image, 105, 105, sf::Color::Yellow));   // target disc
    EXPECT_TRUE(near(image, 80, 80, sf::Color::Black));      // target cell, not reached
    EXPECT_TRUE(near(image, 105, 69, sf::Color::White));     // grid line between the rows
    EXPECT_TRUE(near(image, 70, 35, sf::Color::White));      // grid line between the columns
    EXPECT_TRUE(near(image, 105, 139, sf::Color::White));    // last line on the bottom edge
}

TEST_F(ViewerFixture, AfterOneStepListsFrameAndLinks)
{
    state.step(trace);
    const sf::Image& image = step_frame();
    EXPECT_TRUE(near(image, 10, 10, CLOSED));
    EXPECT_TRUE(near(image, 80, 10, OPEN));
    EXPECT_TRUE(near(image, 10, 80, OPEN));
    EXPECT_TRUE(near(image, 80, 80, OPEN));
    EXPECT_TRUE(near(image, 3, 35, sf::Color::Black));    // no frame around the start any more
    EXPECT_TRUE(near(image, 137, 105, sf::Color::Green)); // frame around (1, 1)
    // Links from the cell centres toward (0, 0): left, up and up-left.
    EXPECT_TRUE(near(image, 105 - 20, 35, sf::Color::Black));
    EXPECT_TRUE(near(image, 35, 105 - 20, sf::Color::Black));
    EXPECT_TRUE(near(image, 105 - 14, 105 - 14, sf::Color::Black));
    EXPECT_TRUE(near(image, 105 + 20, 35, OPEN)); // nothing on the far side
}

TEST_F(ViewerFixture, FinalFrameShowsThePathAndNoNextNode)
{
    state.run_to_end(trace);
    const sf::Image& image = final_frame();
    EXPECT_TRUE(near(image, 10, 10, CLOSED));
    EXPECT_TRUE(near(image, 80, 80, CLOSED));
    EXPECT_TRUE(near(image, 3, 35, sf::Color::Yellow));    // path frame around the start
    EXPECT_TRUE(near(image, 137, 105, sf::Color::Yellow)); // and around the target
    EXPECT_TRUE(near(image, 73, 35, sf::Color::Black));    // (1, 0) is not on the path
    EXPECT_TRUE(near(image, 80, 10, OPEN));
}

// The picture of --png: the final frame at the cells' own size, the same
// pixels as the frame drawn into a target of that size; an area wider than
// 2048 pixels fitted into that width.
TEST_F(ViewerFixture, FinalFramePictureIsTheFinalFrameAndLargeAreasFit)
{
    state.run_to_end(trace);
    const auto picture = AStar::final_frame_picture(state, unwalkables, {0, 0}, {1, 1});
    ASSERT_TRUE(picture);
    const sf::Image& frame = final_frame();
    ASSERT_EQ(picture->getSize(), frame.getSize());
    for (unsigned y = 0; y < frame.getSize().y; ++y) {
        for (unsigned x = 0; x < frame.getSize().x; ++x)
            ASSERT_EQ(picture->getPixel(x, y), frame.getPixel(x, y)) << x << ", " << y;
    }

    const std::list<Position> none;
    SearchState wide({0, 0}, {39, 1}, 40, 2, none, 1.0);
    wide.run_to_end(trace);
    const auto fitted = AStar::final_frame_picture(wide, none, {0, 0}, {39, 1});
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->getSize().x, 2048U);
    EXPECT_LT(fitted->getSize().y, 2048U);
}

// Cost 1 leaves no tint; dearer cells a brown ever more opaque, on a log
// scale that ends at the dearest cost.
TEST(CostTint, TransparentAtOneAndDeeperForDearerCells)
{
    EXPECT_EQ(pathmoor::cost_tint(1.0).a, 0);
    sf::Uint8 last = 0;
    for (double cost : {1.5, 2.0, 64.0, 1000.0, 1e6}) {
        const sf::Color tint = pathmoor::cost_tint(cost);
        EXPECT_GT(tint.a, last) << cost;
        EXPECT_GT(tint.r, tint.g) << cost;
        EXPECT_GT(tint.g, tint.b) << cost;
        last = tint.a;
    }
    EXPECT_EQ(pathmoor::cost_tint(1e6).a, pathmoor::cost_tint(1e7).a);
}

// How bright a colour looks, 0 to 255 (Rec. 601 weights).
double brightness(sf::Color c)
{
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

// A row of cells that cost each value the brush paints, from 1 to 64, then
// every further doubling a costs file may hold: each shows brighter than
// the one before, by a clear step where the brush paints, by a smaller one
// beyond.
TEST(ViewerPicture, EachDoublingOfCostShowsAVisiblyBrighterTint)
{
    std::vector<double> costs;
    for (double cost = 1; cost <= 1e6; cost *= 2)
        costs.push_back(cost);
    costs.push_back(1e6);
    const int columns = static_cast<int>(costs.size());
    // Start and target on row 0, the costs on row 1 (costs column first).
    std::vector<double> cells(static_cast<std::size_t>(columns) * 2, 1.0);
    for (int x = 0; x < columns; ++x)
        cells[static_cast<std::size_t>(x) * 2 + 1] = costs[static_cast<std::size_t>(x)];
    std::list<Position> unwalkables;
    SearchState state({0, 0}, {columns - 1, 0}, columns, 2, unwalkables, 1.0,
                      AStar::MoveRule::CornerCutting, cells);
    AStar::ViewerSprites sprites({0, 0}, {columns - 1, 0});
    const unsigned width = static_cast<unsigned>(columns) * 70;
    Canvas canvas(width, 140, width, 140);
    AStar::draw_step_frame(canvas.texture, sprites, {state, unwalkables});
    const sf::Image& image = canvas.snapshot();
    EXPECT_EQ(pixel(image, 35, 105), sf::Color::Black) << "cost 1 leaves no tint";
    for (int x = 1; x < columns; ++x) {
        const double cost = costs[static_cast<std::size_t>(x)];
        const double step =
            brightness(pixel(image, x * 70 + 35, 105)) - brightness(pixel(image, x * 70 - 35, 105));
        EXPECT_GE(step, cost <= 64   ? 12.0
                        : cost < 1e6 ? 5.0
                                     : 0.5)
            << "cost " << cost << " against the one before";
    }
}

// A cell that costs 64 shows its tint under the open square and on its own;
// a cell that costs 1 stays black.
TEST(ViewerPicture, CostedCellsShowTheirTint)
{
    std::list<Position> unwalkables;
    // Column first: (0, 1) and (1, 0) cost 64 and 1.
    SearchState state({0, 0}, {1, 1}, 2, 2, unwalkables, 1.0, AStar::MoveRule::CornerCutting,
                      {1, 64, 1, 1});
    AStar::ViewerSprites sprites({0, 0}, {1, 1});
    Canvas canvas(140, 140, 140, 140);
    const sf::Color tint = pathmoor::over_black(pathmoor::cost_tint(64));
    AStar::draw_step_frame(canvas.texture, sprites, {state, unwalkables});
    const sf::Image& before = canvas.snapshot();
    EXPECT_TRUE(near(before, 10, 80, tint));
    EXPECT_TRUE(near(before, 80, 10, sf::Color::Black));
    EXPECT_FALSE(near(before, 10, 80, sf::Color::Black));

    std::ostringstream trace;
    state.step(trace);
    AStar::draw_step_frame(canvas.texture, sprites, {state, unwalkables});
    const sf::Image& open = canvas.snapshot();
    const sf::Color open_over_tint(tint.r * 80 / 255, tint.g * 80 / 255, tint.b * 80 / 255 + 175);
    EXPECT_TRUE(near(open, 10, 80, open_over_tint));
    EXPECT_TRUE(near(open, 80, 10, OPEN));
}

TEST(ViewerPicture, BlockedCellsAndNoPath)
{
    // The target is walled off by a column of blocked cells.
    std::list<Position> unwalkables = {{1, 0}, {1, 1}};
    SearchState state({0, 0}, {2, 1}, 3, 2, unwalkables, 1.0);
    std::ostringstream trace;
    state.run_to_end(trace);
    AStar::ViewerSprites sprites({0, 0}, {2, 1});
    Canvas canvas(210, 140, 210, 140);
    AStar::draw_final_frame(canvas.texture, sprites, {state, unwalkables});
    const sf::Image& image = canvas.snapshot();
    EXPECT_TRUE(near(image, 80, 10, BLOCKED));
    EXPECT_TRUE(near(image, 80, 120, BLOCKED));
    EXPECT_TRUE(near(image, 73, 35, sf::Color::Black)); // blocked squares keep the margin
    EXPECT_TRUE(near(image, 10, 10, CLOSED));
    EXPECT_TRUE(near(image, 10, 120, CLOSED));
    EXPECT_TRUE(near(image, 3, 35, sf::Color::Black)); // no path frame
    EXPECT_TRUE(near(image, 175, 105, sf::Color::Yellow));
}

TEST(ViewerPicture, LinksPointTowardTheParentInAllEightDirections)
{
    // Expanding the middle of a 3 x 3 grid opens all eight neighbours with the
    // middle as their parent.
    std::list<Position> none;
    SearchState state({1, 1}, {2, 2}, 3, 3, none, 1.0);
    std::ostringstream trace;
    state.step(trace);
    AStar::ViewerSprites sprites({1, 1}, {2, 2});
    Canvas canvas(210, 210, 210, 210);
    AStar::draw_step_frame(canvas.texture, sprites, {state, none});
    const sf::Image& image = canvas.snapshot();

    const double pi = std::acos(-1.0);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (x == 1 && y == 1)
                continue;
            const double cx = (x + 0.5) * 70, cy = (y + 0.5) * 70;
            const double angle = pathmoor::parent_angle(x, y, 1, 1) * pi / 180.0;
            auto at = [&](double turn, double length) {
                // Counter-clockwise on screen: y grows downwards.
                return pixel(image,
                             static_cast<int>(std::lround(cx + length * std::cos(angle + turn))),
                             static_cast<int>(std::lround(cy - length * std::sin(angle + turn))));
            };
            SCOPED_TRACE(::testing::Message() << "node (" << x << ", " << y << ")");
            EXPECT_EQ(at(0.0, 20), sf::Color::Black);
            EXPECT_EQ(at(0.0, 12), sf::Color::Black);
            EXPECT_NE(at(pi / 4, 20), sf::Color::Black);
            EXPECT_NE(at(-pi / 4, 20), sf::Color::Black);
            EXPECT_NE(at(pi, 20), sf::Color::Black);
            // The white outline runs beside the bar.
            EXPECT_EQ(at(pi / 2, 4), sf::Color::White);
            EXPECT_EQ(at(-pi / 2, 4), sf::Color::White);
        }
    }
    // And the table itself points from the node toward the parent.
    EXPECT_EQ(pathmoor::parent_angle(0, 1, 1, 1), 0.f);
    EXPECT_EQ(pathmoor::parent_angle(0, 2, 1, 1), 45.f);
    EXPECT_EQ(pathmoor::parent_angle(1, 2, 1, 1), 90.f);
    EXPECT_EQ(pathmoor::parent_angle(2, 2, 1, 1), 135.f);
    EXPECT_EQ(pathmoor::parent_angle(2, 1, 1, 1), 180.f);
    EXPECT_EQ(pathmoor::parent_angle(2, 0, 1, 1), -135.f);
    EXPECT_EQ(pathmoor::parent_angle(1, 0, 1, 1), -90.f);
    EXPECT_EQ(pathmoor::parent_angle(0, 0, 1, 1), -45.f);
}

// The editor's frame of a scenario in a window of the parameter's size,
// created at 400 x 300.
struct EditorPicture : ::testing::TestWithParam<sf::Vector2u> {
    const sf::Vector2u size = GetParam();
    Canvas canvas{size.x, size.y, 400, 300};

    const sf::Image& frame(const pathmoor::Scenario& scenario)
    {
        const grid::GridView view(pathmoor::BLOCK_SIZE, size);
        pathmoor::EditorMarkers markers;
        pathmoor::EditorTexels texels;
        pathmoor::draw_editor_frame(canvas.texture, markers, scenario, view, texels);
        return canvas.snapshot();
    }
};

TEST_P(EditorPicture, MarkersKeepTheirPixelSizeInAnyWindowSize)
{
    pathmoor::Scenario scenario;
    scenario.left_click({0, 0});
    scenario.object_type = pathmoor::PLACE_START;
    scenario.left_click({1, 1});
    scenario.object_type = pathmoor::PLACE_TARGET;
    scenario.left_click({6, 5}); // beyond the creation size, visible once enlarged
    const sf::Image& image = frame(scenario);

    // Start disc centred on (105, 105): fill, ring, background.
    EXPECT_TRUE(near(image, 105, 105, sf::Color::Green));
    EXPECT_TRUE(near(image, 105 + 15, 105, sf::Color::Green));
    EXPECT_TRUE(near(image, 105, 105 - 18, sf::Color::White));
    EXPECT_TRUE(near(image, 105 - 22, 105, sf::Color::Black));
    // Blocked square inset 5 pixels in cell (0, 0).
    EXPECT_TRUE(near(image, 35, 35, BLOCKED));
    EXPECT_TRUE(near(image, 64, 64, BLOCKED));
    EXPECT_TRUE(near(image, 67, 35, sf::Color::Black));
    // Grid lines 70 pixels apart and 2 thick, whatever the size.
    const int rows = static_cast<int>(size.y) / 70 + 1, cols = static_cast<int>(size.x) / 70 + 1;
    for (int i = 1; i < rows; ++i) {
        EXPECT_TRUE(near(image, 35, 70 * i - 1, sf::Color::White)) << "row line " << i;
        if (70 * i < static_cast<int>(size.y)) {
            EXPECT_TRUE(near(image, 35, 70 * i, sf::Color::White)) << "row line " << i;
        }
        EXPECT_TRUE(near(image, 35, 70 * i - 3, sf::Color::Black)) << "row line " << i;
    }
    for (int i = 1; i < cols; ++i) {
        EXPECT_TRUE(near(image, 70 * i - 1, 35, sf::Color::White)) << "column line " << i;
        EXPECT_TRUE(near(image, 70 * i - 3, 50, sf::Color::Black)) << "column line " << i;
    }
    if (size.x > 6 * 70 && size.y > 5 * 70) {
        EXPECT_TRUE(near(image, 6 * 70 + 35, 5 * 70 + 35, sf::Color::Yellow));
    }
}

TEST_P(EditorPicture, CostedCellsShowTheirTintUnderTheMarkers)
{
    pathmoor::Scenario scenario;
    scenario.set_cost({2, 0}, 64);
    scenario.set_cost({1, 1}, 1e6);
    scenario.object_type = pathmoor::PLACE_START;
    scenario.left_click({1, 1});
    const sf::Image& image = frame(scenario);

    EXPECT_TRUE(near(image, 175, 35, pathmoor::over_black(pathmoor::cost_tint(64))));
    EXPECT_TRUE(near(image, 245, 35, sf::Color::Black));
    EXPECT_TRUE(near(image, 105 - 28, 105, pathmoor::over_black(pathmoor::cost_tint(1e6))));
    EXPECT_TRUE(near(image, 105, 105, sf::Color::Green));
}

INSTANTIATE_TEST_SUITE_P(Sizes, EditorPicture,
                         ::testing::Values(sf::Vector2u(400, 300), sf::Vector2u(800, 600),
                                           sf::Vector2u(420, 350), sf::Vector2u(250, 190)),
                         [](const ::testing::TestParamInfo<sf::Vector2u>& info) {
                             return std::to_string(info.param.x) + "x" +
                                    std::to_string(info.param.y);
                         });

} // namespace
