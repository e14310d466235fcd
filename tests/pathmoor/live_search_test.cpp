// The editor's live search: what it searches after each edit, the line it
// gives, its slices, and its picture beside the viewer's final frame.

#include "editor/live_search.hpp"
#include "editor/live_view.hpp"
#include "editor/scenario.hpp"
#include "reference_search.hpp"
#include "viewer/markers.hpp"
#include "viewer/timeline.hpp"
#include "viewer/viewer.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

using AStar::Position;
using pathmoor::LiveSearch;
using pathmoor::Scenario;

namespace {

// Places a start, a target and blocked cells as the editor's clicks do.
void place(Scenario& scenario, int object_type, const Position& cell)
{
    scenario.object_type = object_type;
    scenario.left_click(cell);
}

Scenario walled_scenario()
{
    Scenario scenario;
    place(scenario, pathmoor::PLACE_START, {2, 3});
    place(scenario, pathmoor::PLACE_TARGET, {8, 3});
    for (int y = 1; y <= 5; ++y)
        place(scenario, pathmoor::PLACE_UNWALKABLE, {5, y});
    return scenario;
}

LiveSearch first_search()
{
    return LiveSearch(AStar::SearchList{}[0], AStar::MoveRule::CornerCutting);
}

void run_to_end(LiveSearch& live)
{
    while (live.running())
        live.advance();
}

// The path the plain search finds on the scenario's request, in the
// scenario's own cells.
std::list<Position> oracle_path(const Scenario& scenario)
{
    std::ostringstream console;
    const auto request = scenario.viewer_request(console);
    reference::ReferenceSearch search(request->start, request->target, request->N, request->M,
                                      request->unwalkables_list, AStar::SearchList{}[0]);
    std::ostringstream trace;
    while (!search.ended())
        search.expand(trace);
    search.report(trace);
    std::list<Position> path;
    for (const Position& cell : search.path)
        path.emplace_back(cell.x + request->origin.x, cell.y + request->origin.y);
    return path;
}

std::list<Position> live_path(const LiveSearch& live)
{
    std::list<Position> path;
    for (const Position& cell : live.state()->path())
        path.emplace_back(cell.x + live.origin().x, cell.y + live.origin().y);
    return path;
}

TEST(LiveSearch, EveryEditRestartsTheSearchAndItsPathIsTheOracles)
{
    Scenario scenario = walled_scenario();
    LiveSearch live = first_search();
    std::ostringstream printed;
    std::streambuf* console = std::cout.rdbuf(printed.rdbuf());
    live.follow(scenario);
    run_to_end(live);
    EXPECT_EQ(live_path(live), oracle_path(scenario));
    const auto first = live.generation();

    // Nothing changed: the same search, not started again.
    live.follow(scenario);
    EXPECT_EQ(live.generation(), first);

    // A gap closed: the path goes round the other end of the wall.
    place(scenario, pathmoor::PLACE_UNWALKABLE, {5, 0});
    live.follow(scenario);
    EXPECT_EQ(live.generation(), first + 1);
    EXPECT_EQ(live.state()->total_expanded(), 0);
    run_to_end(live);
    EXPECT_EQ(live_path(live), oracle_path(scenario));

    // An opening in the wall, the area unchanged: the path goes through it.
    scenario.right_click({5, 3});
    live.follow(scenario);
    EXPECT_EQ(live.state()->total_expanded(), 0);
    run_to_end(live);
    EXPECT_EQ(live_path(live), oracle_path(scenario));
    EXPECT_EQ(live_path(live).size(), 7U);

    // Other settings (H or T in the editor): the same scenario searched
    // again with them, here as a uniform-cost search, which reaches more
    // cells for a path of the same cost.
    const int expanded = live.state()->total_expanded();
    const std::string cost = live.status().substr(0, live.status().find(','));
    live.change_settings({1.0, AStar::Estimate::Zero});
    EXPECT_EQ(live.generation(), first + 3);
    EXPECT_EQ(live.state()->total_expanded(), 0);
    run_to_end(live);
    EXPECT_GT(live.state()->total_expanded(), expanded);
    EXPECT_EQ(live.status().substr(0, live.status().find(',')), cost);
    live.change_settings(AStar::SearchList{}[0]);

    // A cost painted on the way is a change too.
    scenario.object_type = pathmoor::PLACE_COST;
    scenario.left_click({5, 6});
    live.follow(scenario);
    EXPECT_EQ(live.generation(), first + 5);
    run_to_end(live);
    EXPECT_TRUE(live.state()->has_costs());
    std::cout.rdbuf(console);
    EXPECT_EQ(printed.str(), "") << "the live search printed on the console";
}

TEST(LiveSearch, TheBottomLineSaysTheCostTheCountOrWhatIsMissing)
{
    Scenario scenario;
    LiveSearch live = first_search();
    live.follow(scenario);
    EXPECT_EQ(live.state(), nullptr);
    EXPECT_EQ(live.status(), "live search: no start");
    place(scenario, pathmoor::PLACE_START, {0, 0});
    live.follow(scenario);
    EXPECT_EQ(live.status(), "live search: no target");
    place(scenario, pathmoor::PLACE_TARGET, {1, 1});
    live.follow(scenario);
    run_to_end(live);
    EXPECT_EQ(live.status(), "live search: cost 1.41421, 2 expanded");
    // Walled in: no path.
    place(scenario, pathmoor::PLACE_TARGET, {2, 2});
    for (const Position cell : {Position(0, 1), Position(1, 0), Position(1, 1)})
        place(scenario, pathmoor::PLACE_UNWALKABLE, cell);
    live.follow(scenario);
    run_to_end(live);
    EXPECT_EQ(live.status(), "live search: no path, 1 expanded");
}

// A large open map: a slice of no time still makes progress, stops long
// before the end, and frames while it runs show progress at a pace.
TEST(LiveSearch, SlicesAdvanceTheSearchAndShowItsProgressAtAPace)
{
    Scenario scenario;
    place(scenario, pathmoor::PLACE_START, {0, 0});
    place(scenario, pathmoor::PLACE_TARGET, {399, 399});
    for (int y = 0; y < 399; ++y)
        place(scenario, pathmoor::PLACE_UNWALKABLE, {200, y});
    LiveSearch live = first_search();
    live.follow(scenario);
    const auto now = LiveSearch::Clock::now();
    EXPECT_EQ(live.scene(now).expanded, 0);
    live.advance(LiveSearch::Clock::now());
    const int after_one_slice = live.state()->total_expanded();
    EXPECT_EQ(after_one_slice, LiveSearch::EXPANSIONS_BETWEEN_CLOCKS);
    EXPECT_TRUE(live.running());
    EXPECT_EQ(live.status(), "live search: searching, 128 expanded");
    // Too soon for a frame of progress; the pace's time later, one.
    EXPECT_EQ(live.scene(now).expanded, 0);
    EXPECT_EQ(live.scene(now + LiveSearch::PROGRESS_FRAMES).expanded, after_one_slice);
    run_to_end(live);
    // The end shows at once.
    EXPECT_TRUE(live.scene(now + LiveSearch::PROGRESS_FRAMES).ended);
    EXPECT_TRUE(live.state()->found());
}

bool same_pixels(const sf::Image& a, const sf::Image& b, sf::IntRect rect)
{
    for (int y = rect.top; y < rect.top + rect.height; ++y)
        for (int x = rect.left; x < rect.left + rect.width; ++x)
            if (a.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) !=
                b.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y))) {
                ADD_FAILURE() << "the pictures differ at pixel (" << x << ", " << y << ")";
                return false;
            }
    return true;
}

sf::Image snapshot(sf::RenderTexture& texture)
{
    texture.display();
    return texture.getTexture().copyToImage();
}

struct PictureCase {
    const char* name;
    bool costs;
    double wheel_notches; // zoom about the window's middle
};

class LivePicture : public ::testing::TestWithParam<PictureCase> {};

// Within the search area the live picture is the viewer's final frame, pixel
// for pixel, drawn through the same view moved to the area's cells.
TEST_P(LivePicture, IsTheViewersFinalFrameInTheScenariosCells)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "rendering needs an X display";
    const PictureCase& param = GetParam();
    Scenario scenario = walled_scenario();
    if (param.costs) {
        scenario.object_type = pathmoor::PLACE_COST;
        scenario.left_click({6, 2});
        scenario.left_click({3, 6});
    }
    LiveSearch live = first_search();
    live.follow(scenario);
    run_to_end(live);

    const sf::Vector2u size(800, 600);
    grid::GridView view(pathmoor::BLOCK_SIZE, size);
    view.zoom_at({400, 300}, param.wheel_notches);
    sf::RenderTexture live_target;
    ASSERT_TRUE(live_target.create(size.x, size.y));
    pathmoor::LivePicture picture;
    picture.draw(live_target, live, view);
    const sf::Image live_image = snapshot(live_target);

    std::ostringstream console;
    const auto request = scenario.viewer_request(console);
    AStar::SearchState state(request->start, request->target, request->N, request->M,
                             request->unwalkables_list, AStar::SearchList{}[0],
                             AStar::MoveRule::CornerCutting, request->costs);
    std::ostringstream trace;
    state.run_to_end(trace);
    AStar::ViewerSprites sprites(request->start, request->target);
    const grid::GridView area_view = view.renumbered_from({request->origin.x, request->origin.y});
    sf::RenderTexture viewer_target;
    ASSERT_TRUE(viewer_target.create(size.x, size.y));
    AStar::draw_viewer_frame(viewer_target, sprites, {state, request->unwalkables_list}, true,
                             nullptr, nullptr, &area_view);
    const sf::Image viewer_image = snapshot(viewer_target);

    // The area's pixels, within the window.
    const auto first = area_view.to_pixel({0.0, 0.0});
    const auto last = area_view.to_pixel(
        {double(request->N * pathmoor::BLOCK_SIZE), double(request->M * pathmoor::BLOCK_SIZE)});
    const int left = std::max(0, int(std::ceil(first.x)));
    const int top = std::max(0, int(std::ceil(first.y)));
    const int right = std::min(int(size.x), int(last.x));
    const int bottom = std::min(int(size.y), int(last.y));
    ASSERT_GT(right - left, 40);
    ASSERT_GT(bottom - top, 40);
    EXPECT_TRUE(same_pixels(live_image, viewer_image, {left, top, right - left, bottom - top}));
}

// Cells too small for squares are texels kept between frames: after edits,
// part way and at the end, the kept texels show what a fresh picture shows.
TEST(LivePictureTexels, KeptAcrossEditsTheyShowWhatAFreshPictureShows)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "rendering needs an X display";
    Scenario scenario = walled_scenario();
    LiveSearch live = first_search();
    const sf::Vector2u size(400, 300);
    grid::GridView view(pathmoor::BLOCK_SIZE, size);
    view.zoom_at({0, 0}, -10.0);
    ASSERT_LT(view.cell_pixels(), 20.0);
    sf::RenderTexture kept_target, fresh_target;
    ASSERT_TRUE(kept_target.create(size.x, size.y));
    ASSERT_TRUE(fresh_target.create(size.x, size.y));
    pathmoor::LivePicture kept;
    const auto expect_as_fresh = [&](const char* when) {
        SCOPED_TRACE(when);
        kept.draw(kept_target, live, view);
        pathmoor::LivePicture fresh;
        fresh.draw(fresh_target, live, view);
        EXPECT_TRUE(same_pixels(snapshot(kept_target), snapshot(fresh_target),
                                {0, 0, int(size.x), int(size.y)}));
    };
    live.follow(scenario);
    live.advance(LiveSearch::Clock::now());
    expect_as_fresh("part way");
    run_to_end(live);
    expect_as_fresh("at the end");
    const auto edit = [&](const Position& cell, int object_type, bool left) {
        scenario.object_type = object_type;
        if (left)
            scenario.left_click(cell);
        else
            scenario.right_click(cell);
        live.edited(cell);
    };
    // An opening in the wall and the target beside the start, a wall where
    // it was: the area is unchanged, and most cells the last search reached
    // are free again.
    edit({5, 3}, pathmoor::PLACE_UNWALKABLE, false);
    edit({3, 3}, pathmoor::PLACE_TARGET, true);
    edit({8, 3}, pathmoor::PLACE_UNWALKABLE, true);
    live.follow(scenario);
    ASSERT_TRUE(live.continued());
    live.advance(LiveSearch::Clock::now());
    expect_as_fresh("part way after edits");
    run_to_end(live);
    expect_as_fresh("at the end after edits");
    // The area grows: every texel moves.
    edit({9, 6}, pathmoor::PLACE_UNWALKABLE, true);
    live.follow(scenario);
    run_to_end(live);
    expect_as_fresh("in a larger area");
}

// A viewer's texels after walking back and forth are those of a viewer that
// only stepped forward.
TEST(LivePictureTexels, AViewerWalkedBackShowsWhatAFreshViewerShows)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "rendering needs an X display";
    const std::list<Position> walls = {{3, 0}, {3, 1}, {3, 2}, {3, 3}};
    AStar::SearchState state({0, 0}, {6, 0}, 8, 6, walls, 1.0);
    std::ostringstream trace;
    AStar::Timeline timeline(state, trace);
    const sf::Vector2u size(120, 90);
    grid::GridView view(pathmoor::BLOCK_SIZE, size);
    view.fit({0, 0, 8, 6});
    ASSERT_LT(view.cell_pixels(), 20.0);
    sf::RenderTexture kept_target, fresh_target;
    ASSERT_TRUE(kept_target.create(size.x, size.y));
    ASSERT_TRUE(fresh_target.create(size.x, size.y));
    AStar::ViewerSprites kept({0, 0}, {6, 0});
    for (const AStar::TimelineMove move :
         {AStar::TimelineMove::Forward, AStar::TimelineMove::Forward, AStar::TimelineMove::Back,
          AStar::TimelineMove::Forward, AStar::TimelineMove::Forward, AStar::TimelineMove::Last,
          AStar::TimelineMove::First, AStar::TimelineMove::Last}) {
        timeline.apply(move);
        AStar::draw_viewer_frame(kept_target, kept, {state, walls}, state.ended(), nullptr, nullptr,
                                 &view);
        AStar::ViewerSprites fresh({0, 0}, {6, 0});
        AStar::draw_viewer_frame(fresh_target, fresh, {state, walls}, state.ended(), nullptr,
                                 nullptr, &view);
        EXPECT_TRUE(same_pixels(snapshot(kept_target), snapshot(fresh_target),
                                {0, 0, int(size.x), int(size.y)}))
            << "at step " << state.total_expanded();
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, LivePicture,
                         ::testing::Values(PictureCase{"OwnSize", false, 0.0},
                                           PictureCase{"Costs", true, 0.0},
                                           PictureCase{"ZoomedOut", true, -3.0},
                                           PictureCase{"Texels", false, -8.0},
                                           PictureCase{"ZoomedIn", false, 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
