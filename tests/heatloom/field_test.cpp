/*
 * Checks the influence field cell by cell against tables worked out by hand. The fixture gives
 * each of its tests a fresh map of 17 x 13 cells; a test adds or removes objects and compares the
 * field with what lone objects would leave, summed where they overlap. No test asks for a
 * recalculation after an add, a remove or a resize, so those calls must refresh the field
 * themselves. Tests without the fixture cover the field's size, the presets and extreme input.
 */
#include "field/influence_map.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

using namespace heatloom;

namespace {

// Amount an object leaves in the cell `across` columns and `down` rows away.
const double ALLY_SQUARE[4][4] = {
    {64, 32, 16, 8},
    {32, 16, 8, 4},
    {16, 8, 4, 2},
    {8, 4, 2, 1},
};

// Rows are `down`, columns `across`. An entry is the building's value number across + down, or one
// less where the two are equal and not 0: (1, 1) reads number 1, -128, and (5, 5) reads number 9,
// 2.
const double BUILDING_SQUARE[6][6] = {
    {-256, -128, 2, 2, 4, 4}, {-128, -128, 2, 4, 4, 8}, {2, 2, 2, 4, 8, 4},
    {2, 4, 4, 4, 4, 4},       {4, 4, 8, 4, 4, 2},       {4, 8, 4, 4, 2, 2},
};

// What a lone object at (ox, oy) leaves in cell (x, y), from the worked tables.
double lone_ally(int ox, int oy, int x, int y)
{
    const int across = std::abs(x - ox), down = std::abs(y - oy);
    // The bounds come before the lookup, as the table holds only distances 0 to 3.
    return across <= 3 && down <= 3 ? ALLY_SQUARE[down][across] : 0.0;
}

double lone_building(int ox, int oy, int x, int y)
{
    const int across = std::abs(x - ox), down = std::abs(y - oy);
    return across <= 5 && down <= 5 ? BUILDING_SQUARE[down][across] : 0.0;
}

class HeatloomField : public ::testing::Test {
protected:
    void SetUp() override { size_to_window(map_, 400, 300); }

    // Checks the field's shape and every cell against `expected(x, y)`.
    template <typename Expected>
    void expect_field(int width, int height, Expected expected)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; it keeps the loops
        // from indexing a missing column or row.
        ASSERT_EQ(map_.imap.size(), static_cast<std::size_t>(width));
        for (int x = 0; x < width; ++x) {
            ASSERT_EQ(map_.imap[x].size(), static_cast<std::size_t>(height)) << "column " << x;
            for (int y = 0; y < height; ++y)
                EXPECT_EQ(map_.imap[x][y], expected(x, y)) << "cell (" << x << ", " << y << ")";
        }
    }

    // Declared before the map and so destroyed after it: the map's objects hold pointers to these
    // kinds.
    Presets presets_;
    InfluenceMap map_;
};

TEST_F(HeatloomField, EmptyMapIsAllZeros)
{
    EXPECT_EQ(map_.width, 17);
    EXPECT_EQ(map_.height, 13);
    expect_field(17, 13, [](int, int) { return 0.0; });
}

TEST_F(HeatloomField, LoneAllyAndEnemyFollowTheirTables)
{
    map_.AddObject(8, 6, &presets_.ot_ally);
    expect_field(17, 13, [](int x, int y) { return lone_ally(8, 6, x, y); });

    map_.AddObject(8, 6, &presets_.ot_enemy);
    // Beyond the reach this expects -0.0, which EXPECT_EQ takes as equal to 0.0.
    expect_field(17, 13, [](int x, int y) { return -lone_ally(8, 6, x, y); });
}

TEST_F(HeatloomField, LoneBuildingCountsOneLessOnDiagonals)
{
    map_.AddObject(8, 6, &presets_.ot_building);
    expect_field(17, 13, [](int x, int y) { return lone_building(8, 6, x, y); });
    EXPECT_EQ(map_.imap[13][11], 2.0); // corner of the square: index 9, never entry 10
    // 4 across and 2 down make index 6, the table's 8; the next cell, 6 across, is past the reach
    // of 5.
    EXPECT_EQ(map_.imap[12][8], 8.0);
    EXPECT_EQ(map_.imap[14][6], 0.0);
}

TEST_F(HeatloomField, OverlappingSquaresAddUp)
{
    map_.AddObject(4, 6, &presets_.ot_ally);
    map_.AddObject(6, 6, &presets_.ot_enemy);
    // Columns 3 to 7: column 3 is 1 from the ally and 3 from the enemy, 32 - 8 = 24; column 5 is 1
    // from both, 32 - 32 = 0.
    const double row[] = {24, 48, 0, -48, -24};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(map_.imap[3 + k][6], row[k]) << "cell (" << 3 + k << ", 6)";
    expect_field(17, 13,
                 [](int x, int y) { return lone_ally(4, 6, x, y) - lone_ally(6, 6, x, y); });
}

TEST_F(HeatloomField, SquareIsClippedAtTheFieldEdge)
{
    map_.AddObject(0, 0, &presets_.ot_ally);
    expect_field(17, 13, [](int x, int y) { return lone_ally(0, 0, x, y); });
    EXPECT_EQ(map_.imap[0][0], 64.0);
    EXPECT_EQ(map_.imap[3][3], 1.0);
}

TEST_F(HeatloomField, ObjectOutsideAShrunkenFieldStaysAndComesBack)
{
    map_.AddObject(10, 6, &presets_.ot_ally);

    // This leaves columns 0 to 8, so the ally in column 10 is outside but still reaches in as far
    // as column 7.
    size_to_window(map_, 200, 150);
    EXPECT_EQ(map_.width, 9);
    EXPECT_EQ(map_.height, 7);
    EXPECT_EQ(map_.objects.count({10, 6}), 1u);
    expect_field(9, 7, [](int x, int y) { return lone_ally(10, 6, x, y); });
    EXPECT_EQ(map_.imap[8][6], 16.0);
    EXPECT_EQ(map_.imap[7][6], 8.0);
    EXPECT_EQ(map_.imap[8][3], 2.0);
    EXPECT_EQ(map_.imap[7][3], 1.0);
    EXPECT_EQ(map_.imap[6][6], 0.0);

    // The ally is not added again: resizing refills the field from the objects kept.
    size_to_window(map_, 400, 300);
    expect_field(17, 13, [](int x, int y) { return lone_ally(10, 6, x, y); });
}

TEST_F(HeatloomField, AddingOnAnOccupiedCellReplacesTheObject)
{
    map_.AddObject(8, 6, &presets_.ot_ally);
    map_.AddObject(8, 6, &presets_.ot_enemy);
    ASSERT_EQ(map_.objects.size(), 1u);
    const Object& stored = map_.objects.at({8, 6});
    EXPECT_EQ(stored.x, 8);
    EXPECT_EQ(stored.y, 6);
    EXPECT_EQ(stored.object_type, &presets_.ot_enemy);
    expect_field(17, 13, [](int x, int y) { return -lone_ally(8, 6, x, y); });
}

TEST_F(HeatloomField, RemovingTakesAwayOnlyThatCellsObject)
{
    map_.AddObject(4, 6, &presets_.ot_ally);
    map_.AddObject(6, 6, &presets_.ot_enemy);

    map_.RemoveObject(5, 6); // no object there
    EXPECT_EQ(map_.objects.size(), 2u);
    expect_field(17, 13,
                 [](int x, int y) { return lone_ally(4, 6, x, y) - lone_ally(6, 6, x, y); });

    map_.RemoveObject(6, 6);
    ASSERT_EQ(map_.objects.size(), 1u);
    EXPECT_EQ(map_.objects.count({4, 6}), 1u);
    expect_field(17, 13, [](int x, int y) { return lone_ally(4, 6, x, y); });
}

TEST(HeatloomFieldSize, OneMoreCellThanFitsWhole)
{
    struct Case {
        unsigned window_width, window_height;
        int width, height;
    };
    // A cell is 25 pixels wide and high: 437 holds 17 whole cells, and one more makes 18. An exact
    // fit still gets the extra cell, 25 giving 2, and a window of size 0 has one cell, so back()
    // below has a column to return.
    const Case cases[] = {
        {400, 300, 17, 13}, {437, 260, 18, 11}, {200, 150, 9, 7},
        {24, 25, 1, 2},     {1, 1, 1, 1},       {0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        InfluenceMap map;
        size_to_window(map, c.window_width, c.window_height);
        EXPECT_EQ(map.width, c.width) << c.window_width << " x " << c.window_height;
        EXPECT_EQ(map.height, c.height) << c.window_width << " x " << c.window_height;
        EXPECT_EQ(map.imap.size(), static_cast<std::size_t>(c.width));
        EXPECT_EQ(map.imap.back().size(), static_cast<std::size_t>(c.height));
    }
}

TEST(HeatloomFieldPresets, TablesMatchTheirSizeAndEnemyCancelsAlly)
{
    const Presets presets;
    EXPECT_EQ(presets.ot_ally.object_color, sf::Color(0, 255, 0, 255));
    EXPECT_EQ(presets.ot_enemy.object_color, sf::Color(255, 255, 0, 255));
    EXPECT_EQ(presets.ot_building.object_color, sf::Color(255, 255, 255, 255));
    for (const ObjectType* kind : {&presets.ot_ally, &presets.ot_enemy, &presets.ot_building})
        EXPECT_EQ(kind->influence_value.size(), static_cast<std::size_t>(kind->influence_size));

    InfluenceMap map;
    size_to_window(map, 400, 300);
    Presets mutable_presets;
    map.AddObject(5, 6, &mutable_presets.ot_ally);
    map.AddObject(11, 6, &mutable_presets.ot_enemy);
    // Column 8 is 3 from each object, and rows 3 to 9 are within 3 of row 6, so both reach these
    // cells: 8 - 8 at row 6, 1 - 1 at row 3.
    for (int y = 3; y <= 9; ++y)
        EXPECT_EQ(map.imap[8][y], 0.0) << "cell (8, " << y << ") is as far from both";
}

// Kinds and positions the program never makes must still be harmless.
TEST(HeatloomFieldRobustness, OddKindsAndFarCellsStayInsideTheField)
{
    ObjectType even; // size 6 acts as 7
    even.influence_size = 6;
    even.influence_value = {1, 1, 1, 1, 1, 1, 1};
    ObjectType short_table; // entries it lacks add nothing
    short_table.influence_size = 7;
    short_table.influence_value = {5};
    ObjectType huge; // a square larger than any field
    huge.influence_size = INT_MAX;
    huge.influence_value = {1};
    Presets presets;

    InfluenceMap map;
    size_to_window(map, 400, 300);
    map.AddObject(3, 3, &even);
    int covered = 0;
    for (const auto& column : map.imap)
        for (double v : column)
            covered += v == 1.0;
    // A reach of 3 around (3, 3) covers columns and rows 0 to 6, all inside the field: 7 x 7
    // cells.
    EXPECT_EQ(covered, 49);

    map.RemoveObject(3, 3);
    map.AddObject(8, 6, &short_table);
    // Adding the reach to this position would overflow an int.
    map.AddObject(INT_MAX, INT_MAX, &presets.ot_ally);
    map.AddObject(-2, -2, nullptr);
    // The short table, the far ally and the null kind: each is kept as an object, even one that
    // adds nothing.
    EXPECT_EQ(map.objects.size(), 3u);
    EXPECT_EQ(map.imap[8][6], 5.0);
    EXPECT_EQ(map.imap[9][6], 0.0);
    EXPECT_EQ(map.imap[0][0], 0.0);

    // Its square spans the whole field from far outside, where every index
    // is beyond its table.
    map.AddObject(INT_MIN, INT_MIN, &huge);
    // Half of INT_MAX is a reach of over a billion, so this square covers the field, yet its table
    // has one entry.
    map.AddObject(-1000000, -1000000, &huge);
    EXPECT_EQ(map.imap[0][0], 0.0);
    map.AddObject(0, 0, &huge);
    EXPECT_EQ(map.imap[0][0], 1.0);
    EXPECT_EQ(map.imap[16][12], 0.0);

    // Set directly, so Update has to be called by hand; a negative width must leave no columns.
    map.width = -3;
    map.height = 5;
    map.Update();
    EXPECT_TRUE(map.imap.empty());
}

// Allies on every cell of a region wider than the field by more than their
// reach: every cell sums a whole 7 x 7 square, (8 + 2 * (4 + 2 + 1))^2 = 484.
TEST(HeatloomFieldRobustness, ThousandsOfObjectsSumWholeSquares)
{
    Presets presets;
    InfluenceMap map;
    size_to_window(map, 400, 300);
    // The field's cells draw only on columns -3 to 19 and rows -3 to 15; objects farther out must
    // add nothing.
    for (int x = -10; x <= 40; ++x)
        for (int y = -10; y <= 30; ++y)
            map.AddObject(x, y, &presets.ot_ally);
    EXPECT_EQ(map.objects.size(), 51u * 41u);
    for (int x = 0; x < 17; ++x)
        for (int y = 0; y < 13; ++y)
            ASSERT_EQ(map.imap[x][y], 484.0) << "cell (" << x << ", " << y << ")";
}

} // namespace
