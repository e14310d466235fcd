#include "canvas.hpp"
#include "events.hpp"
#include "frame/redraw.hpp"
#include "panel/panel_font.hpp"
#include "panel_picture.hpp"
#include "redraw_pass.hpp"
#include "viewer/inspector.hpp"
#include "viewer/viewer.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cstdlib>

#include <sstream>
#include <string>
#include <vector>

using AStar::Position;
using AStar::SearchState;
using Lines = std::vector<std::string>;

namespace {

struct CellCase {
    Position cell;
    Lines lines;
};

// A search on its own grid, stepped by the test as Space steps the viewer.
struct Search {
    Search(Position start_, Position target, int N, int M, std::list<Position> blocked_,
           double weight = 1.0, std::vector<double> costs = {})
        : start(start_),
          blocked(std::move(blocked_)),
          state(start_, target, N, M, blocked, weight, AStar::MoveRule::CornerCutting,
                std::move(costs))
    {
    }
    void steps(int count)
    {
        state.run(count, trace);
        if (state.ended())
            state.run_to_end(trace);
    }
    void expect(const std::vector<CellCase>& cases) const
    {
        for (const CellCase& c : cases) {
            EXPECT_EQ(AStar::describe_cell(state, blocked, start, c.cell), c.lines)
                << "cell (" << c.cell.x << ", " << c.cell.y << ")";
        }
    }

    Position start;
    std::list<Position> blocked;
    SearchState state;
    std::ostringstream trace;
};

// Start (0, 0), target (1, 1), nothing blocked: the values are those the
// trace prints for the same search.
TEST(ViewerInspector, WorkedExampleFromFirstFrameToFinalFrame)
{
    Search search({0, 0}, {1, 1}, 2, 2, {});
    search.expect({
        {{0, 0}, {"cell (0, 0)", "start, open", "G H F = 0 0 0", "expands next"}},
        {{1, 1}, {"cell (1, 1)", "target, not reached"}},
        {{1, 0}, {"cell (1, 0)", "not reached"}},
    });

    search.steps(1);
    search.expect({
        {{0, 0}, {"cell (0, 0)", "start, closed", "G H F = 0 0 0"}},
        {{1, 1},
         {"cell (1, 1)", "target, open", "G H F = 1.41421 0 1.41421", "parent (0, 0)",
          "expands next"}},
        {{1, 0}, {"cell (1, 0)", "open", "G H F = 1 1 2", "parent (0, 0)"}},
    });

    search.steps(1);
    ASSERT_TRUE(search.state.ended());
    search.expect({
        {{0, 0}, {"cell (0, 0)", "start, closed", "G H F = 0 0 0", "on the path"}},
        {{1, 1},
         {"cell (1, 1)", "target, closed", "G H F = 1.41421 0 1.41421", "parent (0, 0)",
          "on the path"}},
        {{0, 1}, {"cell (0, 1)", "open", "G H F = 1 1 2", "parent (0, 0)"}},
    });
}

// The next expansion takes the first of the tied cells in column-then-row
// order, and every tied cell says which one that is.
TEST(ViewerInspector, TiesOnTheSmallestFNameTheCellThatExpandsFirst)
{
    // Around the blocked centre both ways to (2, 2) cost the same.
    Search walled({0, 0}, {2, 2}, 3, 3, {{1, 1}});
    walled.steps(1);
    walled.expect({
        {{0, 1},
         {"cell (0, 1)", "open", "G H F = 1 2.23607 3.23607", "parent (0, 0)", "expands next",
          "tied on F with 1 other;", "(0, 1) expands first"}},
        {{1, 0},
         {"cell (1, 0)", "open", "G H F = 1 2.23607 3.23607", "parent (0, 0)",
          "tied on F with 1 other;", "(0, 1) expands first"}},
        {{1, 1}, {"cell (1, 1)", "blocked"}},
        {{2, 2}, {"cell (2, 2)", "target, not reached"}},
    });

    // Without an estimate the four straight neighbours tie; the diagonal
    // ones cost more and say nothing about the next step.
    Search no_estimate({1, 1}, {2, 2}, 3, 3, {}, 0.0);
    no_estimate.steps(1);
    no_estimate.expect({
        {{2, 1},
         {"cell (2, 1)", "open", "G H F = 1 0 1", "parent (1, 1)", "tied on F with 3 others;",
          "(0, 1) expands first"}},
        {{2, 2}, {"cell (2, 2)", "target, open", "G H F = 1.41421 0 1.41421", "parent (1, 1)"}},
    });
}

TEST(ViewerInspector, UnreachedAndOutsideCells)
{
    // The target is walled off: the search ends with no path and leaves it
    // unreached.
    Search walled_off({0, 0}, {2, 0}, 3, 1, {{1, 0}});
    walled_off.steps(10);
    ASSERT_TRUE(walled_off.state.ended());
    walled_off.expect({
        {{0, 0}, {"cell (0, 0)", "start, closed", "G H F = 0 0 0"}},
        {{1, 0}, {"cell (1, 0)", "blocked"}},
        {{2, 0}, {"cell (2, 0)", "target, not reached"}},
        // Outside the search area: no panel.
        {{3, 0}, {}},
        {{-1, 0}, {}},
        {{0, 1}, {}},
    });
}

using test_events::moved;
using test_events::of_type;
using test_events::press;
using test_events::release;

// With costs, every cell in the area says its cost, and a reached cell
// with a parent what the step from it added: its length times the cost.
TEST(ViewerInspector, CostsAndStepCosts)
{
    // Column first: the start (0, 0) costs 3 (nothing enters it), the
    // target (1, 1) 4, the other cells 1. A cell not reached yet says its
    // own cost, not the first cell's.
    Search search({0, 0}, {1, 1}, 2, 2, {}, 1.0, {3, 1, 1, 4});
    search.expect({{{1, 0}, {"cell (1, 0)", "not reached", "cost 1"}}});
    search.steps(1);
    search.expect({
        {{0, 0}, {"cell (0, 0)", "start, closed", "G H F = 0 0 0", "cost 3"}},
        {{1, 1},
         {"cell (1, 1)", "target, open", "G H F = 5.65685 0 5.65685", "parent (0, 0)", "cost 4",
          "step cost 5.65685"}},
        {{1, 0},
         {"cell (1, 0)", "open", "G H F = 1 1 2", "parent (0, 0)", "cost 1", "step cost 1",
          "tied on F with 1 other;", "(0, 1) expands first"}},
    });
}

TEST(ViewerInspector, PointerMovesRedrawOnlyWhileTheInspectorIsOn)
{
    Search search({0, 0}, {1, 1}, 2, 2, {});
    const sf::Font some_font;
    grid::MissingFontNotice notice;
    std::ostringstream errors;
    grid::InspectorInput inspector([&] { return &some_font; }, notice, errors);
    grid::RedrawGate<AStar::ViewerFrameScene> gate;
    auto pass = [&] {
        const AStar::ViewerFrameScene scene =
            AStar::viewer_frame_scene(search.state, search.state.ended(), inspector);
        return test_support::draws_frame(gate, scene);
    };
    auto feed = [&](const sf::Event& event) { inspector.feed(event); };

    EXPECT_TRUE(pass());
    feed(moved(30, 30));
    EXPECT_FALSE(pass()) << "off: the pointer is not shown";
    feed(press(sf::Keyboard::I));
    EXPECT_TRUE(pass()) << "switched on";
    feed(release(sf::Keyboard::I));
    EXPECT_FALSE(pass());
    feed(moved(31, 30));
    EXPECT_TRUE(pass()) << "the panel follows the pointer";
    search.steps(1);
    EXPECT_TRUE(pass()) << "and the search";
    feed(of_type(sf::Event::MouseLeft));
    EXPECT_TRUE(pass()) << "the panel goes with the pointer";
    feed(moved(100, 100));
    EXPECT_TRUE(pass());
    feed(press(sf::Keyboard::I));
    EXPECT_TRUE(pass()) << "switched off";
    feed(moved(10, 10));
    EXPECT_FALSE(pass());
    EXPECT_EQ(errors.str(), "");
}

// A 5 x 4 search area (350 x 280 pixels) rendered for real.
struct ViewerCanvas : test_support::Canvas {
    ViewerCanvas() : Canvas(350, 280) {}
    template <class Draw>
    sf::Image render(Draw draw)
    {
        draw(texture);
        return snapshot();
    }
};

TEST(ViewerInspector, PanelInsideTheWindowAtEveryCornerAndTheFrameOtherwiseUnchanged)
{
    Search search({0, 0}, {4, 3}, 5, 4, {{2, 1}, {2, 2}});
    search.steps(3);
    const sf::Font* font = grid::panel_font();
    ASSERT_NE(font, nullptr) << "no panel font; the test command installs fonts-dejavu-core";
    AStar::ViewerSprites sprites({0, 0}, {4, 3});
    const AStar::ViewerScene scene{search.state, search.blocked};
    ViewerCanvas canvas;

    for (const bool final_frame : {false, true}) {
        if (final_frame) {
            search.steps(100);
            ASSERT_TRUE(search.state.ended());
        }
        const sf::Image off = canvas.render([&](sf::RenderTarget& target) {
            AStar::draw_viewer_frame(target, sprites, scene, final_frame, nullptr);
        });
        for (const sf::Vector2i pointer :
             {sf::Vector2i(5, 5), sf::Vector2i(345, 5), sf::Vector2i(5, 275),
              sf::Vector2i(345, 275), sf::Vector2i(105, 35)}) {
            const AStar::ViewerPanel panel{*font, search.start, pointer};
            const sf::Image on = canvas.render([&](sf::RenderTarget& target) {
                AStar::draw_viewer_frame(target, sprites, scene, final_frame, &panel);
            });
            const panel_picture::Box box = panel_picture::panel_box(on);
            const std::string where = "pointer (" + std::to_string(pointer.x) + ", " +
                                      std::to_string(pointer.y) + "), final " +
                                      std::to_string(final_frame);
            EXPECT_TRUE(panel_picture::whole_panel(on, box)) << where;
            EXPECT_FALSE(box.holds(pointer.x, pointer.y))
                << where << ": the panel hides the pointer";
            EXPECT_TRUE(panel_picture::same_outside(on, off, box)) << where;
            // Drawing the panel leaves nothing behind (a moved shape, another
            // view) that would change the next frame without it.
            const sf::Image after = canvas.render([&](sf::RenderTarget& target) {
                if (final_frame)
                    AStar::draw_final_frame(target, sprites, scene);
                else
                    AStar::draw_step_frame(target, sprites, scene);
            });
            EXPECT_TRUE(panel_picture::same_outside(after, off)) << where << ", the frame after";
        }
    }
}

} // namespace
