// The search against the plain scanning search it replaced: on many random
// scenarios, under both movement rules, it must expand the same tile at
// every step and write exactly the same trace.

#include "random_grids.hpp"
#include "reference_search.hpp"
#include "search/search.hpp"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

using AStar::MoveRule;
using AStar::Position;

namespace {

struct RandomScenario {
    Position start{0, 0}, target{0, 0};
    int N = 1, M = 1;
    std::list<Position> blocked;
    double weight = 1.0;
};

// Small grids, from empty to crowded; open ground breeds ties on F, walls
// breed changed parents. The start may be blocked, and equal to the target.
RandomScenario random_scenario(std::mt19937& rng)
{
    RandomScenario s;
    const test_support::GridSize size = test_support::random_size(rng, 16);
    s.N = size.columns;
    s.M = size.rows;
    s.start = test_support::random_cell<Position>(rng, s.N, s.M);
    s.target = test_support::random_cell<Position>(rng, s.N, s.M);
    const double density = std::uniform_real_distribution<double>(0.0, 0.5)(rng);
    s.blocked = test_support::random_blocked<Position>(rng, s.N, s.M, density);
    const double weights[] = {1.0, 10.0, 1.5, 0.5};
    s.weight = weights[std::uniform_int_distribution<int>(0, 3)(rng)];
    return s;
}

TEST(SearchOracle, SameExpansionsAndTraceAsTheScanningSearch)
{
    const unsigned seed = 22;
    std::mt19937 rng(seed);
    for (int round = 0; round < 600; ++round) {
        const RandomScenario s = random_scenario(rng);
        for (const MoveRule rule : {MoveRule::CornerCutting, MoveRule::NoCornerCutting}) {
            SCOPED_TRACE(::testing::Message()
                         << "seed " << seed << " round " << round << " rule "
                         << static_cast<int>(rule) << " grid " << s.N << "x" << s.M);
            AStar::SearchState fast(s.start, s.target, s.N, s.M, s.blocked, s.weight, rule);
            reference::ReferenceSearch plain(s.start, s.target, s.N, s.M, s.blocked, s.weight,
                                             rule);
            std::ostringstream fast_trace, plain_trace;
            while (!plain.ended()) {
                ASSERT_FALSE(fast.ended());
                const auto chosen =
                    AStar::min_ptr_element(plain.open_list.begin(), plain.open_list.end());
                ASSERT_EQ(fast.next()->pos, chosen->first) << "step " << plain.total_expanded;
                ASSERT_EQ(fast.open_list().size(), plain.open_list.size());
                fast.step(fast_trace);
                plain.expand(plain_trace);
            }
            ASSERT_TRUE(fast.ended());
            fast.run_to_end(fast_trace);
            plain.report(plain_trace);
            ASSERT_EQ(fast_trace.str(), plain_trace.str());
            EXPECT_EQ(fast.path(), plain.path);
            EXPECT_EQ(fast.total_expanded(), plain.total_expanded);
            EXPECT_EQ(fast.closed_list().size(), plain.closed_list.size());
        }
    }
}

} // namespace
