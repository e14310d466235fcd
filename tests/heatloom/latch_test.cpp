/*
 * Drives the editor's mouse handling with made-up window events and checks the console text and
 * the map it leaves. Events are only fed to the latch; the map and console change when a pass
 * samples it, so a test must call pass() before checking anything. Window pixels become cells of
 * 25 pixels, and a left press adds an object of the selected kind while a right press removes one.
 * Two smaller groups check the key table's choice of kind and the rule for pausing after a frame.
 */
#include "editor/editor_input.hpp"
#include "editor/field_keys.hpp"
#include "events.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

using namespace heatloom;

namespace {

// One editor window's latches, the map and the console, driven by synthetic
// window events and sampled once per pass as the editor loop does.
class HeatloomLatch : public ::testing::Test {
protected:
    void SetUp() override { size_to_window(map_, 400, 300); }

    void feed_button(sf::Event::EventType type, sf::Mouse::Button button, int x, int y)
    {
        presses_.feed(test_events::button(type, button, x, y));
    }
    void press(sf::Mouse::Button button, int x, int y)
    {
        feed_button(sf::Event::MouseButtonPressed, button, x, y);
    }
    void release(sf::Mouse::Button button, int x, int y)
    {
        feed_button(sf::Event::MouseButtonReleased, button, x, y);
    }
    void move(int x, int y) { presses_.feed(test_events::moved(x, y)); }
    void lose_focus() { presses_.feed(test_events::lost_focus()); }
    void pass() { sample_mouse(presses_, map_, cur_obj_type_, console_); }

    // Must stay ahead of map_ and cur_obj_type_: the selected kind is a pointer into presets_, and
    // the map's objects point there too, so presets_ has to be built first and destroyed last.
    Presets presets_;
    InfluenceMap map_;
    MousePresses presses_;
    ObjectType* cur_obj_type_ = &presets_.ot_ally;
    // Never cleared between passes, so each expectation covers all that the test has echoed so
    // far.
    std::ostringstream console_;
};

TEST_F(HeatloomLatch, LeftPressEchoesThenPlacesTheSelectedKind)
{
    press(sf::Mouse::Left, 137, 62);
    pass();
    EXPECT_EQ(console_.str(), "left down at (137, 62)\nblock coords -> (5, 2)\n");
    ASSERT_EQ(map_.objects.size(), 1u);
    EXPECT_EQ(map_.objects.at({5, 2}).object_type, &presets_.ot_ally);
    EXPECT_EQ(map_.imap[5][2], 64.0);
}

TEST_F(HeatloomLatch, DragPlacesOneObjectWhereThePressWas)
{
    press(sf::Mouse::Left, 30, 30);
    pass();
    // The moves cross columns 2, 4, 5, 7, 8, 10 and 12 of row 3 with a sample after each, so a
    // button that is merely held must neither echo nor place anything.
    for (int x = 60; x <= 300; x += 40) {
        move(x, 80);
        pass();
    }
    release(sf::Mouse::Left, 300, 80);
    pass();
    EXPECT_EQ(console_.str(), "left down at (30, 30)\nblock coords -> (1, 1)\n");
    ASSERT_EQ(map_.objects.size(), 1u);
    EXPECT_EQ(map_.objects.count({1, 1}), 1u);

    press(sf::Mouse::Left, 300, 80); // sampled up in between: a new edge
    pass();
    EXPECT_EQ(map_.objects.size(), 2u);
    EXPECT_EQ(map_.objects.count({12, 3}), 1u);
}

// A tap (press and release within a few milliseconds) falls between two
// samples; it counts all the same, once, where it went down.
TEST_F(HeatloomLatch, QuickTapsBetweenTwoSamplesCountEachAtItsPixel)
{
    // The press is in cell (5, 2) but the release is in (12, 8); the object belongs to the press.
    press(sf::Mouse::Left, 137, 62);
    move(300, 200);
    release(sf::Mouse::Left, 300, 200);
    press(sf::Mouse::Left, 30, 30);
    release(sf::Mouse::Left, 30, 30);
    // Removes what the second left tap put in (1, 1), which is why one object is left after three
    // taps.
    press(sf::Mouse::Right, 30, 30);
    release(sf::Mouse::Right, 30, 30);
    pass();
    EXPECT_EQ(console_.str(),
              "left down at (137, 62)\nblock coords -> (5, 2)\n"
              "left down at (30, 30)\nblock coords -> (1, 1)\n"
              "right down at (30, 30)\nblock coords -> (1, 1)\n");
    ASSERT_EQ(map_.objects.size(), 1u);
    EXPECT_EQ(map_.objects.count({5, 2}), 1u);

    pass();                           // nothing new: no edge
    release(sf::Mouse::Left, 30, 30); // a stray release
    pass();
    EXPECT_EQ(map_.objects.size(), 1u);
    const std::string echoed = console_.str();
    // Two lines for each of the three taps; a seventh would mean that the idle pass or the stray
    // release had counted as a press.
    EXPECT_EQ(std::count(echoed.begin(), echoed.end(), '\n'), 6);
}

// The left button is served first in a pass, whichever went down first.
TEST_F(HeatloomLatch, BothEdgesInOnePassAddThenRemove)
{
    // A bystander too far from (5, 2) to influence it, so the cell must return to exactly 0 and
    // this object must survive.
    map_.AddObject(9, 9, &presets_.ot_enemy);
    press(sf::Mouse::Right, 137, 62);
    press(sf::Mouse::Left, 137, 62);
    pass();
    EXPECT_EQ(console_.str(),
              "left down at (137, 62)\nblock coords -> (5, 2)\n"
              "right down at (137, 62)\nblock coords -> (5, 2)\n");
    ASSERT_EQ(map_.objects.size(), 1u);
    EXPECT_EQ(map_.objects.count({9, 9}), 1u);
    EXPECT_EQ(map_.imap[5][2], 0.0);
}

TEST_F(HeatloomLatch, RightPressOnAnEmptyCellStillEchoes)
{
    map_.AddObject(0, 0, &presets_.ot_ally);
    // The window's last pixel: 399 / 25 = 15 and 299 / 25 = 11.
    press(sf::Mouse::Right, 399, 299);
    pass();
    EXPECT_EQ(console_.str(), "right down at (399, 299)\nblock coords -> (15, 11)\n");
    EXPECT_EQ(map_.objects.size(), 1u);
    EXPECT_EQ(map_.imap[0][0], 64.0);
}

TEST_F(HeatloomLatch, LeftPressReplacesWithTheKindSelectedNow)
{
    press(sf::Mouse::Left, 137, 62);
    pass();
    release(sf::Mouse::Left, 137, 62);
    pass();
    cur_obj_type_ = &presets_.ot_building;
    press(sf::Mouse::Left, 140, 70);
    pass();
    ASSERT_EQ(map_.objects.size(), 1u);
    EXPECT_EQ(map_.objects.at({5, 2}).object_type, &presets_.ot_building);
    // The building's value alone. Had the ally's share stayed behind, the cell would hold 64 - 256
    // = -192.
    EXPECT_EQ(map_.imap[5][2], -256.0);
}

TEST_F(HeatloomLatch, PositionsLeftOfOrAboveTheWindowTruncateTowardZero)
{
    press(sf::Mouse::Left, 10, 10);
    pass();
    move(-24, -25); // dragging out of the window, the button still held
    release(sf::Mouse::Left, -24, -25);
    pass();
    // Integer division gives -24 / 25 = 0 but -25 / 25 = -1, so column 0 takes in pixels just left
    // of the window while the row is already outside the map.
    press(sf::Mouse::Left, -24, -25);
    pass();
    EXPECT_EQ(console_.str(),
              "left down at (10, 10)\nblock coords -> (0, 0)\n"
              "left down at (-24, -25)\nblock coords -> (0, -1)\n");
    EXPECT_EQ(map_.objects.count({0, -1}), 1u);
    // The ally in the cell gives 64, and the one placed a step above it, off the map, still adds
    // 32.
    EXPECT_EQ(map_.imap[0][0], 64.0 + 32.0);
}

TEST_F(HeatloomLatch, ButtonHeldWhileFocusIsLostCountsAsReleased)
{
    press(sf::Mouse::Left, 30, 30);
    pass();
    lose_focus(); // the release happens in another window
    pass();
    press(sf::Mouse::Left, 80, 30);
    pass();
    EXPECT_EQ(map_.objects.size(), 2u);
}

// The preset a key chooses through the editor's key table.
ObjectType* preset_for_key(sf::Keyboard::Key key, Presets& presets)
{
    // A key without an action gives null; otherwise the result is whatever kind_for finds for the
    // action.
    const auto action = grid::key_action(field_key_table(), key);
    return action ? kind_for(*action, presets) : nullptr;
}

TEST(HeatloomLatchKeys, DigitKeysChooseTheKind)
{
    Presets presets;
    EXPECT_EQ(preset_for_key(sf::Keyboard::Num1, presets), &presets.ot_ally);
    EXPECT_EQ(preset_for_key(sf::Keyboard::Numpad1, presets), &presets.ot_ally);
    EXPECT_EQ(preset_for_key(sf::Keyboard::Num2, presets), &presets.ot_enemy);
    EXPECT_EQ(preset_for_key(sf::Keyboard::Numpad2, presets), &presets.ot_enemy);
    EXPECT_EQ(preset_for_key(sf::Keyboard::Num3, presets), &presets.ot_building);
    EXPECT_EQ(preset_for_key(sf::Keyboard::Numpad3, presets), &presets.ot_building);
    for (sf::Keyboard::Key other : {sf::Keyboard::Num0, sf::Keyboard::Num4, sf::Keyboard::Numpad4,
                                    sf::Keyboard::Escape, sf::Keyboard::A, sf::Keyboard::Unknown})
        EXPECT_EQ(preset_for_key(other, presets), nullptr) << other;
}

TEST(HeatloomLatchPacing, ShortFramesAreFollowedByAWholePause)
{
    EXPECT_TRUE(pause_after_frame(0.f));
    EXPECT_TRUE(pause_after_frame(0.010f));
    // The limit is exclusive: just under 0.025 s still pauses, 0.025 s itself does not.
    EXPECT_TRUE(pause_after_frame(0.0249f));
    EXPECT_FALSE(pause_after_frame(0.025f));
    EXPECT_FALSE(pause_after_frame(0.1f));
    EXPECT_FLOAT_EQ(PAUSE_SECONDS, 0.025f);
}

} // namespace
