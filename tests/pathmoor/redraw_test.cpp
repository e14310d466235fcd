// Which passes of the editor and the viewer draw a frame: only those whose
// picture differs from the one on screen.

#include "editor/editor_view.hpp"
#include "editor/scenario.hpp"
#include "frame/redraw.hpp"
#include "redraw_pass.hpp"
#include "search/search.hpp"
#include "viewer/viewer.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace pathmoor {
namespace {

using AStar::Position;

// One gate and one scenario serve all the passes, so each expectation compares with the picture
// left by the passes before it, and reordering the clicks changes the answers.
TEST(PathmoorRedraw, EditorDrawsWhenWhatItShowsChanges)
{
    Scenario scenario;
    grid::RedrawGate<EditorScene> gate;
    // Builds the scene afresh from the scenario as it stands, so an edit reaches the gate only
    // here. The default size keeps the window out of the comparison until the last pass, which
    // differs by size alone.
    auto pass = [&](sf::Vector2u size = {400, 300}) {
        const EditorScene scene = editor_scene(scenario, size);
        return test_support::draws_frame(gate, scene);
    };
    EXPECT_TRUE(pass());
    EXPECT_FALSE(pass());

    scenario.left_click(Position(2, 1));
    EXPECT_TRUE(pass()) << "a blocked cell placed";
    scenario.left_click(Position(2, 1));
    EXPECT_FALSE(pass()) << "blocking a blocked cell changes nothing";
    scenario.object_type = PLACE_START;
    EXPECT_FALSE(pass()) << "the mode is not shown";
    scenario.left_click(Position(2, 1));
    EXPECT_TRUE(pass()) << "the blocked cell became the start";
    scenario.left_click(Position(3, 1));
    EXPECT_TRUE(pass()) << "the start moved";
    scenario.right_click(Position(0, 0));
    EXPECT_FALSE(pass()) << "removing from an empty cell";
    EXPECT_TRUE(pass({800, 600})) << "a resize";
}

// Two steps end this search: the first expands (0, 0) and opens the target at F 1.41421, below the
// F of 2 at both straight neighbours, so the second takes the target.
TEST(PathmoorRedraw, ViewerDrawsAfterEachExpansionAndForTheFinalFrame)
{
    const std::list<Position> none;
    AStar::SearchState state(Position(0, 0), Position(1, 1), 2, 2, none, 1.0);
    const sf::Font some_font;
    grid::MissingFontNotice notice;
    std::ostringstream errors;
    // The lambda hands out the address of some_font, so the font is declared first and outlives
    // the inspector.
    const grid::InspectorInput inspector([&] { return &some_font; }, notice, errors);
    grid::RedrawGate<AStar::ViewerFrameScene> gate;
    auto pass = [&] {
        const AStar::ViewerFrameScene scene =
            AStar::viewer_frame_scene(state, state.ended(), inspector);
        return test_support::draws_frame(gate, scene);
    };
    std::ostringstream trace;
    EXPECT_TRUE(pass());
    EXPECT_FALSE(pass()) << "no Space, no new frame";
    state.step(trace);
    EXPECT_TRUE(pass());
    state.step(trace);
    ASSERT_TRUE(state.ended());
    EXPECT_TRUE(pass()) << "the final frame";
    EXPECT_FALSE(pass());
}

} // namespace
} // namespace pathmoor
