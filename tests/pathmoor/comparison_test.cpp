// The counters panel and the difference view against small searches worked
// by hand.

#include "viewer/comparison.hpp"
#include "viewer/timeline.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using AStar::Position;
using AStar::SearchOutcome;
using AStar::SearchState;
using AStar::Timeline;
using AStar::TimelineMove;

namespace {

using Lines = std::vector<std::string>;

// A search walked to a step with the timeline, trace discarded.
struct Shown {
    Shown(Position start, Position target, int N, int M, std::list<Position> blocked_,
          double weight, int steps)
        : blocked(std::move(blocked_)),
          state(start, target, N, M, blocked, weight),
          timeline(state, trace)
    {
        for (int i = 0; i < steps; ++i)
            timeline.apply(TimelineMove::Forward);
    }
    std::list<Position> blocked;
    SearchState state;
    std::ostringstream trace;
    Timeline timeline;
};

// 3 x 2, start (0, 0), target (2, 1), no blocked cells.
//
// Weight 1.0: the start opens (0, 1) at F 3 and (1, 0) and (1, 1) tied at
// F 1 + 1.41421; (1, 0) goes first (same column, upper row) and opens (2, 0)
// at F 3 and the target at F 2.41421; (1, 1) comes next, improves nothing,
// and the target is expanded fourth. Path (0, 0) -> (1, 0) -> (2, 1), cost
// 1 + 1.41421.
//
// Weight 10.0: the start opens (1, 1) at F 11.4142, far below (1, 0) at
// 15.1421; (1, 1) opens the target at F 2.41421, which is expanded third.
// Path (0, 0) -> (1, 1) -> (2, 1), the same cost. The greedy search ends
// before the plain one would.
const Position START(0, 0), TARGET(2, 1);

Shown tie_example(double weight, int steps)
{
    return {START, TARGET, 3, 2, {}, weight, steps};
}

TEST(Counters, PlainSearchStepByStep)
{
    const std::vector<std::pair<int, Lines>> cases = {
        {0, {"step 0 (furthest 0)", "open 1, closed 0"}},
        {1, {"step 1 (furthest 1)", "open 3, closed 1"}},
        {2, {"step 2 (furthest 2)", "open 4, closed 2"}},
        {4,
         {"step 4 (furthest 4)", "open 2, closed 4", "path 3 cells, cost 2.41421",
          "nodes expanded 4"}},
    };
    for (const auto& [steps, lines] : cases) {
        Shown shown = tie_example(1.0, steps);
        EXPECT_EQ(AStar::counter_lines(shown.state, shown.timeline.furthest(), nullptr), lines)
            << steps << " steps";
    }
}

TEST(Counters, StepShownAndFurthestAfterGoingBack)
{
    Shown shown = tie_example(1.0, 4);
    shown.timeline.apply(TimelineMove::Back);
    shown.timeline.apply(TimelineMove::Back);
    EXPECT_EQ(AStar::counter_lines(shown.state, shown.timeline.furthest(), nullptr),
              (Lines{"step 2 (furthest 4)", "open 4, closed 2"}));
}

TEST(Counters, GreedySearchBesideThePlainOneThatWouldExpandMore)
{
    const SearchOutcome plain = AStar::run_to_end(START, TARGET, 3, 2, {}, 1.0);
    EXPECT_EQ(plain.total_expanded, 4);
    EXPECT_EQ(plain.path_cells, 3);

    Shown early = tie_example(10.0, 1);
    EXPECT_EQ(AStar::counter_lines(early.state, early.timeline.furthest(), &plain),
              (Lines{"step 1 (furthest 1)", "open 3, closed 1", "weight 1.0: 4 expanded,",
                     "  cost 2.41421"}));

    Shown ended = tie_example(10.0, 3);
    ASSERT_TRUE(ended.state.ended());
    EXPECT_EQ(AStar::counter_lines(ended.state, ended.timeline.furthest(), &plain),
              (Lines{"step 3 (furthest 3)", "open 3, closed 3", "path 3 cells, cost 2.41421",
                     "nodes expanded 3", "weight 1.0: 4 expanded,", "  cost 2.41421",
                     "expanded ratio 0.75", "cost ratio 1"}));
}

// With searches the user chose, the counters name the one shown first;
// each viewer compares with the first search, the first with the second.
TEST(Counters, NameTheSearchShownAndCompareWithTheFirst)
{
    const AStar::SearchSettings lifo{2.5, AStar::Estimate::Octile, AStar::TieRule::Lifo};
    SearchState named(START, TARGET, 3, 2, {}, lifo);
    EXPECT_EQ(AStar::counter_lines(named, 0, nullptr, true),
              (Lines{"weight 2.5, octile, ties lifo", "step 0 (furthest 0)", "open 1, closed 0"}));
    EXPECT_EQ(AStar::search_label({10.0}), "weight 10.0, euclidean, ties position");

    EXPECT_EQ(AStar::compared_search(0, 1), std::nullopt);
    EXPECT_EQ(AStar::compared_search(0, 2), 1U);
    EXPECT_EQ(AStar::compared_search(1, 2), 0U);
    EXPECT_EQ(AStar::compared_search(0, 8), 1U);
    EXPECT_EQ(AStar::compared_search(5, 8), 0U);
}

TEST(Counters, SearchWithoutAPath)
{
    // Start (0, 0) walled in by (1, 0) in a 3 x 1 area: one expansion.
    const std::list<Position> wall = {{1, 0}};
    const SearchOutcome plain = AStar::run_to_end({0, 0}, {2, 0}, 3, 1, wall, 1.0);
    EXPECT_FALSE(plain.found);
    Shown ended({0, 0}, {2, 0}, 3, 1, wall, 10.0, 1);
    EXPECT_EQ(AStar::counter_lines(ended.state, ended.timeline.furthest(), &plain),
              (Lines{"step 1 (furthest 1)", "open 0, closed 1", "no path", "nodes expanded 1",
                     "weight 1.0: 1 expanded,", "  no path", "expanded ratio 1"}));
}

TEST(Counters, PathCostIsTheSumOfStepLengths)
{
    EXPECT_EQ(AStar::path_cost({}), 0.0);
    EXPECT_EQ(AStar::path_cost({{3, 3}}), 0.0);
    EXPECT_DOUBLE_EQ(AStar::path_cost({{0, 0}, {1, 1}, {2, 1}, {2, 2}}), std::sqrt(2.0) + 2.0);
}

std::list<Position> cells(std::initializer_list<Position> list)
{
    return list;
}

TEST(Difference, CellsClosedByEitherSearch)
{
    const SearchOutcome greedy = AStar::run_to_end(START, TARGET, 3, 2, {}, 10.0);
    const SearchOutcome plain = AStar::run_to_end(START, TARGET, 3, 2, {}, 1.0);
    struct Case {
        double weight;
        int steps;
        const SearchOutcome& other;
        std::list<Position> both, other_only, this_only;
    };
    const std::vector<Case> cases = {
        // The plain search against the greedy one's end.
        {1.0, 0, greedy, {}, cells({{0, 0}, {1, 1}, {2, 1}}), {}},
        {1.0, 2, greedy, cells({{0, 0}}), cells({{1, 1}, {2, 1}}), cells({{1, 0}})},
        {1.0, 4, greedy, cells({{0, 0}, {1, 1}, {2, 1}}), {}, cells({{1, 0}})},
        // The greedy search against the plain one's end.
        {10.0, 1, plain, cells({{0, 0}}), cells({{1, 0}, {1, 1}, {2, 1}}), {}},
        {10.0, 3, plain, cells({{0, 0}, {1, 1}, {2, 1}}), cells({{1, 0}}), {}},
    };
    for (const Case& c : cases) {
        Shown shown = tie_example(c.weight, c.steps);
        const AStar::DifferenceCells marks = AStar::difference_cells(shown.state, c.other.closed);
        EXPECT_EQ(marks.both, c.both) << c.weight << " after " << c.steps;
        EXPECT_EQ(marks.other_only, c.other_only) << c.weight << " after " << c.steps;
        EXPECT_EQ(marks.this_only, c.this_only) << c.weight << " after " << c.steps;
    }
}

TEST(Difference, RunToEndPrintsNothing)
{
    std::ostringstream captured;
    std::streambuf* saved = std::cout.rdbuf(captured.rdbuf());
    const SearchOutcome outcome = AStar::run_to_end(START, TARGET, 3, 2, {}, 1.0);
    std::cout.rdbuf(saved);
    EXPECT_EQ(captured.str(), "");
    EXPECT_EQ(outcome.closed.size(), 4u);
}

} // namespace
