// Frames drawn through a zoomed view, checked at pixels worked out by hand:
// what each size of cell on screen still shows.

#include "canvas.hpp"
#include "editor/editor_view.hpp"
#include "frame/grid_view.hpp"
#include "frame/redraw.hpp"
#include "pixel_near.hpp"
#include "redraw_pass.hpp"
#include "viewer/detail.hpp"
#include "viewer/markers.hpp"
#include "viewer/viewer.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

using AStar::Position;
using AStar::SearchState;

namespace {

const sf::Color OPEN(0, 0, 175), CLOSED(175, 0, 0), BLOCKED(175, 175, 175);

// A window of `size` showing `cells` fitted: with the 12-pixel margin the
// zoom is exactly the one chosen when the size is 24 + the cells' pixels.
struct Zoomed : test_support::Canvas {
    Zoomed(sf::Vector2u size, grid::CellRect cells, sf::Vector2f drawing_area)
        : Canvas(size.x, size.y, static_cast<unsigned>(drawing_area.x),
                 static_cast<unsigned>(drawing_area.y)),
          view(pathmoor::BLOCK_SIZE, size)
    {
        view.fit(cells);
    }
    grid::GridView view;
};

// A 20 x 10 search area from (0, 0) to (19, 9) with one blocked cell.
struct ZoomedViewer : ::testing::Test {
    std::list<Position> unwalkables{{5, 5}};
    SearchState state{{0, 0}, {19, 9}, 20, 10, unwalkables, 1.0};
    AStar::ViewerSprites sprites{{0, 0}, {19, 9}};
    std::ostringstream trace;

    // The frame in a window fitting the area at `cell` pixels a cell, and
    // the centre pixel of a cell there (the picture starts at pixel 12).
    const sf::Image& frame(int cell_pixels)
    {
        cell = cell_pixels;
        const auto size = static_cast<unsigned>(24 + 10 * cell);
        window.emplace(sf::Vector2u(2 * size - 24, size), grid::CellRect{0, 0, 20, 10},
                       sf::Vector2f(static_cast<float>(2 * size - 24), static_cast<float>(size)));
        EXPECT_DOUBLE_EQ(window->view.cell_pixels(), cell);
        AStar::draw_viewer_frame(window->texture, sprites, {state, unwalkables}, state.ended(),
                                 nullptr, nullptr, &window->view);
        return window->snapshot();
    }
    int at(int column) const { return 12 + column * cell + cell / 2; }

    std::optional<Zoomed> window;
    int cell = 0;
};

// 7 pixels a cell: one texel each, no grid, the next node's frame and the
// discs kept 8 pixels wide.
TEST_F(ZoomedViewer, SmallCellsAreTexelsWithTheMarksKeptVisible)
{
    state.run(6, trace);
    const AStar::Tile* next = state.next();
    ASSERT_NE(next, nullptr);
    // The cells of each list furthest from (0, 0), clear of the start's disc.
    const auto furthest = [](const auto& list) {
        return std::max_element(list.begin(), list.end(),
                                [](const AStar::ListEntry& a, const AStar::ListEntry& b) {
                                    return a.pos.x + a.pos.y < b.pos.x + b.pos.y;
                                })
            ->pos;
    };
    const Position open = furthest(state.open_list());
    const Position closed = furthest(state.closed_list());
    ASSERT_FALSE(open == next->pos);
    const sf::Image& image = frame(7);
    EXPECT_TRUE(near(image, at(open.x), at(open.y), OPEN));
    EXPECT_TRUE(near(image, at(closed.x), at(closed.y), CLOSED));
    EXPECT_TRUE(near(image, at(5), at(5), BLOCKED));
    EXPECT_TRUE(near(image, at(15), at(2), sf::Color::Black));
    EXPECT_TRUE(near(image, 12 + 7 * 15, at(2), sf::Color::Black)); // no grid line
    EXPECT_TRUE(near(image, at(0), at(0), sf::Color::Green));       // start disc
    EXPECT_TRUE(near(image, at(19), at(9), sf::Color::Yellow));     // target disc
    // The next node's frame: 8 pixels around the cell's centre (3.5 pixels into
    // the cell), 2 wide: from half a pixel left of the cell to 1.5 into it, and
    // from 5.5 to 7.5.
    EXPECT_TRUE(near(image, 12 + 7 * next->pos.x, at(next->pos.y), sf::Color::Green));
    EXPECT_TRUE(near(image, 12 + 7 * next->pos.x + 6, at(next->pos.y), sf::Color::Green));
}

TEST_F(ZoomedViewer, SmallCellsShowThePathAsFills)
{
    state.run_to_end(trace);
    const std::list<Position>& path = state.path();
    ASSERT_GT(path.size(), 10U);
    const Position middle = *std::next(path.begin(), 8);
    const auto off_path =
        std::find_if(state.closed_list().begin(), state.closed_list().end(),
                     [&path](const AStar::ListEntry& entry) {
                         return std::find(path.begin(), path.end(), entry.pos) == path.end();
                     });
    ASSERT_NE(off_path, state.closed_list().end());
    const sf::Image& image = frame(7);
    EXPECT_TRUE(near(image, at(middle.x), at(middle.y), sf::Color::Yellow));
    EXPECT_TRUE(near(image, at(off_path->pos.x), at(off_path->pos.y), CLOSED));
}

// 28 pixels a cell: squares and a 2-pixel grid, but no links yet; from 35
// pixels (42 here) the links come back.
TEST_F(ZoomedViewer, LinksOnlyWhereThereIsRoom)
{
    state.step(trace); // (1, 0) is open, its link pointing left to (0, 0)
    const sf::Image& small = frame(28);
    EXPECT_TRUE(near(small, at(1), at(0), OPEN));
    EXPECT_TRUE(near(small, at(1) - 6, at(0), OPEN));
    EXPECT_TRUE(near(small, 12 + 28, 12 + 5, sf::Color::White)); // grid line
    const sf::Image& larger = frame(42);
    EXPECT_TRUE(near(larger, at(1) - 8, at(0), sf::Color::Black)); // the link's bar
    EXPECT_TRUE(near(larger, at(1) + 8, at(0), OPEN));
}

// The editor drawing cells 0..9 x 0..4 at 7 pixels a cell into a 94 x 59
// window, its texels kept between frames as the editor keeps them.
struct ZoomedEditorTexels : ::testing::Test {
    pathmoor::Scenario scenario;
    const sf::Vector2f area{pathmoor::INIT_WINDOW_WIDTH, pathmoor::INIT_WINDOW_HEIGHT};
    Zoomed window{{94, 59}, {0, 0, 10, 5}, area};
    pathmoor::EditorMarkers markers;
    pathmoor::EditorTexels texels;

    const sf::Image& frame()
    {
        pathmoor::draw_editor_frame(window.texture, markers, scenario, window.view, texels);
        EXPECT_EQ(window.texture.getView().getSize(), area) << "the drawing area is left as it was";
        return window.snapshot();
    }
    // The centre pixel of a cell's column or row (the picture starts at 12).
    static int at(int cell) { return 12 + 7 * cell + 3; }
};

// The editor's texels are repainted where an edit says, and all again when
// an edit lands beyond them.
TEST_F(ZoomedEditorTexels, TexelsFollowTheEdits)
{
    scenario.left_click({0, 0});
    scenario.left_click({9, 4});
    scenario.object_type = pathmoor::PLACE_START;
    scenario.left_click({3, 3});

    const sf::Image& first = frame();
    EXPECT_TRUE(near(first, at(0), at(0), BLOCKED));
    EXPECT_TRUE(near(first, at(9), at(4), BLOCKED));
    EXPECT_TRUE(near(first, at(5), at(2), sf::Color::Black));
    EXPECT_TRUE(near(first, at(3), at(3), sf::Color::Green));

    scenario.object_type = pathmoor::PLACE_UNWALKABLE;
    scenario.left_click({5, 2});
    texels.edited({5, 2});
    scenario.right_click({0, 0});
    texels.edited({0, 0});
    const sf::Image& edited = frame();
    EXPECT_TRUE(near(edited, at(5), at(2), BLOCKED));
    EXPECT_TRUE(near(edited, at(0), at(0), sf::Color::Black));

    scenario.left_click({30, 20}); // beyond the texels: all painted again
    texels.edited({30, 20});
    scenario.left_click({1, 1});
    texels.edited({1, 1});
    const sf::Image& grown = frame();
    EXPECT_TRUE(near(grown, at(5), at(2), BLOCKED));
    EXPECT_TRUE(near(grown, at(1), at(1), BLOCKED));
    EXPECT_TRUE(near(grown, at(9), at(4), BLOCKED));
    EXPECT_TRUE(near(grown, at(0), at(0), sf::Color::Black));
}

// Costs count as placed: a costed cell beyond the start, the target and the
// blocked cells is among the texels, read from a file or painted.
TEST_F(ZoomedEditorTexels, TexelsHoldTheCostsBeyondTheOtherPlacedCells)
{
    scenario.object_type = pathmoor::PLACE_START;
    scenario.left_click({0, 0});
    scenario.object_type = pathmoor::PLACE_TARGET;
    scenario.left_click({3, 3});
    scenario.set_cost({9, 4}, 8.0);
    const sf::Color eight = pathmoor::over_black(pathmoor::cost_tint(8.0));

    EXPECT_TRUE(near(frame(), at(9), at(4), eight));
    scenario.set_cost({8, 0}, 64.0);
    texels.edited({8, 0});
    scenario.set_cost({9, 4}, pathmoor::MIN_CELL_COST);
    texels.edited({9, 4});
    const sf::Image& painted = frame();
    EXPECT_TRUE(near(painted, at(8), at(0), pathmoor::over_black(pathmoor::cost_tint(64.0))));
    EXPECT_TRUE(near(painted, at(9), at(4), sf::Color::Black));
}

// Z fits a drawn scenario's cells, or a map whole with anything placed
// beyond its edge.
TEST(ZoomedEditor, FitShowsTheMapOrThePlacedCells)
{
    pathmoor::Scenario drawn;
    EXPECT_TRUE(pathmoor::fit_cells(drawn).empty());
    drawn.left_click({4, 7});
    drawn.left_click({-2, 9});
    EXPECT_EQ(pathmoor::fit_cells(drawn), (grid::CellRect{-2, 7, 7, 3}));
    drawn.set_cost({10, 12}, 2.0);
    EXPECT_EQ(pathmoor::fit_cells(drawn), (grid::CellRect{-2, 7, 13, 6}));

    pathmoor::Scenario on_map;
    on_map.map_extent = files::GridSize{512, 256};
    EXPECT_EQ(pathmoor::fit_cells(on_map), (grid::CellRect{0, 0, 512, 256}));
    on_map.left_click({3, 300});
    EXPECT_EQ(pathmoor::fit_cells(on_map), (grid::CellRect{0, 0, 512, 301}));
}

} // namespace

namespace {

// A wheel notch or each move of a drag draws one frame; a still view none.
TEST(ZoomedEditor, OneFramePerChangeOfTheViewAndNoneWhileStill)
{
    pathmoor::Scenario scenario;
    scenario.left_click({2, 1});
    grid::GridView view(pathmoor::BLOCK_SIZE, {400, 300});
    grid::RedrawGate<pathmoor::EditorScene> gate;
    const auto pass = [&] {
        const pathmoor::EditorScene scene = pathmoor::editor_scene(scenario, {400, 300}, &view);
        return test_support::draws_frame(gate, scene);
    };
    EXPECT_TRUE(pass());
    EXPECT_FALSE(pass());
    view.zoom_at({100, 100}, 1);
    EXPECT_TRUE(pass()) << "a notch of the wheel";
    EXPECT_FALSE(pass()) << "still";
    view.pan({5, -3});
    EXPECT_TRUE(pass()) << "a drag";
    view.pan({0, 0});
    EXPECT_FALSE(pass()) << "a drag event that moved nothing";
    view.pan({-5, 3});
    EXPECT_TRUE(pass()) << "dragged back";
    EXPECT_FALSE(pass());
}

} // namespace
