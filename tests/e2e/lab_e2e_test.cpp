// End-to-end tests of heatloom as an influence lab: kinds of the user's
// own file chosen by their keys, and the question of the safest cell near
// the pointer, through the real program in its window.

#include "app_fixture.hpp"

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace e2e;

constexpr int CELL = 25;
const Rgb CYAN{0, 255, 255};
const Rgb ORANGE{255, 128, 0};

// The presets and a fourth kind of the user's, which the key 5 chooses.
const char KINDS[] =
    "heatloom kinds 1\n"
    "ally allies 0,255,0 7 sum 64 32 16 8 4 2 1\n"
    "enemy enemies 255,255,0 7 sum -64 -32 -16 -8 -4 -2 -1\n"
    "building neutral 255,255,255 11 diagonal -256 -128 2 2 4 4 8 4 4 2 2\n"
    "scout allies 255,128,0 3 sum 20 10 5\n";

class LabE2E : public AppFixture {
protected:
    LabE2E() : AppFixture(HEATLOOM_BIN, "Heatloom!", CELL)
    {
        const std::string kinds = ::testing::TempDir() + "lab-e2e.kinds";
        std::ofstream(kinds) << KINDS;
        args_ = {"--kinds", kinds};
    }

    // A left press at window pixel (x, y), held until its echo has come.
    void left_press(int x, int y)
    {
        x_->move_pointer(main_window_, x, y);
        xdriver::sleep_for(Millis(30));
        x_->press_button(LEFT_BUTTON);
        const auto first = app_->read_line();
        x_->release_button(LEFT_BUTTON);
        ASSERT_TRUE(first.has_value()) << "no echo of the press";
        expect_lines({"block coords -> (" + std::to_string(x / CELL) + ", " +
                      std::to_string(y / CELL) + ")"});
    }
};

// An ally in cell (4, 6) and a scout in cell (10, 2). From cell (8, 6) the
// best cell within 5 steps is the ally's own (64, 4 steps away); within 3,
// the cell beside it (32 in (5, 6), 3 steps away).
TEST_F(LabE2E, KeyFiveChoosesTheFilesFourthKindAndQMarksTheSafestCell)
{
    left_press(112, 162);
    x_->tap_key(XK_5);
    left_press(262, 62);
    expect_pixels(main_window_,
                  {{262, 62, ORANGE, "the scout's disc"}, {112, 162, GREEN, "the ally's disc"}});

    x_->move_pointer(main_window_, 212, 162);
    x_->tap_key(XK_q);
    expect_pixels(main_window_, {{101, 160, CYAN, "frame of cell (4, 6), left"},
                                 {112, 173, CYAN, "frame of cell (4, 6), bottom"},
                                 {150, 162, CYAN, "the line from cell (8, 6)"},
                                 {150, 156, {0, 0, 175}, "beside the line: 16 of 64"}});
    x_->tap_key(XK_comma);
    x_->tap_key(XK_comma);
    expect_pixels(main_window_, {{126, 160, CYAN, "frame of cell (5, 6), left"},
                                 {101, 160, {0, 0, 255}, "cell (4, 6) unframed"},
                                 {170, 162, CYAN, "the shorter line"}});
    x_->tap_key(XK_q);
    expect_pixels(main_window_, {{126, 160, {0, 0, 212}, "cell (5, 6): 32 of 64, unframed"},
                                 {170, 162, {0, 0, 170}, "cell (6, 6): 16 of 64, no line"}});

    quit_with_escape();
}

// T spreads the ally's influence from nothing; moved, the ally leaves a
// trail that fades to what reaches it from its new cell; T again shows the
// tables' sums. Settled values (decay 0.4): 64 at the ally, 42.9 a cell
// away, 28.8 two away; the old cell 8 away ends at 2.6.
TEST_F(LabE2E, TSpreadsInfluenceThatFadesBehindAUnitThatMoved)
{
    x_->tap_key(XK_1);
    left_press(112, 162);
    x_->tap_key(XK_t);
    for (int faster = 0; faster < 4; ++faster)
        x_->tap_key(XK_KP_Add); // 160 steps a second
    expect_pixels(main_window_, {{104, 154, BLUE, "the ally's cell, 64"},
                                 {129, 154, {0, 0, 229}, "a cell away, 42 of 64"},
                                 {154, 154, {0, 0, 204}, "two away, 28 of 64"}});
    x_->move_pointer(main_window_, 112, 162);
    xdriver::sleep_for(Millis(30));
    x_->press_button(RIGHT_BUTTON);
    ASSERT_TRUE(app_->read_line().has_value());
    x_->release_button(RIGHT_BUTTON);
    expect_lines({"block coords -> (4, 6)"});
    left_press(312, 162);
    expect_pixels(main_window_, {{304, 154, BLUE, "the ally's new cell"},
                                 {104, 154, {0, 0, 42}, "the old cell, faded to 2 of 64"},
                                 {329, 154, {0, 0, 229}, "beside the new cell"}});
    // F1: the panel of keys in the top-right corner, away from the pointer
    // at the bottom left.
    x_->move_pointer(main_window_, 20, 280);
    x_->tap_key(XK_F1);
    expect_pixels(main_window_, {{396, 4, {32, 32, 40}, "the key panel's box"}});
    x_->tap_key(XK_F1);
    x_->tap_key(XK_t);
    expect_pixels(main_window_, {{396, 4, BLACK, "no panel: nothing 15 cells away"},
                                 {104, 154, BLACK, "the tables' sums: nothing 8 away"},
                                 {329, 154, {0, 0, 212}, "32 of 64 beside the ally"}});
    quit_with_escape();
}

} // namespace
