#include "random_grids.hpp"
#include "search/search.hpp"
#include "state_text.hpp"
#include "text_lines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using AStar::Position;
using AStar::SearchState;

namespace {

// Runs a search to its end and returns the whole trace.
std::string trace_to_end(SearchState& state)
{
    std::ostringstream trace;
    state.run_to_end(trace);
    return trace.str();
}

std::string run_search(Position start, Position target, int N, int M,
                       const std::list<Position>& unwalkables, double weight)
{
    SearchState state(start, target, N, M, unwalkables, weight);
    return trace_to_end(state);
}

// Costs written row by row, as a reader sees a grid, turned column first as
// the search takes them.
std::vector<double> column_first(const std::vector<std::vector<double>>& rows)
{
    // The cost of (x, y) goes to x * M + y. In {{1, 7, 1}, {1, 1, 1}} M is 2, so the 7 at (1, 0)
    // lands at index 2. There must be at least one row, and all rows must be equally long.
    const size_t M = rows.size(), N = rows.front().size();
    std::vector<double> costs(N * M);
    for (size_t y = 0; y < M; ++y) {
        for (size_t x = 0; x < N; ++x)
            costs[x * M + y] = rows[y][x];
    }
    return costs;
}

std::string run_costed(Position start, Position target,
                       const std::vector<std::vector<double>>& rows,
                       const std::list<Position>& unwalkables, double weight,
                       AStar::MoveRule rule = AStar::MoveRule::CornerCutting)
{
    const int M = static_cast<int>(rows.size()), N = static_cast<int>(rows.front().size());
    SearchState state(start, target, N, M, unwalkables, weight, rule, column_first(rows));
    return trace_to_end(state);
}

TEST(SearchTrace, WorkedExampleAtBothWeights)
{
    // Expanding the start opens (0, 1), (1, 0) and (1, 1) in that order. The straight neighbours
    // are one step from the start and one from the target; the diagonal one is the target, with H
    // = 0 and the smallest F. It is expanded next, finds the other two still open and leaves them
    // unchanged.
    const std::string weight_one =
        "not in open list\n"
        "G H F = 1 1 2\n"
        "not in open list\n"
        "G H F = 1 1 2\n"
        "not in open list\n"
        "G H F = 1.41421 0 1.41421\n"
        "in open list\n"
        "G H F = 1 1 2\n"
        "in open list\n"
        "G H F = 1 1 2\n"
        "(0, 0) -> (1, 1)\n"
        "total nodes expanded: 2\n";
    EXPECT_EQ(run_search({0, 0}, {1, 1}, 2, 2, {}, 1.0), weight_one);

    // The weight multiplies H alone, so 1 + 1 becomes 1 + 10, while G and the target's H of 0 stay
    // as they were.
    const std::string weight_ten =
        "not in open list\n"
        "G H F = 1 10 11\n"
        "not in open list\n"
        "G H F = 1 10 11\n"
        "not in open list\n"
        "G H F = 1.41421 0 1.41421\n"
        "in open list\n"
        "G H F = 1 10 11\n"
        "in open list\n"
        "G H F = 1 10 11\n"
        "(0, 0) -> (1, 1)\n"
        "total nodes expanded: 2\n";
    EXPECT_EQ(run_search({0, 0}, {1, 1}, 2, 2, {}, 10.0), weight_ten);
}

TEST(SearchTrace, SmallScenarios)
{
    struct Case {
        const char* name;
        Position start, target;
        int N, M;
        std::list<Position> blocked;
        std::string trace;
    };
    // Blocked neighbours leave no line in the trace. The target counts as expanded, because the
    // search ends when it is taken from the open list and not when it is first seen: the corridor
    // of three cells gives 3. In the last two cases nothing can be opened, so the start is the
    // only expansion and no path line appears.
    const std::vector<Case> cases = {
        {"diagonal past two blocked corners",
         {0, 0},
         {1, 1},
         2,
         2,
         {{1, 0}, {0, 1}},
         "not in open list\n"
         "G H F = 1.41421 0 1.41421\n"
         "(0, 0) -> (1, 1)\n"
         "total nodes expanded: 2\n"},
        {"straight corridor",
         {0, 0},
         {2, 0},
         3,
         1,
         {},
         "not in open list\n"
         "G H F = 1 1 2\n"
         "not in open list\n"
         "G H F = 2 0 2\n"
         "(0, 0) -> (1, 0) -> (2, 0)\n"
         "total nodes expanded: 3\n"},
        {"single cell",
         {0, 0},
         {0, 0},
         1,
         1,
         {},
         "(0, 0)\n"
         "total nodes expanded: 1\n"},
        {"target itself blocked", {0, 0}, {1, 0}, 2, 1, {{1, 0}}, "total nodes expanded: 1\n"},
        {"target walled in", {0, 0}, {2, 0}, 3, 1, {{1, 0}}, "total nodes expanded: 1\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run_search(c.start, c.target, c.N, c.M, c.blocked, 1.0), c.trace) << c.name;
}

TEST(SearchTrace, StartEqualToTargetTracesItsNeighboursThenEnds)
{
    const auto lines = split_lines(run_search({0, 0}, {0, 0}, 2, 1, {}, 1.0));
    const std::vector<std::string> expected = {"not in open list", "G H F = 1 1 2", "(0, 0)",
                                               "total nodes expanded: 1"};
    EXPECT_EQ(lines, expected);
}

TEST(SearchTrace, UnreachableTargetExpandsEveryReachableTileOnce)
{
    // Column 2 is a wall; the six tiles to its left are all expanded.
    const std::list<Position> wall = {{2, 0}, {2, 1}, {2, 2}};
    const auto lines = split_lines(run_search({0, 0}, {3, 1}, 4, 3, wall, 1.0));
    EXPECT_EQ(lines.back(), "total nodes expanded: 6");
    for (const auto& line : lines)
        EXPECT_EQ(line.find("->"), std::string::npos) << "no path line expected";
}

TEST(SearchTrace, BlockedStartIsStillExpanded)
{
    // Only a cell being entered is tested for being blocked, and the start is never entered, so
    // its wall does not stop the search.
    EXPECT_EQ(run_search({0, 0}, {1, 0}, 2, 1, {{0, 0}}, 1.0),
              "not in open list\n"
              "G H F = 1 0 1\n"
              "(0, 0) -> (1, 0)\n"
              "total nodes expanded: 2\n");
}

TEST(SearchStep, TiesGoToTheSmallerColumnThenRow)
{
    // On 3 x 4 cells from (0, 0) to (1, 3), (1, 2) blocked, the first step
    // opens (1, 1) at G = sqrt 2, H = 2 and the second opens (0, 2) at
    // G = 2, H = sqrt 2: the same smallest F. (0, 2), in the smaller column,
    // is expanded first, though its row is larger and it was opened later.
    SearchState state({0, 0}, {1, 3}, 3, 4, {{1, 2}}, 1.0);
    std::ostringstream trace;
    ASSERT_EQ(state.run(2, trace), 2);
    ASSERT_TRUE(state.open_list().contains(Position(0, 2)));
    ASSERT_TRUE(state.open_list().contains(Position(1, 1)));
    ASSERT_EQ(state.tile_at(0, 2).F, state.tile_at(1, 1).F);
    ASSERT_EQ(state.next()->F, state.tile_at(0, 2).F);
    state.step(trace);
    EXPECT_TRUE(state.closed_list().contains(Position(0, 2)));
    EXPECT_TRUE(state.open_list().contains(Position(1, 1)));
}

// 3 x 2 from (0, 0) to (2, 1): the first expansion opens (0, 1) at F 3,
// then (1, 0) (G 1, H 1.41421) and (1, 1) (G 1.41421, H 1), tied at F
// 2.41421. Each rule picks its own of the two.
TEST(SearchStep, TheTieRuleChoosesAmongEqualF)
{
    using AStar::TieRule;
    const struct {
        TieRule ties;
        Position next;
    } cases[] = {
        {TieRule::Position, {1, 0}}, // the smaller row in the same column
        {TieRule::HighG, {1, 1}},    {TieRule::LowG, {1, 0}},
        {TieRule::Lifo, {1, 1}}, // opened last
        {TieRule::Fifo, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(AStar::tie_rule_name(c.ties));
        SearchState state({0, 0}, {2, 1}, 3, 2, {}, {1.0, AStar::Estimate::Euclidean, c.ties});
        std::ostringstream trace;
        state.step(trace);
        ASSERT_NE(state.next(), nullptr);
        EXPECT_EQ(state.next()->pos, c.next);
    }
}

// What each estimate makes of the offsets (3, -4), and the H it gives: the
// distance times the weight.
TEST(SearchStep, EachEstimateOfTheDistanceLeft)
{
    using AStar::Estimate;
    const struct {
        Estimate estimate;
        double distance;
    } cases[] = {
        {Estimate::Euclidean, 5.0}, {Estimate::Octile, 4.0 + (std::sqrt(2.0) - 1.0) * 3.0},
        {Estimate::Chebyshev, 4.0}, {Estimate::Manhattan, 7.0},
        {Estimate::Zero, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(AStar::estimate_name(c.estimate));
        EXPECT_EQ(AStar::estimated_distance(c.estimate, 3.0, -4.0), c.distance);
        // From (0, 4) to (3, 0): (1, 3) is opened with G 1.41421.
        SearchState state({0, 4}, {3, 0}, 4, 5, {}, {2.0, c.estimate});
        std::ostringstream trace;
        state.step(trace);
        EXPECT_EQ(state.tile_at(1, 3).H, AStar::estimated_distance(c.estimate, 2.0, 3.0) * 2.0);
    }
}

TEST(SearchStep, EqualNewGKeepsTheParent)
{
    // On 2 x 3 cells from (0, 0) to (1, 2), the second step expands (0, 1)
    // (G = 1) and opens (1, 2) diagonally at G = 1 + sqrt 2. The third
    // expands (1, 1) (G = sqrt 2), from which (1, 2) is one straight step:
    // the same G, and a tie must not reparent.
    SearchState state({0, 0}, {1, 2}, 2, 3, {}, 1.0);
    std::ostringstream trace;
    ASSERT_EQ(state.run(2, trace), 2);
    const AStar::Tile& side = state.tile_at(1, 2);
    const AStar::Tile* first_parent = side.parent;
    ASSERT_EQ(first_parent, &state.tile_at(0, 1));
    ASSERT_EQ(side.G, state.tile_at(1, 1).G + 1.0);
    std::ostringstream second;
    ASSERT_EQ(state.next(), &state.tile_at(1, 1));
    state.step(second); // expands (1, 1), which has the smallest F
    EXPECT_TRUE(state.closed_list().contains(Position(1, 1)));
    EXPECT_EQ(side.parent, first_parent);
    EXPECT_EQ(second.str().find("changing parent"), std::string::npos);
}

TEST(SearchStep, CheaperRouteChangesParentAndKeepsH)
{
    // On 3 x 2 cells from (0, 1) to (2, 0), the second step expands (1, 0)
    // and opens (2, 1) diagonally at G = 2 sqrt 2; expanding (1, 1) then
    // finds a cheaper way to it and reparents it without touching H.
    SearchState state({0, 1}, {2, 0}, 3, 2, {}, 1.0);
    std::ostringstream trace;
    ASSERT_EQ(state.run(2, trace), 2);
    const AStar::Tile& tile = state.tile_at(2, 1);
    const double h = tile.H;
    ASSERT_DOUBLE_EQ(tile.G, 2.0 * std::sqrt(2.0));
    trace.str("");
    ASSERT_EQ(state.next(), &state.tile_at(1, 1));
    state.step(trace); // expands (1, 1), from which (2, 1) costs 1 + 1 = 2
    EXPECT_NE(trace.str().find("changing parent\n"), std::string::npos);
    EXPECT_EQ(tile.parent, &state.tile_at(1, 1));
    EXPECT_DOUBLE_EQ(tile.G, 2.0);
    EXPECT_DOUBLE_EQ(tile.H, h);
    EXPECT_DOUBLE_EQ(tile.F, 2.0 + h);
}

TEST(SearchRun, SlicesOfAnySizeGiveTheTraceAndStateOfOneRunToTheEnd)
{
    // A winding search with a path, and one walled off from its target.
    const std::list<Position> winding = {{1, 0}, {1, 1}, {1, 2}, {3, 1}, {3, 2}, {3, 3}};
    const std::list<Position> wall = {{2, 0}, {2, 1}, {2, 2}, {2, 3}};
    for (const std::list<Position>* blocked : {&winding, &wall}) {
        SearchState whole({0, 0}, {5, 0}, 6, 4, *blocked, 1.0);
        const std::string whole_trace = trace_to_end(whole);
        const int length = whole.total_expanded();
        ASSERT_GT(length, 3);
        for (const int size : {0, 1, 2, 3, length - 1, length, length + 5}) {
            SCOPED_TRACE(::testing::Message() << "slices of " << size << " of " << length);
            SearchState sliced({0, 0}, {5, 0}, 6, 4, *blocked, 1.0);
            std::ostringstream trace;
            for (int slice = 0; slice <= length && !sliced.ended(); ++slice) {
                const int before = sliced.total_expanded();
                ASSERT_EQ(sliced.run(size, trace), std::min(size, length - before));
                ASSERT_EQ(sliced.total_expanded(), before + std::min(size, length - before));
            }
            sliced.run_to_end(trace);
            EXPECT_EQ(trace.str(), whole_trace);
            EXPECT_EQ(state_text(sliced), state_text(whole));
        }

        // An ended search: neither runs nor reports again.
        const std::string ended = state_text(whole);
        std::ostringstream after;
        EXPECT_EQ(whole.run(1, after), 0);
        EXPECT_EQ(whole.run(length + 5, after), 0);
        whole.run_to_end(after);
        EXPECT_EQ(after.str(), "");
        EXPECT_EQ(state_text(whole), ended);
    }
}

// Multiplying by exactly 1.0 changes no double, and a cheapest cost of 1 leaves the estimate
// alone, so the state built without costs must write the same text.
TEST(SearchCosts, CostsOfOneGiveTodaysTraceBitForBit)
{
    const std::list<Position> walls = {{2, 0}, {2, 1}, {1, 3}};
    const std::vector<std::vector<double>> ones(4, std::vector<double>(5, 1.0));
    for (const double weight : {1.0, 10.0, 1.5, 0.7}) {
        for (const auto rule : {AStar::MoveRule::CornerCutting, AStar::MoveRule::NoCornerCutting}) {
            SearchState plain({0, 0}, {4, 1}, 5, 4, walls, weight, rule);
            EXPECT_EQ(run_costed({0, 0}, {4, 1}, ones, walls, weight, rule), trace_to_end(plain))
                << "weight " << weight;
        }
    }
}

TEST(SearchCosts, StepCostsAndEstimates)
{
    // The tile at `probe` right after the start is expanded: G is its step's
    // length times its cost, H its distance times the cheapest free cost
    // times the weight.
    struct Case {
        const char* name;
        std::vector<std::vector<double>> rows;
        std::list<Position> blocked;
        double weight;
        Position probe;
        double G, H;
    };
    const double root2 = std::sqrt(2.0);
    const std::vector<Case> cases = {
        {"straight step into a dear cell", {{1, 7, 1}, {1, 1, 1}}, {}, 1.0, {1, 0}, 7.0, 1.0},
        {"diagonal step into a dear cell",
         {{1, 1, 1}, {1, 2.5, 1}},
         {},
         1.0,
         {1, 1},
         root2 * 2.5,
         root2},
        {"every cost 3: the estimate scales by 3",
         {{3, 3, 3}, {3, 3, 3}},
         {},
         1.0,
         {1, 0},
         3.0,
         1.0 * 3.0},
        {"weight after the cheapest cost",
         {{3, 3, 3}, {3, 3, 3}},
         {},
         1.5,
         {0, 1},
         3.0,
         std::hypot(2.0, 1.0) * 3.0 * 1.5},
        {"a cheap blocked cell does not lower the cheapest cost",
         {{4, 4, 4}, {1, 4, 4}},
         {{0, 1}},
         1.0,
         {1, 1},
         root2 * 4.0,
         root2 * 4.0},
    };
    for (const Case& c : cases) {
        const int M = static_cast<int>(c.rows.size()), N = static_cast<int>(c.rows[0].size());
        SearchState state({0, 0}, {2, 0}, N, M, c.blocked, c.weight, AStar::MoveRule::CornerCutting,
                          column_first(c.rows));
        std::ostringstream trace;
        state.step(trace);
        const AStar::Tile& tile = state.tile_at(c.probe.x, c.probe.y);
        EXPECT_EQ(tile.G, c.G) << c.name;
        EXPECT_EQ(tile.H, c.H) << c.name;
        EXPECT_EQ(tile.F, c.G + c.H) << c.name;
    }
}

TEST(SearchCosts, PathGoesAroundADearCorridor)
{
    // The middle row costs 50 between the ends; going round by row 0 costs
    // 2 sqrt 2 + 2 against 4 x 50 straight through.
    const std::vector<std::vector<double>> rows = {
        {1, 1, 1, 1, 1},
        {1, 50, 50, 50, 1},
        {9, 9, 9, 9, 9},
    };
    const auto lines = split_lines(run_costed({0, 1}, {4, 1}, rows, {}, 1.0));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "(0, 1) -> (1, 0) -> (2, 0) -> (3, 0) -> (4, 1)");
}

// ---------------------------------------------------------------------------
// Against an independent shortest-path search with the same moves.

struct Grid {
    int N = 0, M = 0;
    std::vector<bool> blocked; // x * M + y
    std::vector<double> costs; // x * M + y; empty when every cell costs 1
    size_t cells() const { return static_cast<size_t>(N) * static_cast<size_t>(M); }
    // Coordinates must already be known to lie in the grid: a negative one would turn into a huge
    // index in the unsigned arithmetic.
    size_t index(int x, int y) const
    {
        return static_cast<size_t>(x) * static_cast<size_t>(M) + static_cast<size_t>(y);
    }
    bool is_blocked(int x, int y) const { return blocked[index(x, y)]; }
};

// Dijkstra from start, 8 neighbours, steps of 1 and sqrt 2 times the cost
// of the cell entered, only the destination cell tested for being blocked
// (the start never is).
std::vector<double> dijkstra(const Grid& grid, Position start)
{
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> dist(grid.cells(), inf);
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    dist[grid.index(start.x, start.y)] = 0.0;
    queue.push({0.0, start.x * grid.M + start.y});
    while (!queue.empty()) {
        const auto [d, index] = queue.top();
        queue.pop();
        // A shorter way pushes a cell again and leaves its older entry in the queue; such entries
        // are skipped here. A cell of cost 10 first reached diagonally is queued at 14.14, then at
        // 11 through a neighbour at distance 1, and the 14.14 is later passed over.
        if (d > dist[static_cast<size_t>(index)])
            continue;
        const int x = index / grid.M, y = index % grid.M;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const int nx = x + dx, ny = y + dy;
                // The bounds are tested before is_blocked, and the order must stay, because
                // is_blocked indexes the vector without a check.
                if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= grid.N || ny >= grid.M ||
                    grid.is_blocked(nx, ny))
                    continue;
                const size_t next = grid.index(nx, ny);
                const double length = (dx != 0 && dy != 0) ? std::sqrt(2.0) : 1.0;
                const double step = length * (grid.costs.empty() ? 1.0 : grid.costs[next]);
                if (d + step < dist[next]) {
                    dist[next] = d + step;
                    queue.push({dist[next], static_cast<int>(next)});
                }
            }
        }
    }
    return dist;
}

// Adds up lengths only, without cell costs. The path must not be empty, since std::next would step
// past the end of the list; a path of one cell gives 0.
double path_cost(const std::list<Position>& path)
{
    double cost = 0.0;
    for (auto it = path.begin(); std::next(it) != path.end(); ++it) {
        const auto next = std::next(it);
        cost += std::hypot(next->x - it->x, next->y - it->y);
    }
    return cost;
}

TEST(SearchProperty, RandomGridsAgainstDijkstra)
{
    const unsigned seed = 20261216;
    std::mt19937 rng(seed);
    for (int round = 0; round < 400; ++round) {
        Grid grid;
        const test_support::GridSize size = test_support::random_size(rng, 12);
        grid.N = size.columns;
        grid.M = size.rows;
        const double density = std::uniform_real_distribution<double>(0.0, 0.45)(rng);
        grid.blocked.assign(grid.cells(), false);
        const auto start = test_support::random_cell<Position>(rng, grid.N, grid.M);
        const auto target = test_support::random_cell<Position>(rng, grid.N, grid.M);
        const std::list<Position> unwalkables =
            test_support::random_blocked<Position>(rng, grid.N, grid.M, density, {start, target});
        for (const Position& cell : unwalkables)
            grid.blocked[grid.index(cell.x, cell.y)] = true;
        const double optimal = dijkstra(grid, start)[grid.index(target.x, target.y)];

        for (const double weight : {1.0, 10.0}) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " round " << round << " weight "
                                              << weight << " grid " << grid.N << "x" << grid.M);
            SearchState state(start, target, grid.N, grid.M, unwalkables, weight);
            std::ostringstream trace;
            int expansions = 0;
            while (!state.ended()) {
                state.step(trace);
                ++expansions;
            }
            state.run_to_end(trace);
            ASSERT_EQ(state.found(), std::isfinite(optimal));
            EXPECT_EQ(state.total_expanded(), expansions);
            const std::list<Position>& path = state.path();
            if (!state.found()) {
                EXPECT_TRUE(path.empty());
                continue;
            }
            ASSERT_FALSE(path.empty());
            EXPECT_EQ(path.front(), start);
            EXPECT_EQ(path.back(), target);
            for (auto it = path.begin(); it != path.end(); ++it) {
                EXPECT_FALSE(grid.is_blocked(it->x, it->y));
                const auto next = std::next(it);
                if (next == path.end())
                    break;
                EXPECT_LE(std::abs(next->x - it->x), 1);
                EXPECT_LE(std::abs(next->y - it->y), 1);
                EXPECT_FALSE(*next == *it);
            }
            const double cost = path_cost(path);
            if (weight == 1.0)
                EXPECT_NEAR(cost, optimal, 1e-9);
            else
                EXPECT_LE(cost, 10.0 * optimal + 1e-9);
        }
    }
}

TEST(SearchProperty, RandomCostsAgainstDijkstra)
{
    // Costs spread over orders of magnitude, sometimes none below 2, so that
    // both the detours and the scaled estimate are put to the test.
    const unsigned seed = 20261217;
    std::mt19937 rng(seed);
    for (int round = 0; round < 300; ++round) {
        Grid grid;
        const test_support::GridSize size = test_support::random_size(rng, 12);
        grid.N = size.columns;
        grid.M = size.rows;
        grid.blocked.assign(grid.cells(), false);
        const double floor = std::bernoulli_distribution(0.3)(rng) ? 2.5 : 1.0;
        std::uniform_real_distribution<double> exponent(0.0, 3.0);
        grid.costs.assign(grid.cells(), 0.0);
        for (double& cost : grid.costs)
            cost = std::round(floor * std::pow(10.0, exponent(rng)) * 4.0) / 4.0;
        const auto start = test_support::random_cell<Position>(rng, grid.N, grid.M);
        const auto target = test_support::random_cell<Position>(rng, grid.N, grid.M);
        const std::list<Position> unwalkables =
            test_support::random_blocked<Position>(rng, grid.N, grid.M, 0.2, {start, target});
        for (const Position& cell : unwalkables)
            grid.blocked[grid.index(cell.x, cell.y)] = true;
        const double optimal = dijkstra(grid, start)[grid.index(target.x, target.y)];
        SCOPED_TRACE(::testing::Message() << "seed " << seed << " round " << round << " grid "
                                          << grid.N << "x" << grid.M);
        SearchState state(start, target, grid.N, grid.M, unwalkables, 1.0,
                          AStar::MoveRule::CornerCutting, grid.costs);
        trace_to_end(state);
        ASSERT_EQ(state.found(), std::isfinite(optimal));
        if (state.found()) {
            EXPECT_NEAR(state.target_tile().G, optimal, 1e-9 * optimal);
            double walked = 0.0;
            const std::list<Position>& path = state.path();
            for (auto it = path.begin(); std::next(it) != path.end(); ++it) {
                const auto next = std::next(it);
                walked += std::hypot(next->x - it->x, next->y - it->y) *
                          grid.costs[grid.index(next->x, next->y)];
            }
            EXPECT_NEAR(walked, optimal, 1e-9 * optimal);
        }
    }
}

} // namespace

namespace {

// The whole trace of a search that makes at most `expansions` expansions:
// a reset that left tiles open could make a search run on until the test
// process had taken all the memory there is, so it fails here instead.
std::string trace_within(SearchState& state, int expansions)
{
    std::ostringstream trace;
    state.run(expansions, trace);
    EXPECT_TRUE(state.ended()) << "still searching after " << expansions << " expansions";
    if (state.ended())
        state.run_to_end(trace);
    return trace.str();
}

} // namespace

TEST(SearchReuse, EachSearchOnAResetStateEqualsAFreshOne)
{
    // One state per rule serves a run of random searches on one map; each
    // must give the trace a newly built state gives, so any cell the reset
    // leaves open, closed or changed shows.
    std::mt19937 rng(28);
    files::CellBitmap map(23, 17);
    for (const Position& cell :
         test_support::random_blocked<Position>(rng, map.width(), map.height(), 0.25))
        map.set_blocked(cell.x, cell.y, true);
    for (const AStar::MoveRule rule :
         {AStar::MoveRule::CornerCutting, AStar::MoveRule::NoCornerCutting}) {
        SearchState reused({0, 0}, {1, 1}, map, 1.0, rule);
        for (int round = 0; round < 60; ++round) {
            const auto start = test_support::random_cell<Position>(rng, map.width(), map.height());
            const auto target = test_support::random_cell<Position>(rng, map.width(), map.height());
            const double weight = round % 2 == 0 ? 1.0 : 10.0;
            SCOPED_TRACE(::testing::Message() << "round " << round);
            reused.reset(start, target, weight);
            SearchState fresh(start, target, map, weight, rule);
            const int bound = 8 * map.width() * map.height();
            ASSERT_EQ(trace_within(reused, bound), trace_within(fresh, bound));
            EXPECT_EQ(reused.path(), fresh.path());
        }
    }
}
