/*
 * Checks the editor's scenario by driving it as a user would: clicks place or remove blocked
 * cells, a start and a target, and a launch turns the result into a search request. A helper
 * builds each starting position through the same left clicks, so the placement rules are also
 * exercised during setup. The launch tests then compare the request with hand-worked coordinates,
 * first without a map and then with one. A launch that lacks an end must give no request and say
 * why on the console stream.
 */
#include "editor/scenario.hpp"

#include "editor/editor_keys.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using AStar::Position;
using pathmoor::Scenario;
using pathmoor::SearchRequest;

namespace {

// Builds a scenario by clicks alone; a null start or target leaves that end unplaced. The
// placement mode stays at the last one used, so a test that goes on to left click sets object_type
// first.
Scenario with(const std::vector<Position>& blocked, const Position* start, const Position* target)
{
    Scenario scenario;
    // Relies on a new scenario being in blocking mode, so these clicks must come before the mode
    // is changed below.
    for (const Position& cell : blocked)
        scenario.left_click(cell);
    if (start != nullptr) {
        scenario.object_type = pathmoor::PLACE_START;
        scenario.left_click(*start);
    }
    if (target != nullptr) {
        scenario.object_type = pathmoor::PLACE_TARGET;
        scenario.left_click(*target);
    }
    return scenario;
}

TEST(Scenario, FirstLeftClickBlocksACell)
{
    Scenario scenario;
    scenario.left_click({2, 3});
    EXPECT_EQ(scenario.unwalkables.count(Position(2, 3)), 1u);
    EXPECT_EQ(scenario.pstart, nullptr);
    EXPECT_EQ(scenario.ptarget, nullptr);
}

TEST(Scenario, PlacementRules)
{
    const Position start(1, 1), target(3, 2);

    // Start mode on the target's cell: the target goes, the start moves there.
    Scenario s = with({}, &start, &target);
    s.object_type = pathmoor::PLACE_START;
    s.left_click(target);
    // Stops the test here if the start is missing, since the next line dereferences it.
    ASSERT_NE(s.pstart, nullptr);
    EXPECT_EQ(*s.pstart, target);
    EXPECT_EQ(s.ptarget, nullptr);
    std::ostringstream console;
    EXPECT_FALSE(s.viewer_request(console));
    EXPECT_EQ(console.str(), "no target point\n");

    // Start mode elsewhere: there is only ever one start.
    s = with({}, &start, &target);
    s.object_type = pathmoor::PLACE_START;
    s.left_click({4, 0});
    EXPECT_EQ(*s.pstart, Position(4, 0));
    EXPECT_EQ(*s.ptarget, target);

    // Blocking mode on a blocked cell keeps it blocked; on the start it
    // replaces the start.
    s = with({{2, 2}}, &start, nullptr);
    s.object_type = pathmoor::PLACE_UNWALKABLE;
    s.left_click({2, 2});
    s.left_click(start);
    EXPECT_EQ(s.pstart, nullptr);
    // The start's cell (1, 1) is now blocked, and the second click on (2, 2) did not toggle it
    // off.
    EXPECT_EQ(s.unwalkables, (std::set<Position>{{1, 1}, {2, 2}}));

    // Blocking a cell and then making it the target unblocks it.
    s = with({{0, 0}}, nullptr, nullptr);
    s.object_type = pathmoor::PLACE_TARGET;
    s.left_click({0, 0});
    EXPECT_TRUE(s.unwalkables.empty());
    EXPECT_EQ(*s.ptarget, Position(0, 0));
}

TEST(Scenario, RightClickRemovesOnlyWhatIsInTheCell)
{
    const Position start(1, 1), target(3, 2);
    // The mode is left at placing a target, yet the right clicks below remove a start and a
    // blocked cell too: removal goes by the cell's content, not by the mode.
    Scenario s = with({{0, 0}}, &start, &target);
    s.right_click({5, 5}); // empty cell
    s.right_click(start);
    EXPECT_EQ(s.pstart, nullptr);
    EXPECT_EQ(*s.ptarget, target);
    EXPECT_EQ(s.unwalkables.size(), 1u);
    s.right_click(target);
    s.right_click({0, 0});
    EXPECT_EQ(s.ptarget, nullptr);
    EXPECT_TRUE(s.unwalkables.empty());
}

// What a left click places after the key, through the editor's key table;
// 0 for a key that chooses nothing.
int placed_by(sf::Keyboard::Key key)
{
    const auto action = grid::key_action(pathmoor::editor_key_table(), key);
    return action ? pathmoor::placement_for(*action) : 0;
}

TEST(Scenario, DigitKeysChooseWhatALeftClickPlaces)
{
    using K = sf::Keyboard;
    // Plain digits rather than the PLACE_ names, so renumbering those constants shows up here.
    EXPECT_EQ(placed_by(K::Num1), 1);
    EXPECT_EQ(placed_by(K::Numpad1), 1);
    EXPECT_EQ(placed_by(K::Num2), 2);
    EXPECT_EQ(placed_by(K::Numpad2), 2);
    EXPECT_EQ(placed_by(K::Num3), 3);
    EXPECT_EQ(placed_by(K::Numpad3), 3);
    EXPECT_EQ(placed_by(K::Num4), 4);
    EXPECT_EQ(placed_by(K::Numpad4), 4);
    for (const K::Key other : {K::Num0, K::Num5, K::Numpad5, K::Numpad9, K::Return, K::A})
        EXPECT_EQ(placed_by(other), 0);
}

TEST(Scenario, LaunchWithoutStartOrTargetOnlyReports)
{
    std::ostringstream console;
    // With both ends missing only the start is reported. The stream is shared with the second
    // launch, hence the same line twice at the end.
    EXPECT_FALSE(Scenario().viewer_request(console));
    const Position target(2, 2);
    EXPECT_FALSE(with({}, nullptr, &target).viewer_request(console));
    EXPECT_EQ(console.str(), "no starting point\nno starting point\n");
}

TEST(Scenario, LaunchCutsAndShiftsTheBoundingBox)
{
    struct Case {
        std::vector<Position> blocked;
        Position start, target;
        SearchRequest expected;
    };
    // Expected values are start, target, columns, rows, blocked cells. In the second case the
    // cells span columns 0 to 4 and rows 2 to 5, giving 5 x 4; taking (0, 2) off each turns the
    // start (2, 2) into (2, 0) and the blocked (0, 5) into (0, 3).
    const std::vector<Case> cases = {
        {{}, {1, 1}, {3, 2}, {{0, 0}, {2, 1}, 3, 2, {}}},
        {{{0, 5}}, {2, 2}, {4, 2}, {{2, 0}, {4, 0}, 5, 4, {{0, 3}}}},
        {{{3, 0}, {1, 4}}, {2, 2}, {2, 3}, {{1, 2}, {1, 3}, 3, 5, {{0, 4}, {2, 0}}}},
        {{}, {5, 3}, {1, 3}, {{4, 0}, {0, 0}, 5, 1, {}}},
    };
    for (const Case& c : cases) {
        const Scenario scenario = with(c.blocked, &c.start, &c.target);
        std::ostringstream console;
        const auto request = scenario.viewer_request(console);
        ASSERT_TRUE(request);
        EXPECT_EQ(console.str(), "");
        EXPECT_EQ(request->start, c.expected.start);
        EXPECT_EQ(request->target, c.expected.target);
        EXPECT_EQ(request->N, c.expected.N);
        EXPECT_EQ(request->M, c.expected.M);
        // Order counts in this comparison: the third case blocks (3, 0) before (1, 4), but the
        // request lists the smaller column first.
        EXPECT_EQ(request->unwalkables_list, c.expected.unwalkables_list);
        // The scenario itself is untouched.
        EXPECT_EQ(*scenario.pstart, c.start);
        EXPECT_EQ(scenario.unwalkables.size(), c.blocked.size());
    }
}

TEST(Scenario, LaunchOnAMapSearchesTheWholeMapInItsOwnCells)
{
    struct Case {
        const char* name;
        std::vector<Position> blocked;
        Position start, target;
        SearchRequest expected;
    };
    // A 5 x 4 map.
    const std::vector<Case> cases = {
        {"cells inside, free edges", {{2, 1}}, {1, 1}, {3, 2}, {{1, 1}, {3, 2}, 5, 4, {{2, 1}}}},
        {"a cell beyond the edge widens the area",
         {{7, 1}},
         {0, 0},
         {1, 5},
         {{0, 0}, {1, 5}, 8, 6, {{7, 1}}}},
        {"a cell left of column 0 shifts it", {}, {-2, 0}, {1, 1}, {{0, 0}, {3, 1}, 7, 4, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario scenario = with(c.blocked, &c.start, &c.target);
        scenario.map_extent = files::GridSize{5, 4};
        std::ostringstream console;
        const auto request = scenario.viewer_request(console);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->start, c.expected.start);
        EXPECT_EQ(request->target, c.expected.target);
        EXPECT_EQ(request->N, c.expected.N);
        EXPECT_EQ(request->M, c.expected.M);
        EXPECT_EQ(request->unwalkables_list, c.expected.unwalkables_list);
    }
}

} // namespace
