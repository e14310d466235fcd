// Spreading influence: a step worked by hand, momentum 0, the grids where
// they converge against the shortest walks to the sources, fading where a
// unit left, and the views the spread shows.

#include "editor/field_keys.hpp"
#include "editor/spread_keys.hpp"
#include "events.hpp"
#include "field/spread.hpp"
#include "field/views.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <queue>
#include <random>
#include <vector>

namespace {

using namespace heatloom;

const double ACROSS = std::exp(-0.4);
const double DIAGONAL = std::exp(-0.4 * std::sqrt(2.0));
// What a cell keeps of itself and takes from its best neighbour, by default.
const double MOMENTUM = 0.8;
const double REST = 1.0 - MOMENTUM;

class HeatloomSpread : public ::testing::Test {
protected:
    void SetUp() override
    {
        map_.width = 3;
        map_.height = 3;
    }

    Presets presets_;
    InfluenceMap map_;
    Spread spread_;
    SpreadSettings settings_; // momentum 0.8, decay 0.4
};

// An ally in the corner of a 3 x 3 field, walled in on two sides: its
// influence still reaches the diagonal cell between the two walls.
TEST_F(HeatloomSpread, AStepWorkedByHand)
{
    map_.AddWall(1, 0);
    map_.AddWall(0, 1);
    map_.AddObject(0, 0, &presets_.ot_ally);
    // From nothing: only the source, at its strength.
    spread_.step(map_, settings_);
    EXPECT_EQ(spread_.allies(0, 0), 64.0);
    EXPECT_EQ(spread_.allies(1, 1), 0.0);
    // The diagonal cell takes a fifth of 64 decayed by sqrt 2; the source
    // keeps its strength, however little it kept of itself.
    spread_.step(map_, settings_);
    const double second = REST * (64 * DIAGONAL);
    EXPECT_DOUBLE_EQ(spread_.allies(1, 1), second);
    EXPECT_EQ(spread_.allies(0, 0), 64.0);
    EXPECT_EQ(spread_.allies(2, 0), 0.0);
    // Then the cells around it, each from its best neighbour.
    spread_.step(map_, settings_);
    EXPECT_DOUBLE_EQ(spread_.allies(1, 1), MOMENTUM * second + REST * (64 * DIAGONAL));
    EXPECT_DOUBLE_EQ(spread_.allies(2, 1), REST * (second * ACROSS));
    EXPECT_DOUBLE_EQ(spread_.allies(1, 2), REST * (second * ACROSS));
    EXPECT_DOUBLE_EQ(spread_.allies(2, 2), REST * (second * DIAGONAL));
    EXPECT_DOUBLE_EQ(spread_.allies(2, 0), REST * (second * DIAGONAL));
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(spread_.enemies(x, y), 0.0);
    EXPECT_EQ(spread_.allies(1, 0), 0.0);
    EXPECT_EQ(spread_.allies(0, 1), 0.0);
    EXPECT_EQ(spread_.steps(), 3U);
}

TEST_F(HeatloomSpread, MomentumZeroTakesTheBestNeighbourWhole)
{
    settings_.momentum = 0.0;
    map_.AddObject(1, 1, &presets_.ot_enemy);
    map_.AddObject(0, 0, &presets_.ot_building); // neutral: spreads nothing
    spread_.step(map_, settings_);
    EXPECT_EQ(spread_.enemies(1, 1), 64.0);
    EXPECT_EQ(spread_.enemies(0, 1), 0.0);
    spread_.step(map_, settings_);
    EXPECT_EQ(spread_.enemies(0, 1), 64 * ACROSS);
    EXPECT_EQ(spread_.enemies(0, 0), 64 * DIAGONAL);
    EXPECT_EQ(spread_.allies(0, 0), 0.0);
    // The net field and the views it shows: the enemies' side negative.
    show_spread(map_, spread_);
    EXPECT_EQ(map_.imap[0][1], -64 * ACROSS);
    EXPECT_EQ(view_value(map_, MapView::Enemies, 0, 1), -64 * ACROSS);
    EXPECT_EQ(view_value(map_, MapView::Tension, 0, 1), 64 * ACROSS);
    EXPECT_EQ(view_value(map_, MapView::Vulnerability, 0, 1), 0.0);
    EXPECT_EQ(view_value(map_, MapView::Buildings, 0, 0), 0.0);
}

// The lengths of the shortest 8-connected walks from the sources through
// free cells (1 across, sqrt 2 diagonal), and each cell's largest
// strength x exp(-decay x length): what the grids settle on.
std::vector<double> converged(const InfluenceMap& map, Side side, double decay)
{
    const int columns = map.width, rows = map.height;
    std::vector<double> best(std::size_t(columns) * rows, 0.0);
    for (const auto& [cell, object] : map.objects) {
        if (object.object_type->side != side)
            continue;
        std::vector<double> length(best.size(), INFINITY);
        using Entry = std::pair<double, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
        length[std::size_t(object.x) * rows + object.y] = 0.0;
        queue.push({0.0, object.x * rows + object.y});
        while (!queue.empty()) {
            const auto [far, at] = queue.top();
            queue.pop();
            if (far > length[at])
                continue;
            const int x = at / rows, y = at % rows;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const int nx = x + dx, ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= columns || ny >= rows ||
                        map.walls.count({nx, ny}) != 0)
                        continue;
                    const double next = far + (dx != 0 && dy != 0 ? std::sqrt(2.0) : 1.0);
                    if (next < length[std::size_t(nx) * rows + ny]) {
                        length[std::size_t(nx) * rows + ny] = next;
                        queue.push({next, nx * rows + ny});
                    }
                }
        }
        const double strength = std::fabs(object.object_type->influence_value[0]);
        for (std::size_t k = 0; k < best.size(); ++k)
            best[k] = std::max(best[k], strength * std::exp(-decay * length[k]));
    }
    return best;
}

TEST_F(HeatloomSpread, WhereItConvergesEachCellHoldsItsBestSourceDecayedByTheShortestWalk)
{
    std::mt19937 random(2027);
    for (int field = 0; field < 6; ++field) {
        InfluenceMap walled;
        walled.width = 12 + static_cast<int>(random() % 10);
        walled.height = 8 + static_cast<int>(random() % 8);
        for (int w = walled.width * walled.height / 5; w > 0; --w)
            walled.walls.insert({static_cast<int>(random() % walled.width),
                                 static_cast<int>(random() % walled.height)});
        for (int o = 0; o < 5; ++o) {
            const int x = static_cast<int>(random() % walled.width);
            const int y = static_cast<int>(random() % walled.height);
            ObjectType* kind = o % 2 == 0 ? &presets_.ot_ally : &presets_.ot_enemy;
            if (walled.walls.count({x, y}) == 0)
                walled.objects[{x, y}] = Object(x, y, kind);
        }
        walled.Update();
        const SpreadSettings quick{field % 2 == 0 ? 0.8 : 0.3, 0.2 + 0.1 * field};
        Spread grids;
        int steps = 0;
        while (grids.step(walled, quick) > 1e-13 && steps < 100000)
            ++steps;
        ASSERT_LT(steps, 100000) << "field " << field << " never settled";
        const auto allies = converged(walled, Side::Allies, quick.decay);
        const auto enemies = converged(walled, Side::Enemies, quick.decay);
        for (int x = 0; x < walled.width; ++x)
            for (int y = 0; y < walled.height; ++y) {
                const std::size_t k = std::size_t(x) * walled.height + y;
                EXPECT_NEAR(grids.allies(x, y), allies[k], 1e-9 * (1 + allies[k]))
                    << "field " << field << " cell " << x << ", " << y;
                EXPECT_NEAR(grids.enemies(x, y), enemies[k], 1e-9 * (1 + enemies[k]))
                    << "field " << field << " cell " << x << ", " << y;
            }
    }
}

// A unit that leaves takes its source away: the grids go on from where
// they were, and its influence fades until nothing moves any more.
TEST_F(HeatloomSpread, InfluenceFadesWhereAUnitLeftUntilItSettles)
{
    map_.width = 9;
    map_.AddObject(1, 1, &presets_.ot_ally);
    spread_.run(map_, settings_, 200);
    const double held = spread_.allies(1, 1);
    EXPECT_EQ(held, 64.0);
    map_.RemoveObject(1, 1);
    map_.AddObject(7, 1, &presets_.ot_ally);
    spread_.step(map_, settings_);
    EXPECT_LT(spread_.allies(1, 1), held);
    EXPECT_GT(spread_.allies(1, 1), 0.8 * held);
    double change = 1.0;
    int steps = 0;
    for (; change > SETTLED_CHANGE && steps < 10000; ++steps)
        change = spread_.step(map_, settings_);
    EXPECT_LT(steps, 10000);
    EXPECT_EQ(spread_.allies(7, 1), 64.0);
    // Settled on the unit's new cell: its old one holds what reaches it.
    EXPECT_NEAR(spread_.allies(1, 1), 64 * std::exp(-0.4 * 6), 1e-6);
}

// The window's keys keep the decay and the rate in their ranges, its clock
// owes the steps of the time that passed, and its corner says how it
// spreads.
TEST(HeatloomSpreadKeys, DecayAndRateStayInRangeAndTheClockOwesWholeSteps)
{
    SpreadKeys keys;
    EXPECT_EQ(corner_label(MapView::Net, keys.look()), "");
    for (int press = 0; press < 20; ++press)
        keys.faster();
    EXPECT_EQ(keys.look().rate, 1000.0);
    EXPECT_FALSE(keys.faster());
    for (int press = 0; press < 20; ++press)
        keys.slower();
    EXPECT_EQ(keys.look().rate, 1.0);
    for (int press = 0; press < 20; ++press)
        keys.fade_faster();
    EXPECT_EQ(keys.look().settings.decay, 10.0);
    for (int press = 0; press < 20; ++press)
        keys.fade_slower();
    EXPECT_EQ(keys.look().settings.decay, 10.0 / 8192);
    EXPECT_FALSE(keys.fade_slower());

    SpreadKeys spreading;
    spreading.feed(test_events::press(sf::Keyboard::T));
    EXPECT_TRUE(spreading.look().on);
    EXPECT_EQ(corner_label(MapView::Tension, spreading.look()),
              "view: tension; spreading: momentum 0.8, decay 0.4, 10 steps a second");

    SpreadClock clock;
    EXPECT_EQ(clock.steps_due(0.05, 10.0), 0);
    EXPECT_EQ(clock.steps_due(0.05, 10.0), 1);
    // A stall of a second costs a tenth of a second's steps at most.
    EXPECT_EQ(clock.steps_due(1.0, 1000.0), 100);
    EXPECT_EQ(clock.steps_due(0.016, 1000.0), 16);
}

// The key panel names the session's kinds, the one a left press places,
// and how influence spreads.
TEST(HeatloomSpreadKeys, TheKeyPanelNamesTheKindsAndTellsHowInfluenceSpreads)
{
    Presets presets;
    FieldKeyState state{&presets, &presets.ot_enemy};
    std::vector<std::string> lines = field_key_lines(state);
    ASSERT_GE(lines.size(), 3U);
    EXPECT_EQ(lines[0], "Editor keys (F1 hides this)");
    EXPECT_EQ(lines[1], "1 / 2 / 3: left presses place ally / enemy / building (now enemy)");
    auto has = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("T: spreading on / off (now off; momentum 0.8)"));
    EXPECT_TRUE(has("[ / ]: halve / double the decay (now 0.4)"));
    EXPECT_TRUE(has("< / >: shorten / lengthen Q's walk (now 5 steps)"));

    Kinds own;
    for (const char* name : {"a", "b", "c", "d", "e"})
        own.add().name = name;
    state = {&own, nullptr, true, 0.5, 0.1, 80.0, 9};
    lines = field_key_lines(state);
    EXPECT_EQ(lines[1], "1 / 2 / 3 / 5 / 6: left presses place a / b / c / d / e (now walls)");
    EXPECT_TRUE(has("T: spreading on / off (now on; momentum 0.5)"));
    EXPECT_TRUE(has("+ / -: double / halve the steps a second (now 80)"));
    EXPECT_TRUE(has("< / >: shorten / lengthen Q's walk (now 9 steps)"));
}

} // namespace
