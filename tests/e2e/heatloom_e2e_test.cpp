// End-to-end tests of the influence-map workbench: the real program, driven
// through the X server with synthetic input, its console read from a pipe
// and its window read back pixel by pixel.

#include "app_fixture.hpp"

#include <string>
#include <vector>

namespace {

using namespace e2e;

const std::string TITLE = "Heatloom!";
constexpr int CELL = 25;

// The program serves the presses it has taken once a pass (every 25-50 ms),
// each at its own pixel. A button is held down until the program has echoed
// the press; two presses of one button have an echoed press of the other
// button between them, so that every echo is read before the next press.
class E2EHeatloom : public AppFixture {
protected:
    E2EHeatloom() : AppFixture(HEATLOOM_BIN, TITLE, CELL) {}

    Window window() const { return main_window_; }

    // Presses `button` at window pixel (x, y), holds it until the first echo
    // line has come, releases it and checks both echo lines.
    void press(int x, int y, unsigned button)
    {
        ASSERT_NE(button, last_button_) << "test error: the same button twice in a row";
        last_button_ = button;
        const std::string word = button == LEFT_BUTTON ? "left" : "right";
        x_->move_pointer(window(), x, y);
        xdriver::sleep_for(Millis(30));
        x_->press_button(button);
        const auto first = app_->read_line();
        x_->release_button(button);
        ASSERT_TRUE(first.has_value()) << "no echo of the " << word << " press";
        EXPECT_EQ(*first, word + " down at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        expect_lines({block_line(x / CELL, y / CELL)});
    }

    // A right press in cell (15, 11), which no test puts anything near: it
    // changes nothing and lets the next left press count.
    static constexpr int EMPTY_X = 387, EMPTY_Y = 287;
    void right_press_on_empty_cell() { press(EMPTY_X, EMPTY_Y, RIGHT_BUTTON); }
    static std::vector<std::string> empty_cell_echo()
    {
        return {"right down at (387, 287)", "block coords -> (15, 11)"};
    }

    static std::string block_line(int col, int row)
    {
        return "block coords -> (" + std::to_string(col) + ", " + std::to_string(row) + ")";
    }

    unsigned last_button_ = 0;
};

void append(std::vector<std::string>& lines, const std::vector<std::string>& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
}

// Pixel (137, 62) lies in cell (5, 2), which spans (125, 50) to (149, 74);
// its disc is centred on (137.5, 62.5) with a radius of 8.8.
constexpr int DISC_X = 137, DISC_Y = 62;
PixelCheck cell_52(const Rgb& colour)
{
    return {128, 53, colour, "cell (5, 2) outside the disc"};
}
PixelCheck disc_52(const Rgb& colour)
{
    return {DISC_X, DISC_Y, colour, "disc centre in cell (5, 2)"};
}

TEST_F(E2EHeatloom, LeftPressPlacesAnAllyAndEchoesTheClick)
{
    press(DISC_X, DISC_Y, LEFT_BUTTON);
    // A lone ally: its own cell holds the largest value (full blue), the
    // next cell to the right half of it (level 212).
    expect_pixels(window(), {cell_52(BLUE),
                             disc_52(GREEN),
                             {DISC_X + 11, DISC_Y, BLUE, "just outside the disc"},
                             {162, 53, {0, 0, 212}, "cell (6, 2)"},
                             {312, 262, BLACK, "cell (12, 10), out of reach"}});

    quit_with_escape();
    EXPECT_EQ(whole_output(), (std::vector<std::string>{"Heatloom!", "left down at (137, 62)",
                                                        "block coords -> (5, 2)"}));
}

TEST_F(E2EHeatloom, HeldButtonPlacesOneObjectWhereItWentDown)
{
    // Press in cell (10, 8) and drag to cell (13, 10) while held.
    x_->move_pointer(window(), 262, 212);
    xdriver::sleep_for(Millis(30));
    x_->press_button(LEFT_BUTTON);
    const auto first = app_->read_line();
    const auto second = app_->read_line();
    x_->move_pointer(window(), 300, 240);
    // A right press there, with the left button still down, is echoed after
    // anything the drag caused.
    press(337, 262, RIGHT_BUTTON);
    x_->release_button(LEFT_BUTTON);
    ASSERT_TRUE(first.has_value() && second.has_value());
    EXPECT_EQ(*first, "left down at (262, 212)");
    EXPECT_EQ(*second, "block coords -> (10, 8)");
    expect_pixels(window(), {{262, 212, GREEN, "disc in cell (10, 8)"},
                             {337, 262, {0, 0, 42}, "cell (13, 10): influence 2, no disc"}});

    quit_with_escape();
    EXPECT_EQ(whole_output(),
              (std::vector<std::string>{"Heatloom!", "left down at (262, 212)",
                                        "block coords -> (10, 8)", "right down at (337, 262)",
                                        "block coords -> (13, 10)"}));
}

// Keys 1/2/3 on the main row and on the keypad choose the kind that the next
// left press places; each step replaces the object in cell (5, 2) with
// another kind than the step before, so a key that did nothing shows.
struct KindStep {
    KeySym key;
    Rgb cell;
    Rgb disc;
};

// The keypad digits act whether NumLock is on or off.
class HeatloomKeys : public WithNumLock<E2EHeatloom> {};

TEST_P(HeatloomKeys, DigitKeysOnMainRowAndKeypadChooseTheKind)
{
    x_->set_num_lock(GetParam());
    const std::vector<KindStep> steps = {
        {XK_2, RED, YELLOW},    // enemy
        {XK_KP_1, BLUE, GREEN}, // ally
        {XK_KP_2, RED, YELLOW}, // enemy
        {XK_3, RED, WHITE},     // building
        {XK_1, BLUE, GREEN},    // ally
        {XK_KP_3, RED, WHITE},  // building
    };
    std::vector<std::string> expected_output{"Heatloom!"};
    for (const KindStep& step : steps) {
        SCOPED_TRACE("after key " + xdriver::key_name(step.key));
        x_->tap_key(step.key);
        press(DISC_X, DISC_Y, LEFT_BUTTON);
        expect_pixels(window(), {cell_52(step.cell), disc_52(step.disc)});
        right_press_on_empty_cell();
        append(expected_output, {"left down at (137, 62)", "block coords -> (5, 2)"});
        append(expected_output, empty_cell_echo());
    }

    // Choosing a kind writes nothing.
    quit_with_escape();
    EXPECT_EQ(whole_output(), expected_output);
}

INSTANTIATE_TEST_SUITE_P(E2E, HeatloomKeys, ::testing::Bool(), num_lock_name);

TEST_F(E2EHeatloom, RightPressRemovesTheObjectAndEchoesEvenOnAnEmptyCell)
{
    right_press_on_empty_cell();

    press(DISC_X, DISC_Y, LEFT_BUTTON);
    expect_pixels(window(), {cell_52(BLUE), disc_52(GREEN)});

    press(DISC_X, DISC_Y, RIGHT_BUTTON);
    expect_pixels(window(), {cell_52(BLACK), disc_52(BLACK), {162, 53, BLACK, "cell (6, 2)"}});

    quit_with_escape();
    std::vector<std::string> expected{"Heatloom!"};
    append(expected, empty_cell_echo());
    append(expected, {"left down at (137, 62)", "block coords -> (5, 2)", "right down at (137, 62)",
                      "block coords -> (5, 2)"});
    EXPECT_EQ(whole_output(), expected);
}

TEST_F(E2EHeatloom, ResizedWindowKeepsTwentyFivePixelCells)
{
    x_->resize(window(), 437, 260);
    ASSERT_TRUE(x_->wait_size(window(), 437, 260));

    // Cell (16, 9) spans (400, 225) to (424, 249); the map now has 18 x 11
    // cells, so cell (17, 10), value 16, is drawn at level 170.
    press(412, 240, LEFT_BUTTON);
    expect_pixels(window(), {{403, 228, BLUE, "cell (16, 9)"},
                             {412, 237, GREEN, "disc centre"},
                             {423, 237, BLUE, "just outside the disc"},
                             {430, 255, {0, 0, 170}, "cell (17, 10)"}});

    quit_with_escape();
    EXPECT_EQ(whole_output(), (std::vector<std::string>{"Heatloom!", "left down at (412, 240)",
                                                        "block coords -> (16, 9)"}));
}

// An ally in cell (4, 6) and an enemy in cell (7, 6): net 56 and -56 at the
// objects, 16 in (5, 6) and -16 in (6, 6), so the front line runs between
// columns 5 and 6 (x = 150).
TEST_F(E2EHeatloom, VCyclesTheViewsAndFDrawsTheFrontLineWritingNothing)
{
    press(112, 162, LEFT_BUTTON);
    right_press_on_empty_cell();
    x_->tap_key(XK_2);
    press(187, 162, LEFT_BUTTON);
    const Rgb net56{0, 0, 255}, net16{0, 0, 175};
    expect_pixels(window(), {{104, 154, net56, "cell (4, 6), net"},
                             {129, 154, net16, "cell (5, 6), net"},
                             {148, 165, net16, "left of the edge, net"}});

    struct Step {
        const char* view;
        std::vector<PixelCheck> checks;
    };
    const Rgb magenta{255, 0, 255};
    const Step steps[] = {
        {"allies", {{104, 154, BLUE, "ally's own cell"}, {179, 154, {0, 0, 127}, "8 of 64"}}},
        {"enemies", {{179, 154, RED, "enemy's own cell"}, {104, 154, {127, 0, 0}, "-8 of -64"}}},
        {"buildings", {{104, 154, BLACK, "no building"}, {179, 154, BLACK, "no building"}}},
        {"tension", {{104, 154, magenta, "72, the largest"}, {129, 154, {230, 0, 230}, "48"}}},
        {"vulnerability",
         {{129, 154, magenta, "32, the largest"}, {104, 154, {203, 0, 203}, "16"}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.view);
        x_->tap_key(XK_v);
        std::vector<PixelCheck> checks = step.checks;
        // The label's box; below it, cell (0, 1), in no view painted.
        checks.push_back({3, 3, {32, 32, 40}, "the label in the top-left corner"});
        checks.push_back({5, 40, BLACK, "below the label"});
        expect_pixels(window(), checks);
    }
    x_->tap_key(XK_v);
    expect_pixels(window(), {{104, 154, net56, "net again"}, {3, 3, BLACK, "no label"}});

    const Rgb cyan{0, 255, 255};
    x_->tap_key(XK_f);
    expect_pixels(window(), {{148, 165, cyan, "front line"},
                             {151, 240, cyan, "front line, row 9"},
                             {146, 165, net16, "beside the line"},
                             {148, 265, BLACK, "past the line's end"}});
    x_->tap_key(XK_v); // the line stays in every view
    expect_pixels(window(),
                  {{148, 165, cyan, "front line, allies view"}, {104, 154, BLUE, "allies view"}});
    x_->tap_key(XK_f);
    expect_pixels(window(), {{148, 165, {0, 0, 212}, "allies 32 of 64, the line gone"}});

    quit_with_escape();
    EXPECT_EQ(whole_output(),
              (std::vector<std::string>{"Heatloom!", "left down at (112, 162)",
                                        "block coords -> (4, 6)", "right down at (387, 287)",
                                        "block coords -> (15, 11)", "left down at (187, 162)",
                                        "block coords -> (7, 6)"}));
}

TEST_F(E2EHeatloom, WindowCloseEndsTheProgramWithStatusZero)
{
    x_->request_close(window());
    expect_exit_status_zero();
    EXPECT_EQ(whole_output(), std::vector<std::string>{"Heatloom!"});
}

// Taps of a few milliseconds, sent in one burst, fall between two of the
// program's looks at its input; each counts once, where it went down, in a
// small window and in one whose frames take long to draw.
TEST_F(E2EHeatloom, QuickTapsInOneBurstEachCountAtTheirPixel)
{
    std::vector<std::string> expected{"Heatloom!"};
    for (const auto& [width, height] : {std::pair{400, 300}, std::pair{1900, 1060}}) {
        if (width != 400) {
            x_->resize(window(), width, height);
            ASSERT_TRUE(x_->wait_size(window(), width, height));
            xdriver::sleep_for(Millis(200));
        }
        // A pass serves its left presses before its right ones, so the
        // right tap comes last whichever passes take the burst.
        x_->tap_burst(window(), {{DISC_X, DISC_Y, LEFT_BUTTON},
                                 {212, 240, LEFT_BUTTON},
                                 {62, 37, LEFT_BUTTON},
                                 {DISC_X, DISC_Y, RIGHT_BUTTON}});
        const std::vector<std::string> burst{"left down at (137, 62)",  block_line(5, 2),
                                             "left down at (212, 240)", block_line(8, 9),
                                             "left down at (62, 37)",   block_line(2, 1),
                                             "right down at (137, 62)", block_line(5, 2)};
        ASSERT_NO_FATAL_FAILURE(expect_lines(burst));
        append(expected, burst);
        if (width == 400) // the large window reaches past the screen's edge
            expect_pixels(window(),
                          {{212, 240, GREEN, "disc of (8, 9)"}, {62, 37, GREEN, "disc of (2, 1)"}});
        x_->tap_burst(window(), {{212, 240, RIGHT_BUTTON}, {62, 37, RIGHT_BUTTON}});
        const std::vector<std::string> cleared{"right down at (212, 240)", block_line(8, 9),
                                               "right down at (62, 37)", block_line(2, 1)};
        ASSERT_NO_FATAL_FAILURE(expect_lines(cleared));
        append(expected, cleared);
    }
    x_->quick_tap_key(XK_Escape);
    expect_exit_status_zero();
    EXPECT_EQ(whole_output(), expected);
}

TEST_F(E2EHeatloom, EscapeEndsTheProgramWithStatusZero)
{
    quit_with_escape();
    EXPECT_EQ(whole_output(), std::vector<std::string>{"Heatloom!"});
}

// A press and release of a few milliseconds falls between two of the
// editor's looks at its keys; it ends the program all the same.
TEST_F(E2EHeatloom, QuickEscapeTapEndsTheProgram)
{
    x_->quick_tap_key(XK_Escape);
    expect_exit_status_zero();
    EXPECT_EQ(whole_output(), std::vector<std::string>{"Heatloom!"});
}

} // namespace
