/*
 * Checks how influence values turn into a shade and a brightness level. The field's extremes are
 * found first, then each value is truncated to a whole number and scaled by logarithm against the
 * extreme of its own sign, giving 0 to 255. The fixture's tests place objects and read the
 * resulting field, while the rule tests hand values in directly to reach fractions, overflow and
 * NaN.
 */
#include "field/levels.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace heatloom;

namespace {

class HeatloomLevels : public ::testing::Test {
protected:
    void SetUp() override { size_to_window(map_, 400, 300); }

    // Searches the extremes afresh on every call, so a level reflects the map as it is now,
    // including objects added since the last call. The field is indexed by column, then row.
    CellPaint paint(int x, int y) const { return paint_cell(map_.imap[x][y], find_extremes(map_)); }

    Presets presets_;
    InfluenceMap map_;
};

TEST_F(HeatloomLevels, LoneAllyFadesWithTheLogarithmOfItsValue)
{
    map_.AddObject(8, 6, &presets_.ot_ally);
    struct Case {
        int x, y;
        double value;
        int level;
    };
    // An ally's 64 halves with each step along a row or column: (10, 9) is five steps away and
    // holds 2. The level is 255 * log(value) / log(64), cut to a whole number: 32 gives 255 * 5 /
    // 6 = 212.5, so 212.
    const Case cases[] = {
        {8, 6, 64, 255}, {9, 6, 32, 212}, {11, 6, 8, 127}, {10, 9, 2, 42}, {11, 9, 1, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(map_.imap[c.x][c.y], c.value);
        const CellPaint p = paint(c.x, c.y);
        EXPECT_EQ(p.shade, Shade::Positive) << c.value;
        EXPECT_EQ(p.level, c.level) << c.value;
    }
    // Four columns away is past the ally's reach of three, so the cell holds 0 and gets no shade,
    // unlike the 1 at (11, 9), which is shaded at level 0.
    EXPECT_EQ(paint(12, 6).shade, Shade::None);

    // Takes the ally's place in the same cell, and its values are the ally's negated, so the
    // levels must match case by case.
    map_.AddObject(8, 6, &presets_.ot_enemy);
    for (const Case& c : cases) {
        const CellPaint p = paint(c.x, c.y);
        EXPECT_EQ(p.shade, Shade::Negative) << -c.value;
        EXPECT_EQ(p.level, c.level) << -c.value;
    }
}

TEST_F(HeatloomLevels, BuildingScalesEachSignToItsOwnExtreme)
{
    map_.AddObject(8, 6, &presets_.ot_building);
    const InfluenceExtremes extremes = find_extremes(map_);
    EXPECT_EQ(extremes.max_influence, 8.0);
    EXPECT_EQ(extremes.min_influence, -256.0);

    EXPECT_EQ(paint(8, 6).shade, Shade::Negative);
    EXPECT_EQ(paint(8, 6).level, 255);
    // A value of -128 against -256: 255 * 7 / 8 = 223.1, so 223.
    EXPECT_EQ(paint(9, 7).level, 223);
    EXPECT_EQ(paint(7, 5).level, 223);
    EXPECT_EQ(paint(12, 8).shade, Shade::Positive); // 8, the largest positive
    EXPECT_EQ(paint(12, 8).level, 255);
    EXPECT_EQ(paint(11, 9).level, 170); // 4
    EXPECT_EQ(paint(10, 8).level, 85);  // 2
}

TEST_F(HeatloomLevels, EmptyFieldPaintsNothing)
{
    const InfluenceExtremes extremes = find_extremes(map_);
    // With nothing on the map the extremes rest at 1 and -1, not 0, which would have no logarithm.
    EXPECT_EQ(extremes.max_influence, 1.0);
    EXPECT_EQ(extremes.min_influence, -1.0);
    for (int x = 0; x < map_.width; ++x)
        for (int y = 0; y < map_.height; ++y)
            EXPECT_EQ(paint(x, y).shade, Shade::None) << x << ", " << y;
}

TEST_F(HeatloomLevels, BrightnessIsRelativeToTheWholeField)
{
    map_.AddObject(4, 6, &presets_.ot_ally);
    EXPECT_EQ(paint(1, 6).level, 127); // 8 of 64
    map_.AddObject(5, 6, &presets_.ot_ally);
    ASSERT_EQ(map_.imap[1][6], 8.0);   // out of the second ally's reach
    // The two allies are neighbours, so the peak rises to 64 + 32 = 96 and 255 * log(8) / log(96)
    // is 116.2.
    EXPECT_EQ(paint(1, 6).level, 116); // 8 of 96
}

TEST(HeatloomLevelsRules, TruncationComesFirstAndAnExtremeOfOneGivesLevelZero)
{
    struct Case {
        double value, max_influence, min_influence;
        Shade shade;
        int level;
    };
    // With an extreme of 1 the ratio would be log(1) / log(1), or 0 / 0, so level 0 has to come
    // from a rule of its own. -255.9 counts as -255, which falls just short of full brightness at
    // 254.
    const Case cases[] = {
        {0.9, 1, -1, Shade::None, 0},       {-0.9, 1, -1, Shade::None, 0},
        {1.0, 1, -1, Shade::Positive, 0},   {-1.5, 1, -1, Shade::Negative, 0},
        {1.9, 64, -1, Shade::Positive, 0},  {64.7, 64, -1, Shade::Positive, 255},
        {-2, 1, -256, Shade::Negative, 31}, {-255.9, 1, -256, Shade::Negative, 254},
    };
    for (const Case& c : cases) {
        const CellPaint p = paint_cell(c.value, {c.max_influence, c.min_influence});
        EXPECT_EQ(p.shade, c.shade) << c.value;
        EXPECT_EQ(p.level, c.level) << c.value;
    }
}

TEST(HeatloomLevelsRules, ExtremesComeFromTruncatedValues)
{
    InfluenceMap map;
    map.width = 2;
    map.height = 2;
    // Without truncation the extremes would be 1.99 and -1.7.
    map.imap = {{0.9, -1.7}, {1.99, 0.0}};
    const InfluenceExtremes extremes = find_extremes(map);
    EXPECT_EQ(extremes.max_influence, 1.0);
    EXPECT_EQ(extremes.min_influence, -1.0);
    // Only the cells the field's size covers count.
    map.imap[1].push_back(500.0);
    EXPECT_EQ(find_extremes(map).max_influence, 1.0);
}

TEST(HeatloomLevelsRules, OutOfRangeValuesSaturate)
{
    EXPECT_EQ(truncate_influence(1e12), std::numeric_limits<int>::max());
    // The lower limit is one above the smallest int, so its magnitude still fits an int. NaN
    // counts as 0.
    EXPECT_EQ(truncate_influence(-1e12), -std::numeric_limits<int>::max());
    EXPECT_EQ(truncate_influence(std::nan("")), 0);
    EXPECT_EQ(truncate_influence(-7.99), -7);

    InfluenceMap map;
    map.width = 1;
    map.height = 2;
    map.imap = {{-1e12, 1e300}};
    const InfluenceExtremes extremes = find_extremes(map);
    EXPECT_EQ(extremes.min_influence, -std::numeric_limits<int>::max());
    EXPECT_EQ(extremes.max_influence, std::numeric_limits<int>::max());
    for (double value : {-1e12, 1e300}) {
        const CellPaint p = paint_cell(value, extremes);
        EXPECT_EQ(p.shade, value < 0 ? Shade::Negative : Shade::Positive) << value;
        EXPECT_EQ(p.level, 255) << value;
    }
}

TEST(HeatloomLevelsRules, PaintColourIsBlueOrRedScaledToTheLevel)
{
    EXPECT_EQ(paint_color({Shade::Positive, 212}), sf::Color(0, 0, 212, 255));
    EXPECT_EQ(paint_color({Shade::Negative, 223}), sf::Color(223, 0, 0, 255));
    // Level 0 is still opaque black; alpha does not follow the level.
    EXPECT_EQ(paint_color({Shade::Positive, 0}), sf::Color(0, 0, 0, 255));
}

} // namespace
