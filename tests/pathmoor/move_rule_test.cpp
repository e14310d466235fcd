// Which diagonal steps each movement rule lets the search take.

#include "search/search.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using AStar::MoveRule;
using AStar::Position;
using AStar::SearchState;

namespace {

// Runs whole searches on small grids and compares their printed traces as text. Each call builds a
// fresh search state and trace stream, so the runs under the two rules can't affect each other.
// One test checks exact traces from a table of blocked layouts, the other that both rules agree
// where nothing is blocked.
std::string run_search(Position start, Position target, int N, int M,
                       const std::list<Position>& unwalkables, MoveRule rule)
{
    SearchState state(start, target, N, M, unwalkables, 1.0, rule);
    std::ostringstream trace;
    state.run_to_end(trace);
    return trace.str();
}

struct RuleCase {
    const char* name;
    int N, M;
    std::list<Position> blocked;
    std::string cutting;    // the whole trace with corner cutting
    std::string no_cutting; // and without
};

// In the second case cutting costs 1.41421 and beats the open cell (0, 1) with F = 2, so two nodes
// are expanded. Without cutting, (1, 1) is first opened from (0, 1) with G = 2, which takes a
// third expansion.
const RuleCase CASES[] = {
    {"diagonal between two walls: no way through without cutting",
     2,
     2,
     {{1, 0}, {0, 1}},
     "not in open list\n"
     "G H F = 1.41421 0 1.41421\n"
     "(0, 0) -> (1, 1)\n"
     "total nodes expanded: 2\n",
     // The diagonal is skipped like a blocked cell: no trace line at all.
     "total nodes expanded: 1\n"},
    {"diagonal past one wall: around it without cutting",
     2,
     2,
     {{1, 0}},
     "not in open list\n"
     "G H F = 1 1 2\n"
     "not in open list\n"
     "G H F = 1.41421 0 1.41421\n"
     "in open list\n"
     "G H F = 1 1 2\n"
     "(0, 0) -> (1, 1)\n"
     "total nodes expanded: 2\n",
     "not in open list\n"
     "G H F = 1 1 2\n"
     "not in open list\n"
     "G H F = 2 0 2\n"
     "(0, 0) -> (0, 1) -> (1, 1)\n"
     "total nodes expanded: 3\n"},
};

TEST(MoveRule, DiagonalsPastBlockedCells)
{
    for (const RuleCase& c : CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run_search({0, 0}, {1, 1}, c.N, c.M, c.blocked, MoveRule::CornerCutting),
                  c.cutting);
        EXPECT_EQ(run_search({0, 0}, {1, 1}, c.N, c.M, c.blocked, MoveRule::NoCornerCutting),
                  c.no_cutting);
    }
}

TEST(MoveRule, OpenGroundIsSearchedAlike)
{
    const std::string trace = run_search({0, 0}, {3, 3}, 5, 4, {}, MoveRule::NoCornerCutting);
    EXPECT_EQ(trace, run_search({0, 0}, {3, 3}, 5, 4, {}, MoveRule::CornerCutting));
    // Two equal traces could both lack a path, so the path itself is checked too.
    EXPECT_NE(trace.find("(0, 0) -> (1, 1) -> (2, 2) -> (3, 3)\n"), std::string::npos);
}

} // namespace
