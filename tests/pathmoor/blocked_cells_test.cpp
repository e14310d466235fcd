// The scenario's flat store of blocked cells against the ordered set it
// replaced: the same answers for cells on the grid and beyond it.

#include "editor/blocked_cells.hpp"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

using AStar::Position;
using pathmoor::BlockedCells;

TEST(BlockedCells, AnswersAsAnOrderedSetOnTheGridAndBeyond)
{
    std::mt19937 rng(31);
    // Cells near the grid's edges on both sides, so that both stores and
    // their meeting in one order are exercised.
    std::uniform_int_distribution<int> near_edge(0, 7);
    const int edges[] = {-3, 0, 2046, 2049};
    auto cell = [&] {
        return Position(edges[near_edge(rng) % 4] + near_edge(rng) % 3,
                        edges[near_edge(rng) % 4] + near_edge(rng) % 3);
    };
    BlockedCells cells;
    std::set<Position> expected;
    for (int round = 0; round < 400; ++round) {
        const Position at = cell();
        if (round % 3 == 2)
            EXPECT_EQ(cells.erase(at), expected.erase(at));
        else
            EXPECT_EQ(cells.insert(at), expected.insert(at).second);
        ASSERT_EQ(cells.count(at), expected.count(at));
        ASSERT_TRUE(cells == expected);
    }
    EXPECT_EQ(std::vector<Position>(cells.begin(), cells.end()),
              std::vector<Position>(expected.begin(), expected.end()));

    // An area across the grid's corner: every blocked cell inside it, shifted.
    const int left = -2, top = 2045;
    files::CellBitmap area(6, 5);
    cells.copy_area(area, left, top);
    std::set<Position> visited;
    cells.for_each_in(left, top, area.width(), area.height(),
                      [&visited](const Position& at) { visited.insert(at); });
    for (int x = 0; x < area.width(); ++x) {
        for (int y = 0; y < area.height(); ++y) {
            const Position at(x + left, y + top);
            SCOPED_TRACE(::testing::Message() << at.x << ", " << at.y);
            EXPECT_EQ(area.blocked(x, y), expected.count(at) != 0);
            EXPECT_EQ(visited.count(at), expected.count(at));
        }
    }
}

TEST(BlockedCells, TakesAMapWhole)
{
    files::CellBitmap map(3, 2);
    map.set_blocked(2, 0, true);
    map.set_blocked(0, 1, true);
    BlockedCells cells;
    cells.insert(Position(-1, 0));
    cells.insert(Position(0, 1));
    cells.insert_map(map);
    EXPECT_TRUE(cells == (std::set<Position>{{-1, 0}, {0, 1}, {2, 0}}));
}
