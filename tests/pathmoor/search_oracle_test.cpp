// The search against the plain scanning search it replaced: on many random
// scenarios, under both movement rules, with every estimate and tie rule,
// with and without costs, it must expand the same tile at every step and
// write exactly the same trace.

#include "random_grids.hpp"
#include "reference_search.hpp"
#include "search/search.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using AStar::Estimate;
using AStar::MoveRule;
using AStar::Position;
using AStar::SearchSettings;
using AStar::TieRule;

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

// Costs for every cell, column first: from cheap to dear, fractions too.
std::vector<double> random_costs(std::mt19937& rng, int N, int M)
{
    const double choices[] = {1.0, 1.5, 2.0, 3.0, 7.25, 16.0};
    std::uniform_int_distribution<int> pick(0, 5);
    std::vector<double> costs(static_cast<std::size_t>(N) * static_cast<std::size_t>(M));
    for (double& cost : costs)
        cost = choices[pick(rng)];
    return costs;
}

// Steps both searches side by side to the end: the same next tile and the
// same open list size before every expansion, then the same trace.
void expect_same_search(const RandomScenario& s, SearchSettings search, MoveRule rule,
                        const std::vector<double>& costs)
{
    AStar::SearchState fast(s.start, s.target, s.N, s.M, s.blocked, search, rule, costs);
    reference::ReferenceSearch plain(s.start, s.target, s.N, s.M, s.blocked, search, rule, costs);
    std::ostringstream fast_trace, plain_trace;
    while (!plain.ended()) {
        ASSERT_FALSE(fast.ended());
        ASSERT_EQ(fast.next()->pos, plain.next()->first) << "step " << plain.total_expanded;
        // The default rule is that of the records' own pick.
        if (search.ties == TieRule::Position) {
            ASSERT_EQ(plain.next(),
                      AStar::min_ptr_element(plain.open_list.begin(), plain.open_list.end()));
        }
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
            expect_same_search(s, SearchSettings{s.weight}, rule, {});
        }
    }
}

const Estimate ESTIMATES[] = {Estimate::Euclidean, Estimate::Octile, Estimate::Chebyshev,
                              Estimate::Manhattan, Estimate::Zero};
const TieRule TIE_RULES[] = {TieRule::Position, TieRule::HighG, TieRule::LowG, TieRule::Lifo,
                             TieRule::Fifo};

TEST(SearchOracle, EveryEstimateAndTieRuleAsThePlainSearchHasThem)
{
    const unsigned seed = 36;
    std::mt19937 rng(seed);
    for (int round = 0; round < 120; ++round) {
        const RandomScenario s = random_scenario(rng);
        const std::vector<double> costs = random_costs(rng, s.N, s.M);
        for (const Estimate estimate : ESTIMATES) {
            for (const TieRule ties : TIE_RULES) {
                for (const MoveRule rule : {MoveRule::CornerCutting, MoveRule::NoCornerCutting}) {
                    for (const bool with_costs : {false, true}) {
                        SCOPED_TRACE(::testing::Message()
                                     << "seed " << seed << " round " << round << " "
                                     << AStar::estimate_name(estimate) << " ties "
                                     << AStar::tie_rule_name(ties) << " rule "
                                     << static_cast<int>(rule) << " costs " << with_costs
                                     << " grid " << s.N << "x" << s.M);
                        expect_same_search(s, {s.weight, estimate, ties}, rule,
                                           with_costs ? costs : std::vector<double>{});
                    }
                }
            }
        }
    }
}

// The least cost from the start to every cell, by relaxing every step
// until nothing changes; infinite where nothing leads.
double least_cost(const RandomScenario& s, MoveRule rule, const std::vector<double>& costs)
{
    const auto cell = [&s](int x, int y) {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(s.M) +
               static_cast<std::size_t>(y);
    };
    std::vector<bool> blocked(static_cast<std::size_t>(s.N * s.M), false);
    for (const Position& pos : s.blocked)
        blocked[cell(pos.x, pos.y)] = true;
    const auto free_cell = [&](int x, int y) {
        return x >= 0 && x < s.N && y >= 0 && y < s.M && !blocked[cell(x, y)];
    };
    std::vector<double> best(blocked.size(), std::numeric_limits<double>::infinity());
    best[cell(s.start.x, s.start.y)] = 0.0;
    for (bool changed = true; changed;) {
        changed = false;
        for (int x = 0; x < s.N; ++x) {
            for (int y = 0; y < s.M; ++y) {
                for (int i = -1; i <= 1; ++i) {
                    for (int j = -1; j <= 1; ++j) {
                        if ((i == 0 && j == 0) || !free_cell(x + i, y + j))
                            continue;
                        if (i != 0 && j != 0 && rule == MoveRule::NoCornerCutting &&
                            (!free_cell(x + i, y) || !free_cell(x, y + j)))
                            continue;
                        const double length = i != 0 && j != 0 ? std::sqrt(2.0) : 1.0;
                        const double through =
                            best[cell(x, y)] +
                            length * (costs.empty() ? 1.0 : costs[cell(x + i, y + j)]);
                        if (through < best[cell(x + i, y + j)] - 1e-12) {
                            best[cell(x + i, y + j)] = through;
                            changed = true;
                        }
                    }
                }
            }
        }
    }
    return best[cell(s.target.x, s.target.y)];
}

// Neither estimate ever counts more than is left, and each grows by no more
// than a step costs: at weight 1.0 the first path found is a least one.
TEST(SearchOracle, ZeroAndOctileAtWeightOneFindTheLeastCost)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 150; ++round) {
        RandomScenario s = random_scenario(rng);
        s.blocked.remove(s.start);
        s.blocked.remove(s.target);
        const std::vector<double> costs = random_costs(rng, s.N, s.M);
        for (const MoveRule rule : {MoveRule::CornerCutting, MoveRule::NoCornerCutting}) {
            for (const bool with_costs : {false, true}) {
                const std::vector<double> used = with_costs ? costs : std::vector<double>{};
                const double least = least_cost(s, rule, used);
                for (const Estimate estimate : {Estimate::Zero, Estimate::Octile}) {
                    SCOPED_TRACE(::testing::Message()
                                 << "round " << round << " " << AStar::estimate_name(estimate)
                                 << " rule " << static_cast<int>(rule) << " costs " << with_costs);
                    AStar::SearchState state(s.start, s.target, s.N, s.M, s.blocked,
                                             {1.0, estimate, TieRule::Position}, rule, used);
                    AStar::SilentTrace silent;
                    state.run_to_end(silent);
                    ASSERT_EQ(state.found(), std::isfinite(least));
                    if (state.found()) {
                        EXPECT_NEAR(state.target_tile().G, least, 1e-9);
                    }
                }
            }
        }
    }
}

} // namespace
