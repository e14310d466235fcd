#include "inspector.hpp"

#include <gtest/gtest.h>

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
           double weight = 1.0)
        : start(start_), blocked(std::move(blocked_)), state(start_, target, N, M, blocked, weight)
    {
    }
    void steps(int count)
    {
        for (int i = 0; i < count && !state.ended(); ++i)
            state.expand(trace);
        if (state.ended() && !reported) {
            state.report(trace);
            reported = true;
        }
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
    bool reported = false;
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

} // namespace
