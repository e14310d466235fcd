// End-to-end tests of the cell inspector: the real programs, I pressed and
// the pointer moved through the X server, the panel's presence read back
// from the window's pixels, the console read from its pipes.

#include "app_fixture.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace e2e;

// The panel's frame colour, and its distance from the pointer.
const Rgb PANEL_FRAME{150, 150, 160};
constexpr int GAP = 16;

// A pixel inside the panel's padding, next to the corner nearest the
// pointer: below right of it, or above left where the panel had to go to
// the pointer's other side.
PixelCheck panel_below_right(int x, int y, const Rgb& colour)
{
    return {x + GAP + 3, y + GAP + 3, colour, "below right of the pointer"};
}
PixelCheck panel_above_left(int x, int y, const Rgb& colour)
{
    return {x - GAP - 4, y - GAP - 4, colour, "above left of the pointer"};
}

// The window's whole picture, as the X server shows it.
std::string picture(xdriver::XSession& x, Window window)
{
    const std::string path = "inspector-e2e-" + std::to_string(getpid()) + ".ppm";
    EXPECT_TRUE(x.save_ppm(window, path));
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}

class InspectorHeatloom : public AppFixture {
protected:
    InspectorHeatloom() : AppFixture(HEATLOOM_BIN, "Heatloom!", 25) {}

    // A left press that places an ally, with its echo.
    void place_ally(int x, int y)
    {
        x_->move_pointer(main_window_, x, y);
        xdriver::sleep_for(Millis(30));
        x_->press_button(LEFT_BUTTON);
        const auto first = app_->read_line();
        x_->release_button(LEFT_BUTTON);
        ASSERT_TRUE(first.has_value()) << "no echo of the press";
        expect_lines(
            {"block coords -> (" + std::to_string(x / 25) + ", " + std::to_string(y / 25) + ")"});
    }
};

// An ally in cell (5, 2); cell (3, 3) holds 8, blue level 127.
const Rgb CELL33{0, 0, 127};

TEST_F(InspectorHeatloom, IShowsThePanelBesideThePointerInsideTheWindowAndWritesNothing)
{
    place_ally(137, 62);
    expect_pixels(main_window_, {{79, 79, CELL33, "cell (3, 3)"}});
    const std::string before = picture(*x_, main_window_);

    x_->move_pointer(main_window_, 60, 60);
    x_->tap_key(XK_i);
    expect_pixels(main_window_, {panel_below_right(60, 60, PANEL_FILL),
                                 {60 + GAP, 79, PANEL_FRAME, "the panel's left edge"}});

    // Near the bottom-right corner it goes above left of the pointer.
    x_->move_pointer(main_window_, 385, 285);
    expect_pixels(main_window_, {panel_above_left(385, 285, PANEL_FILL),
                                 {79, 79, CELL33, "where the panel was"}});

    // Off again: the picture is the one from before, wherever the pointer.
    x_->tap_key(XK_i);
    expect_pixels(main_window_, {panel_above_left(385, 285, BLACK)});
    EXPECT_EQ(picture(*x_, main_window_), before) << "the frame with the inspector off changed";

    // A larger window: still inside, at its own bottom-right corner.
    x_->resize(main_window_, 600, 450);
    ASSERT_TRUE(x_->wait_size(main_window_, 600, 450));
    x_->tap_key(XK_i);
    x_->move_pointer(main_window_, 590, 440);
    expect_pixels(main_window_, {panel_above_left(590, 440, PANEL_FILL)});

    quit_with_escape();
    EXPECT_EQ(whole_output(), (std::vector<std::string>{"Heatloom!", "left down at (137, 62)",
                                                        "block coords -> (5, 2)"}));
    EXPECT_EQ(app_->stderr_text().find("font"), std::string::npos) << app_->stderr_text();
}

// The first row at or below `top` in column `x` of a PPM picture that is
// neither the panel's fill nor its text (so the row of its bottom frame);
// -1 if the column ends first.
int panel_end(const std::string& ppm, int x, int top)
{
    std::size_t at = 0;
    for (int newlines = 0; newlines < 3 && at < ppm.size(); ++at)
        newlines += ppm[at] == '\n';
    int width = 0, height = 0;
    std::sscanf(ppm.c_str(), "P6 %d %d", &width, &height);
    for (int y = top; y < height; ++y) {
        const std::size_t k = at + 3 * (static_cast<std::size_t>(y) * width + x);
        if (k + 2 >= ppm.size())
            break;
        const Rgb colour{static_cast<unsigned char>(ppm[k]), static_cast<unsigned char>(ppm[k + 1]),
                         static_cast<unsigned char>(ppm[k + 2])};
        if (colour.near(PANEL_FRAME, 2))
            return y;
    }
    return -1;
}

TEST_F(InspectorHeatloom, PanelGainsTheShownViewsLineAndVNamesTheView)
{
    place_ally(137, 62);
    x_->move_pointer(main_window_, 60, 60);
    x_->tap_key(XK_i);
    // The panel's padding column, left of any text.
    const int column = 60 + GAP + 3;
    expect_pixels(main_window_, {panel_below_right(60, 60, PANEL_FILL),
                                 {3, 3, BLACK, "no label in the net view"}});
    const int net_end = panel_end(picture(*x_, main_window_), column, 60 + GAP + 3);

    // Four presses: allies, enemies, buildings, tension. A lone ally's own
    // cell holds the largest tension: full magenta.
    for (int k = 0; k < 4; ++k)
        x_->tap_key(XK_v);
    expect_pixels(main_window_, {{128, 53, {255, 0, 255}, "cell (5, 2) in the tension view"},
                                 {3, 3, PANEL_FILL, "the view's label in the corner"}});
    const int tension_end = panel_end(picture(*x_, main_window_), column, 60 + GAP + 3);
    ASSERT_GT(net_end, 0);
    EXPECT_GT(tension_end - net_end, 10) << "one line more: the tension value";
    EXPECT_LT(tension_end - net_end, 30) << "only one line more";

    quit_with_escape();
    EXPECT_EQ(whole_output(), (std::vector<std::string>{"Heatloom!", "left down at (137, 62)",
                                                        "block coords -> (5, 2)"}));
}

// A fontconfig configuration that knows no font at all.
class InspectorHeatloomWithoutFonts : public InspectorHeatloom {
protected:
    void SetUp() override
    {
        std::ofstream(config_) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
        setenv("FONTCONFIG_FILE", config_.c_str(), 1);
        InspectorHeatloom::SetUp(); // the program inherits the setting
        unsetenv("FONTCONFIG_FILE");
    }
    void TearDown() override
    {
        std::remove(config_.c_str());
        InspectorHeatloom::TearDown();
    }
    // Absolute: fontconfig looks a relative name up in its own directory.
    const std::string config_ =
        (std::filesystem::current_path() / ("no-fonts-" + std::to_string(getpid()) + ".conf"))
            .string();
};

TEST_F(InspectorHeatloomWithoutFonts, ISaysOnceThatThereIsNoFontAndTheInspectorStaysOff)
{
    if (!GRIDBENCH_X11)
        GTEST_SKIP() << "needs the fontconfig lookup of the X11 build (GRIDBENCH_X11)";
    const std::string message = "no font found for the cell inspector";
    auto said = [&] {
        const std::string errors = app_->stderr_text();
        int count = 0;
        for (auto at = errors.find(message); at != std::string::npos;
             at = errors.find(message, at + 1))
            ++count;
        return count;
    };
    place_ally(137, 62);
    x_->move_pointer(main_window_, 60, 60);
    x_->tap_key(XK_i);
    ASSERT_TRUE(xdriver::wait_until([&] { return said() == 1; }));
    x_->tap_key(XK_i);
    x_->move_pointer(main_window_, 61, 60);
    xdriver::sleep_for(Millis(500));
    expect_pixels(main_window_, {panel_below_right(61, 60, CELL33)});
    EXPECT_EQ(said(), 1) << app_->stderr_text();

    quit_with_escape();
    EXPECT_EQ(whole_output(), (std::vector<std::string>{"Heatloom!", "left down at (137, 62)",
                                                        "block coords -> (5, 2)"}));
}

constexpr int CELL = 70;
int centre(int cell)
{
    return cell * CELL + CELL / 2;
}

class InspectorPathmoor : public AppFixture {
protected:
    InspectorPathmoor() : AppFixture(PATHMOOR_BIN, "Pathmoor!", CELL) {}

    void place(KeySym digit, int col, int row)
    {
        x_->tap_key(digit);
        x_->click(main_window_, centre(col), centre(row), LEFT_BUTTON);
    }

    // Moves the pointer to (x, y) in the viewer until the panel shows
    // beside it. Just after a viewer opens, the window system sometimes
    // reports the pointer leaving it after its first move, though it
    // stayed; the panel then waits for the next move.
    bool panel_shown_at(Window viewer, int x, int y)
    {
        return xdriver::wait_until([&] {
            x_->move_pointer(viewer, x + 1, y);
            x_->move_pointer(viewer, x, y);
            return xdriver::wait_until(
                [&] {
                    const auto colour = x_->pixel(viewer, x + GAP + 3, y + GAP + 3);
                    return colour && colour->near(PANEL_FILL, TOLERANCE);
                },
                Millis(500));
        });
    }
};

const Rgb OPEN_CELL{0, 0, 175};

TEST_F(InspectorPathmoor, IShowsThePanelInTheViewerAsTheSearchAdvancesAndWritesNothing)
{
    // Start (0, 0), target (4, 3): a 5 x 4 search area, 350 x 280 pixels.
    place(XK_1, 0, 0);
    place(XK_2, 4, 3);
    x_->tap_key(XK_Return);
    const Window viewer = await_viewer({});
    ASSERT_NE(viewer, 0UL);

    x_->move_pointer(viewer, 35, 35);
    expect_pixels(viewer, {panel_below_right(35, 35, OPEN_CELL)});
    x_->tap_key(XK_i);
    ASSERT_TRUE(panel_shown_at(viewer, 35, 35)) << "no panel beside the pointer";

    x_->tap_key(XK_space);
    expect_lines({"not in open list", "G H F = 1 4.47214 5.47214", "not in open list",
                  "G H F = 1 4.24264 5.24264", "not in open list",
                  "G H F = 1.41421 3.60555 5.01976"});
    x_->move_pointer(viewer, 105, 105);
    expect_pixels(viewer, {panel_below_right(105, 105, PANEL_FILL)});
    // At the far corner the panel turns to stay inside.
    x_->move_pointer(viewer, 335, 265);
    expect_pixels(viewer,
                  {panel_above_left(335, 265, PANEL_FILL), panel_below_right(105, 105, OPEN_CELL)});
    // The pointer leaves the window, and the panel with it.
    x_->move_pointer(viewer, 400, 300);
    expect_pixels(viewer, {panel_above_left(335, 265, YELLOW)}); // the target's disc

    // The second search's viewer starts with the inspector off.
    x_->request_close(viewer);
    ASSERT_TRUE(x_->wait_not_viewable(viewer));
    const Window second = await_viewer({viewer});
    ASSERT_NE(second, 0UL);
    x_->move_pointer(second, 35, 35);
    xdriver::sleep_for(Millis(300));
    expect_pixels(second, {panel_below_right(35, 35, OPEN_CELL)});
    x_->request_close(second);
    ASSERT_TRUE(x_->wait_viewable(main_window_)) << "the editor did not come back";
    ASSERT_TRUE(wait_takes_keys(main_window_));

    quit_with_escape();
    EXPECT_EQ(whole_output(),
              (std::vector<std::string>{"Pathmoor!", "not in open list",
                                        "G H F = 1 4.47214 5.47214", "not in open list",
                                        "G H F = 1 4.24264 5.24264", "not in open list",
                                        "G H F = 1.41421 3.60555 5.01976"}));
}

TEST_F(InspectorPathmoor, PanelFollowsTheStepShownBackAndForth)
{
    // Start (0, 0), target (4, 3); the pointer on cell (1, 1), which the
    // first expansion reaches: before it the panel has two lines ("cell",
    // "not reached"), after it five (values, parent, "expands next").
    place(XK_1, 0, 0);
    place(XK_2, 4, 3);
    x_->tap_key(XK_Return);
    const Window viewer = await_viewer({});
    ASSERT_NE(viewer, 0UL);
    x_->tap_key(XK_i);
    ASSERT_TRUE(panel_shown_at(viewer, 105, 105)) << "no panel beside the pointer";

    // Below a two-line panel, inside a five-line one.
    const PixelCheck long_panel{131, 185, PANEL_FILL, "the panel's fourth line"};
    const PixelCheck short_panel{131, 185, BLACK, "cell (1, 2) below a short panel"};
    expect_pixels(viewer, {short_panel});
    x_->tap_key(XK_Right);
    expect_lines({"not in open list", "G H F = 1 4.47214 5.47214", "not in open list",
                  "G H F = 1 4.24264 5.24264", "not in open list",
                  "G H F = 1.41421 3.60555 5.01976"});
    expect_pixels(viewer, {long_panel});
    x_->tap_key(XK_Left);
    expect_pixels(viewer, {short_panel});
    x_->tap_key(XK_Right);
    expect_pixels(viewer, {long_panel});

    x_->request_close(viewer);
    ASSERT_TRUE(x_->wait_not_viewable(viewer));
    const Window second = await_viewer({viewer});
    ASSERT_NE(second, 0UL);
    x_->request_close(second);
    ASSERT_TRUE(x_->wait_viewable(main_window_)) << "the editor did not come back";
    ASSERT_TRUE(wait_takes_keys(main_window_));

    quit_with_escape();
    EXPECT_EQ(whole_output(),
              (std::vector<std::string>{"Pathmoor!", "not in open list",
                                        "G H F = 1 4.47214 5.47214", "not in open list",
                                        "G H F = 1 4.24264 5.24264", "not in open list",
                                        "G H F = 1.41421 3.60555 5.01976"}));
}

} // namespace
