/*
 * Pins the small building blocks of the search: how positions and tiles compare, what a fresh tile
 * holds, how far apart two tiles are, and which map entry min_ptr_element picks. The last test
 * builds on the first, because a tie on F goes to the entry that comes first in position order.
 * Distances are compared exactly, with no tolerance.
 */
#include "reference_search.hpp"
#include "search/astar_records.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using AStar::Map;
using AStar::Position;
using AStar::Tile;

namespace {

TEST(Records, PositionOrderingIsColumnThenRow)
{
    struct Case {
        Position a, b;
        bool less;
    };
    const std::vector<Case> cases = {
        {{1, 5}, {2, 0}, true},  {{2, 0}, {1, 5}, false},  {{2, 0}, {2, 1}, true},
        {{2, 1}, {2, 1}, false}, {{-1, 7}, {0, -3}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a < c.b, c.less) << c.a.x << "," << c.a.y << " < " << c.b.x << "," << c.b.y;
    EXPECT_TRUE(Position(3, 4) == Position(3, 4));
    EXPECT_FALSE(Position(3, 4) == Position(4, 3));
}

TEST(Records, NewTileIgnoresItsCost)
{
    const Tile tile(3, 4, 99);
    EXPECT_EQ(tile.pos, Position(3, 4));
    EXPECT_EQ(tile.parent, nullptr);
    EXPECT_EQ(tile.F, 0.0);
    EXPECT_FALSE(tile.unwalkable);
}

TEST(Records, DistanceIsStraightLineInCells)
{
    struct Case {
        Position a, b;
        double distance;
    };
    // The fourth case is a 3-4-5 triangle: (5, 5) to (2, 1) is 3 columns and 4 rows, so 5. Each
    // pair is measured both ways.
    const std::vector<Case> cases = {
        {{0, 0}, {1, 0}, 1.0},
        {{0, 0}, {1, 1}, std::sqrt(2.0)},
        {{0, 0}, {2, 1}, std::sqrt(5.0)},
        {{5, 5}, {2, 1}, 5.0},
        {{4, 4}, {4, 4}, 0.0},
    };
    for (const Case& c : cases) {
        const Tile a(c.a.x, c.a.y, 0), b(c.b.x, c.b.y, 0);
        EXPECT_EQ(a.distance(&b), c.distance);
        EXPECT_EQ(b.distance(&a), c.distance);
    }
}

TEST(Records, TilesAreOrderedByFAlone)
{
    // The tile at (9, 9) comes last by position but has the lowest F, so a comparison that looked
    // at positions would fail here.
    Tile low(9, 9, 0), high(0, 0, 0), same(1, 1, 0);
    low.F = 1.5;
    high.F = 2.0;
    same.F = 2.0;
    EXPECT_TRUE(low < high);
    EXPECT_FALSE(high < low);
    EXPECT_FALSE(high < same);
    EXPECT_FALSE(same < high);
}

TEST(Records, MinPtrElementTakesTheFirstSmallestF)
{
    Map empty;
    EXPECT_EQ(AStar::min_ptr_element(empty.begin(), empty.end()), empty.end());

    Tile a(0, 1, 0), b(1, 0, 0), c(1, 1, 0);
    a.F = 2.0;
    b.F = 1.41421;
    c.F = 1.41421;
    // b and c tie at 1.41421. The list names (1, 1) first, but the map iterates by position, so
    // (1, 0) is met first and wins.
    Map map = {{a.pos, &a}, {c.pos, &c}, {b.pos, &b}};
    EXPECT_EQ(AStar::min_ptr_element(map.begin(), map.end())->first, Position(1, 0));

    Tile d(0, 0, 0), e(0, 1, 0);
    d.F = 3.0;
    e.F = 3.0;
    Map equal = {{e.pos, &e}, {d.pos, &d}};
    EXPECT_EQ(AStar::min_ptr_element(equal.begin(), equal.end())->first, Position(0, 0));
}

} // namespace
