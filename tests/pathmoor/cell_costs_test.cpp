// The scenario's grid of costs against the ordered map it replaced: the
// same answers on the files' cells and beyond them, and the numbers a
// search reads shared, never changed under it.

#include "editor/cell_costs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <tuple>
#include <vector>

namespace {

using AStar::Position;
using pathmoor::CellCosts;

// What a search of the area reads, from the ordered map.
std::vector<double> area_of(const std::map<Position, double>& costs, Position origin, int columns,
                            int rows)
{
    std::vector<double> cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows),
                              1.0);
    for (const auto& [cell, cost] : costs) {
        const int x = cell.x - origin.x, y = cell.y - origin.y;
        if (x >= 0 && y >= 0 && x < columns && y < rows)
            cells[static_cast<std::size_t>(x) * static_cast<std::size_t>(rows) +
                  static_cast<std::size_t>(y)] = cost;
    }
    return cells;
}

TEST(CellCosts, AnswersAsAnOrderedMapOnTheGridAndBeyond)
{
    std::mt19937 rng(41);
    std::uniform_int_distribution<int> small(0, 5);
    // Cells on both sides of the files' edges, so that the grid, the map
    // beyond it and their meeting in one order are all exercised.
    const int edges[] = {-2, 0, 20, 2046};
    const auto cell = [&] {
        return Position(edges[small(rng) % 4] + small(rng) % 3,
                        edges[small(rng) % 4] + small(rng) % 3);
    };
    const double values[] = {1.0, 1.0, 2.5, 64.0, 1e6};
    CellCosts costs;
    std::map<Position, double> expected;
    for (int round = 0; round < 300; ++round) {
        const Position at = cell();
        const double cost = values[small(rng) % 5];
        const bool changes = (expected.count(at) != 0 ? expected[at] : 1.0) != cost;
        EXPECT_EQ(costs.set(at, cost), changes);
        if (cost > 1.0)
            expected[at] = cost;
        else
            expected.erase(at);
        ASSERT_EQ(costs.at(at), cost);
        ASSERT_EQ(costs.size(), expected.size());
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(std::vector<CellCosts::value_type>(costs.begin(), costs.end()),
              std::vector<CellCosts::value_type>(expected.begin(), expected.end()));
    const auto bounds = costs.bounds();
    ASSERT_TRUE(bounds);
    int min_y = expected.begin()->first.y, max_y = min_y;
    for (const auto& entry : expected) {
        min_y = std::min(min_y, entry.first.y);
        max_y = std::max(max_y, entry.first.y);
    }
    EXPECT_EQ(bounds->first, Position(expected.begin()->first.x, min_y));
    EXPECT_EQ(bounds->last, Position(expected.rbegin()->first.x, max_y));
    for (const auto& [origin, columns, rows] :
         {std::tuple{Position(-3, -3), 30, 30}, std::tuple{Position(19, 1), 5, 2050},
          std::tuple{Position(2040, 2040), 12, 12}})
        EXPECT_EQ(costs.area(origin, columns, rows).values(),
                  area_of(expected, origin, columns, rows));

    for (const auto& [at, cost] : expected)
        costs.set(at, 1.0);
    EXPECT_TRUE(costs.empty());
    EXPECT_EQ(costs.begin(), costs.end());
    EXPECT_FALSE(costs.bounds());
    EXPECT_TRUE(costs.area(Position(0, 0), 4, 4).empty());
}

// A full grid read from a file is the very grid a search of exactly its
// cells reads; a cost set later goes to a copy, so the search that holds
// the grid keeps what it started with.
TEST(CellCosts, ASearchOfTheGridsOwnCellsSharesItUntilACostIsSet)
{
    std::vector<double> read(6, 1.0); // 3 columns of 2
    read[1] = 5.0;                    // (0, 1)
    CellCosts costs(3, 2, read);
    const AStar::CostGrid searched = costs.area(Position(0, 0), 3, 2);
    EXPECT_EQ(searched.values(), read);
    const AStar::CostGrid again = costs.area(Position(0, 0), 3, 2);
    EXPECT_EQ(&again.values(), &searched.values()) << "the grid is copied for a search";
    EXPECT_NE(&costs.area(Position(0, 0), 3, 3).values(), &searched.values());

    costs.set(Position(2, 1), 7.0);
    EXPECT_EQ(searched.values(), read);
    EXPECT_EQ(costs.at(Position(2, 1)), 7.0);
    EXPECT_EQ(costs.area(Position(0, 0), 3, 2).values()[5], 7.0);
    EXPECT_EQ(CellCosts(2, 2, {1, 1, 1, 1}), CellCosts{});
    EXPECT_TRUE(CellCosts(2, 2, {1, 1, 1, 1}).area(Position(0, 0), 2, 2).empty());
}

} // namespace
