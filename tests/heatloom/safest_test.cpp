// The safest cell near a unit against a brute-force look at every cell of
// the field, ties included.

#include "editor/safest_keys.hpp"
#include "events.hpp"
#include "field/safest.hpp"
#include "walking_steps.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <tuple>

namespace {

using namespace heatloom;

// Every cell of the field, the best kept by (value for the side, fewer
// steps, smaller column, smaller row).
std::optional<SafestCell> brute_force(const InfluenceMap& map, int x, int y, int radius, Side side)
{
    const auto steps = heatloom_test::walking_steps(map, x, y);
    std::optional<SafestCell> best;
    auto key = [side](const SafestCell& c) {
        return std::make_tuple(side == Side::Enemies ? c.value : -c.value, c.steps, c.x, c.y);
    };
    for (int i = 0; i < map.width; ++i)
        for (int j = 0; j < map.height; ++j) {
            if (map.walls.count({i, j}) != 0 || steps[i][j] > radius)
                continue;
            const SafestCell cell{i, j, map.imap[i][j], steps[i][j]};
            if (!best || key(cell) < key(*best))
                best = cell;
        }
    return best;
}

TEST(Safest, TheBestCellWithinTheWalkIsTheOneABruteForceLookFinds)
{
    Presets presets;
    ObjectType* kinds[] = {&presets.ot_ally, &presets.ot_enemy, &presets.ot_building};
    std::mt19937 random(39);
    FieldWalk walk;
    int answered = 0;
    for (int field = 0; field < 40; ++field) {
        InfluenceMap map;
        map.width = 6 + static_cast<int>(random() % 12);
        map.height = 5 + static_cast<int>(random() % 10);
        const int cells = map.width * map.height;
        for (int w = static_cast<int>(random() % (cells / 3)); w > 0; --w)
            map.walls.insert(
                {static_cast<int>(random() % map.width), static_cast<int>(random() % map.height)});
        for (int o = static_cast<int>(random() % 6); o > 0; --o) {
            const int x = static_cast<int>(random() % map.width);
            const int y = static_cast<int>(random() % map.height);
            if (map.walls.count({x, y}) == 0)
                map.objects[{x, y}] = Object(x, y, kinds[random() % 3]);
        }
        map.Update();
        for (int query = 0; query < 10; ++query) {
            const int x = static_cast<int>(random() % map.width);
            const int y = static_cast<int>(random() % map.height);
            const int radius = static_cast<int>(random() % 9);
            for (Side side : {Side::Allies, Side::Enemies}) {
                SCOPED_TRACE(testing::Message() << "field " << field << " from (" << x << ", " << y
                                                << ") within " << radius);
                const auto got = safest_cell(map, x, y, radius, side, walk);
                if (map.walls.count({x, y}) != 0) {
                    EXPECT_FALSE(got);
                    continue;
                }
                const auto want = brute_force(map, x, y, radius, side);
                ASSERT_TRUE(got && want);
                EXPECT_EQ(std::tie(got->x, got->y, got->value, got->steps),
                          std::tie(want->x, want->y, want->value, want->steps));
                ++answered;
            }
        }
    }
    EXPECT_GT(answered, 500);
}

TEST(Safest, TiesGoToFewerStepsThenTheSmallerColumnThenTheSmallerRow)
{
    Presets presets;
    InfluenceMap map;
    map.width = 9;
    map.height = 9;
    FieldWalk walk;
    map.Update();
    // All zeros: the start itself, no step away.
    EXPECT_EQ(safest_text(*safest_cell(map, 4, 4, 3, Side::Allies, walk)),
              "safest (4, 4): value 0, 0 steps away");
    // Two allies as far from the start on either side: the left one.
    map.AddObject(2, 4, &presets.ot_ally);
    map.AddObject(6, 4, &presets.ot_ally);
    EXPECT_EQ(safest_text(*safest_cell(map, 4, 4, 3, Side::Allies, walk)),
              "safest (2, 4): value 64, 2 steps away");
    // Two above and below, one column: the upper one.
    map.ClearCell(2, 4);
    map.ClearCell(6, 4);
    map.AddObject(4, 3, &presets.ot_ally);
    map.AddObject(4, 5, &presets.ot_ally);
    EXPECT_EQ(safest_text(*safest_cell(map, 4, 4, 3, Side::Allies, walk)),
              "safest (4, 3): value 80, 1 step away");
    // A wall or a cell beyond the field asks nothing.
    map.AddWall(0, 0);
    EXPECT_FALSE(safest_cell(map, 0, 0, 3, Side::Allies, walk));
    EXPECT_EQ(no_safest_text(map, 0, 0), "cell (0, 0) is a wall");
    EXPECT_FALSE(safest_cell(map, 9, 0, 3, Side::Allies, walk));
    EXPECT_EQ(no_safest_text(map, 9, 0), "cell (9, 0) is outside the 9 x 9 field");
}

// Q asks from the pointer's cell and Q again puts the question away; the
// walk stays within 1 and 64 steps however long < or > is held.
TEST(Safest, QAsksFromThePointersCellAndTheWalkStaysWithinOneAndSixtyFour)
{
    SafestKeys keys;
    keys.start_batch();
    keys.feed(test_events::press(sf::Keyboard::Q), std::nullopt);
    EXPECT_EQ(keys.ask(), SafestAsk{});
    keys.feed(test_events::release(sf::Keyboard::Q), std::nullopt);
    keys.start_batch();
    keys.feed(test_events::press(sf::Keyboard::Q), sf::Vector2i(3, 4));
    EXPECT_EQ(keys.ask(), (SafestAsk{sf::Vector2i(3, 4), 5}));
    for (int held = 0; held < 70; ++held)
        keys.shorter();
    EXPECT_EQ(keys.ask(), (SafestAsk{sf::Vector2i(3, 4), 1}));
    for (int held = 0; held < 70; ++held)
        keys.longer();
    EXPECT_EQ(keys.ask().radius, 64);
    keys.feed(test_events::release(sf::Keyboard::Q), std::nullopt);
    keys.start_batch();
    keys.feed(test_events::press(sf::Keyboard::Q), sf::Vector2i(9, 9));
    EXPECT_FALSE(keys.ask().origin);

    // The answer the editor shows, and why there is none from a wall.
    InfluenceMap map;
    map.width = 5;
    map.height = 5;
    map.AddWall(1, 1);
    FieldWalk walk;
    EXPECT_EQ(safest_mark(map, SafestAsk{sf::Vector2i(0, 0), 2}, walk)->text,
              "safest (0, 0): value 0, 0 steps away (within 2)");
    EXPECT_EQ(safest_mark(map, SafestAsk{sf::Vector2i(1, 1), 2}, walk)->text,
              "safest: cell (1, 1) is a wall");
    EXPECT_FALSE(safest_mark(map, SafestAsk{std::nullopt, 2}, walk));
}

} // namespace
