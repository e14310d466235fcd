// Zoom, pan and fit in pathmoor's editor, driven with the real wheel,
// middle button and keys: what the view shows and where clicks land.

#include "app_fixture.hpp"

#include <X11/keysym.h>

#include <string>
#include <vector>

namespace {

using namespace e2e;

const Rgb BLOCKED_CELL{175, 175, 175};

// The editor at 400 x 300 with cell (2, 1) blocked: its inset square covers
// pixels 145 to 204 across and 75 to 134 down.
class ViewE2E : public AppFixture {
protected:
    ViewE2E() : AppFixture(PATHMOOR_BIN, "Pathmoor!", 70) {}

    void SetUp() override
    {
        AppFixture::SetUp();
        if (HasFatalFailure())
            return;
        x_->click(main_window_, 175, 105, LEFT_BUTTON);
        expect_pixels(main_window_, {{175, 105, BLOCKED_CELL, "the blocked cell (2, 1)"}});
    }

    void quit()
    {
        quit_with_escape();
        EXPECT_EQ(whole_output(), std::vector<std::string>{"Pathmoor!"});
    }
};

// Three notches up at the cell's centre zoom in 1.95 times around it: the
// cell stays under the pointer and grows over the grid line at pixel 210,
// and a right click there removes it.
TEST_F(ViewE2E, WheelZoomsAroundThePointerAndClicksLandOnTheCellShown)
{
    x_->scroll(main_window_, 175, 105, 3);
    expect_pixels(main_window_, {{175, 105, BLOCKED_CELL, "under the pointer"},
                                 {210, 105, BLOCKED_CELL, "grown over the old grid line"},
                                 {175, 30, BLACK, "the empty cell above, at 1.95 times"}});
    x_->click(main_window_, 175, 105, RIGHT_BUTTON);
    expect_pixels(main_window_, {{175, 105, BLACK, "removed"}, {210, 105, BLACK, "removed"}});
    quit();
}

// A middle-button drag by one cell right and down moves the picture with
// it; a right click on the cell's new place removes it.
TEST_F(ViewE2E, MiddleDragPansPixelForPixel)
{
    x_->drag(main_window_, 100, 100, 170, 170, MIDDLE_BUTTON);
    expect_pixels(main_window_, {{245, 175, BLOCKED_CELL, "moved by (70, 70)"},
                                 {175, 105, BLACK, "its old place"}});
    x_->click(main_window_, 245, 175, RIGHT_BUTTON);
    expect_pixels(main_window_, {{245, 175, BLACK, "removed"}});
    quit();
}

// Z fits the one placed cell into the window (276 pixels high with the
// margin, centred), and Z again shows the cells at their own size.
TEST_F(ViewE2E, FitKeyBothWays)
{
    x_->tap_key(XK_z);
    expect_pixels(main_window_, {{200, 150, BLOCKED_CELL, "the fitted cell's middle"},
                                 {100, 40, BLOCKED_CELL, "its square, 4 times larger"},
                                 {175, 105 + 100, BLOCKED_CELL, "its square, lower"}});
    x_->tap_key(XK_z);
    expect_pixels(main_window_, {{175, 105, BLOCKED_CELL, "back at its own size"},
                                 {100, 40, BLACK, "cell (1, 0)"},
                                 {200, 150, BLACK, "cell (2, 2)"}});
    quit();
}

} // namespace
