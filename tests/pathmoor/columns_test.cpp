// Searches side by side: the columns of the window and the order in which
// their traces reach the console.

#include "viewer/columns.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using AStar::ColumnLayout;
using AStar::TraceOrder;

namespace {

TEST(ColumnLayout, ColumnsOfTheAreasSizeOrTheirShareOfTheRoomWithLinesBetween)
{
    // At the cells' own size: 4 x 3 cells of 70 pixels, two columns.
    const ColumnLayout own = AStar::columns_for(2, 4, 3, 70, {1920, 1080});
    EXPECT_EQ(own.column, sf::Vector2u(280, 210));
    EXPECT_EQ(own.window(), sf::Vector2u(562, 210));
    // Too wide for the room: each column gets its share, less the lines, and
    // the height of a viewer window of that width.
    const ColumnLayout shared = AStar::columns_for(3, 100, 3, 70, {1000, 1080});
    EXPECT_EQ(shared.column.x, 332U);
    EXPECT_EQ(shared.window().x, 1000U);
    EXPECT_LT(shared.column.y, 210U);

    // Pixels to columns: none on a line or beyond the last column.
    const struct {
        int x = 0;
        std::optional<std::size_t> column;
    } cases[] = {{-1, std::nullopt},  {0, 0},   {279, 0}, {280, std::nullopt},
                 {281, std::nullopt}, {282, 1}, {561, 1}, {562, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(own.column_at(c.x), c.column) << "pixel " << c.x;
    EXPECT_EQ(own.left(1), 282);
}

// The first search's lines go out as it writes them; a later search's wait
// until every search before it has ended, then go out all at once and from
// then on as written. A closed window lets everything out, in order.
TEST(TraceOrder, LaterSearchesWaitForTheEarlierOnesToEnd)
{
    TraceOrder order(3);
    std::ostringstream console;
    order.trace(0) << "a1\n";
    order.trace(1) << "b1\n";
    order.trace(2) << "c1\n";
    order.release({false, false, false}, console);
    EXPECT_EQ(console.str(), "a1\n");

    order.trace(0) << "a2 end\n";
    order.trace(1) << "b2\n";
    order.release({true, false, false}, console);
    EXPECT_EQ(console.str(), "a1\na2 end\nb1\nb2\n");

    // Nothing is written twice; the third search still waits.
    order.trace(1) << "b3\n";
    order.trace(2) << "c2\n";
    order.release({true, false, true}, console);
    EXPECT_EQ(console.str(), "a1\na2 end\nb1\nb2\nb3\n");

    order.release_all(console);
    EXPECT_EQ(console.str(), "a1\na2 end\nb1\nb2\nb3\nc1\nc2\n");
}

} // namespace
