// End-to-end tests of heatloom as an influence lab: kinds of the user's
// own file chosen by their keys, and the question of the safest cell near
// the pointer, through the real program in its window.

#include "app_fixture.hpp"

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace e2e;

constexpr int kCell = 25;
const Rgb kCyan{0, 255, 255};
const Rgb kOrange{255, 128, 0};

// The presets and a fourth kind of the user's, which the key 5 chooses.
const char kKinds[] =
    "heatloom kinds 1\n"
    "ally allies 0,255,0 7 sum 64 32 16 8 4 2 1\n"
    "enemy enemies 255,255,0 7 sum -64 -32 -16 -8 -4 -2 -1\n"
    "building neutral 255,255,255 11 diagonal -256 -128 2 2 4 4 8 4 4 2 2\n"
    "scout allies 255,128,0 3 sum 20 10 5\n";

class LabE2E : public AppFixture {
protected:
    LabE2E() : AppFixture(HEATLOOM_BIN, "Heatloom!", kCell)
    {
        const std::string kinds = ::testing::TempDir() + "lab-e2e.kinds";
        std::ofstream(kinds) << kKinds;
        args_ = {"--kinds", kinds};
    }

    // A left press at window pixel (x, y), held until its echo has come.
    void left_press(int x, int y)
    {
        x_->move_pointer(main_window_, x, y);
        xdriver::sleep_for(Millis(30));
        x_->press_button(kLeftButton);
        const auto first = app_->read_line();
        x_->release_button(kLeftButton);
        ASSERT_TRUE(first.has_value()) << "no echo of the press";
        expect_lines({"block coords -> (" + std::to_string(x / kCell) + ", " +
                      std::to_string(y / kCell) + ")"});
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
                  {{262, 62, kOrange, "the scout's disc"}, {112, 162, kGreen, "the ally's disc"}});

    x_->move_pointer(main_window_, 212, 162);
    x_->tap_key(XK_q);
    expect_pixels(main_window_, {{101, 160, kCyan, "frame of cell (4, 6), left"},
                                 {112, 173, kCyan, "frame of cell (4, 6), bottom"},
                                 {150, 162, kCyan, "the line from cell (8, 6)"},
                                 {150, 156, {0, 0, 175}, "beside the line: 16 of 64"}});
    x_->tap_key(XK_comma);
    x_->tap_key(XK_comma);
    expect_pixels(main_window_, {{126, 160, kCyan, "frame of cell (5, 6), left"},
                                 {101, 160, {0, 0, 255}, "cell (4, 6) unframed"},
                                 {170, 162, kCyan, "the shorter line"}});
    x_->tap_key(XK_q);
    expect_pixels(main_window_, {{126, 160, {0, 0, 212}, "cell (5, 6): 32 of 64, unframed"},
                                 {170, 162, {0, 0, 170}, "cell (6, 6): 16 of 64, no line"}});

    quit_with_escape();
}

} // namespace
