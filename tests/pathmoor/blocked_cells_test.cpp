// The scenario's flat store of blocked cells against the ordered set it
// replaced: the same answers for cells on the grid and beyond it.

#include "editor/blocked_cells.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <vector>

using AStar::Position;
using pathmoor::BlockedCells;

// The bounds an ordered set's cells give.
std::optional<BlockedCells::Bounds> bounds_of(const std::set<Position>& cells)
{
    if (cells.empty())
        return std::nullopt;
    BlockedCells::Bounds bounds{*cells.begin(), *cells.begin()};
    for (const Position& cell : cells) {
        bounds.first = Position(std::min(bounds.first.x, cell.x), std::min(bounds.first.y, cell.y));
        bounds.last = Position(std::max(bounds.last.x, cell.x), std::max(bounds.last.y, cell.y));
    }
    return bounds;
}

void expect_bounds(const BlockedCells& cells, const std::set<Position>& expected)
{
    const auto got = cells.bounds();
    const auto want = bounds_of(expected);
    ASSERT_EQ(got.has_value(), want.has_value());
    if (got) {
        EXPECT_EQ(got->first, want->first);
        EXPECT_EQ(got->last, want->last);
    }
}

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
        if (round % 40 == 0)
            expect_bounds(cells, expected);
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

// A map is taken over at its own size; cells placed beyond it, on the
// file's grid or past it, still answer as the set does.
TEST(BlockedCells, TakesAMapWholeAndGrowsBeyondIt)
{
    files::CellBitmap map(3, 2);
    map.set_blocked(2, 0, true);
    map.set_blocked(0, 1, true);
    BlockedCells cells;
    cells.insert_map(map);
    std::set<Position> expected{{2, 0}, {0, 1}};
    EXPECT_TRUE(cells == expected);
    expect_bounds(cells, expected);
    EXPECT_NE(cells.exact_grid(0, 0, 3, 2), nullptr);
    EXPECT_EQ(cells.exact_grid(0, 0, 3, 3), nullptr);
    EXPECT_EQ(cells.count(Position(5, 5)), 0U);
    EXPECT_EQ(cells.erase(Position(5, 5)), 0U);

    for (const Position& at : {Position(5, 1), Position(1, 2047), Position(-1, 0)}) {
        SCOPED_TRACE(::testing::Message() << at.x << ", " << at.y);
        EXPECT_TRUE(cells.insert(at));
        expected.insert(at);
        EXPECT_TRUE(cells == expected);
        expect_bounds(cells, expected);
        EXPECT_EQ(cells.exact_grid(0, 0, 3, 2), nullptr);
    }
    // A second map joins the cells already there.
    cells.insert_map(map);
    files::CellBitmap other(2, 2);
    other.set_blocked(1, 1, true);
    cells.insert_map(other);
    expected.insert(Position(1, 1));
    EXPECT_TRUE(cells == expected);
}
