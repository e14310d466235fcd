// End-to-end tests of the path-search workbench: the real program, driven
// through the X server with synthetic input, its console read from a pipe
// and its windows read back pixel by pixel.

#include "app_fixture.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace e2e;

constexpr int CELL = 70;
const std::string TITLE = "Pathmoor!";
constexpr xdriver::KeySym NO_KEY = 0;

// Colours of the editor and viewer markers as they land on black.
const Rgb OPEN_CELL{0, 0, 175};
const Rgb CLOSED_CELL{175, 0, 0};
const Rgb BLOCKED_CELL{175, 175, 175};

// The centre pixel of a cell, and a pixel inside the cell's inset square
// that no disc or link covers in the scenes below (10 px from the corner).
int centre(int cell)
{
    return cell * CELL + CELL / 2;
}
int corner(int cell)
{
    return cell * CELL + 10;
}
// A pixel in the 5-px margin of a cell, where the next-node and path frames go.
int margin(int cell)
{
    return cell * CELL + 3;
}

class E2EPathmoor : public AppFixture {
protected:
    E2EPathmoor() : AppFixture(PATHMOOR_BIN, TITLE, CELL) {}

    Window editor() const { return main_window_; }

    void click(int x, int y, unsigned button = LEFT_BUTTON) { x_->click(editor(), x, y, button); }
    void click_cell(int col, int row, unsigned button = LEFT_BUTTON)
    {
        click(centre(col), centre(row), button);
    }

    // After Return: the editor hides and a new viewer opens and takes the
    // keyboard focus.
    Window await_viewer(const std::vector<Window>& seen = {})
    {
        return AppFixture::await_viewer(seen, MainWindow::Hidden);
    }

    void close_viewer(Window viewer)
    {
        x_->request_close(viewer);
        ASSERT_TRUE(x_->wait_not_viewable(viewer)) << "the viewer did not close";
    }

    void expect_editor_back()
    {
        ASSERT_TRUE(x_->wait_viewable(editor())) << "the editor did not come back";
        ASSERT_TRUE(wait_takes_keys(editor())) << "the editor did not take the focus back";
    }

    // Presses a key that switches a panel on or off, holds it until the
    // picture shows the switch, and lets the program take the release
    // before anything else: a release and a press taken together read as
    // a key held down.
    void switch_with(KeySym key, Window viewer, const std::vector<PixelCheck>& checks)
    {
        x_->press_key(key);
        expect_pixels(viewer, checks);
        x_->release_key(key);
        xdriver::sleep_for(Millis(250));
    }

    // Start (0, 0), target (1, 1), no blocked cells.
    void place_worked_example()
    {
        x_->tap_key(XK_1);
        click_cell(0, 0);
        x_->tap_key(XK_2);
        click_cell(1, 1);
    }
};

// The console lines of the two expansions of the worked example; `straight`
// is the cost triple of the two orthogonal neighbours, which carries the
// search's weight.
std::vector<std::string> first_step(const std::string& straight)
{
    return {"not in open list",    "G H F = " + straight, "not in open list",
            "G H F = " + straight, "not in open list",    "G H F = 1.41421 0 1.41421"};
}

std::vector<std::string> second_step(const std::string& straight)
{
    return {"in open list",        "G H F = " + straight, "in open list",
            "G H F = " + straight, "(0, 0) -> (1, 1)",    "total nodes expanded: 2"};
}

std::vector<std::string> concat(std::vector<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Pixels of the 2 x 2 viewer of the worked example.
PixelCheck start_square(const Rgb& colour)
{
    return {corner(0), corner(0), colour, "cell (0, 0)"};
}
PixelCheck target_square(const Rgb& colour)
{
    return {corner(1), centre(1) + 23, colour, "cell (1, 1)"};
}
PixelCheck start_margin(const Rgb& colour)
{
    return {margin(0), centre(0) - 5, colour, "margin of cell (0, 0)"};
}
PixelCheck target_margin(const Rgb& colour)
{
    return {margin(1), centre(1) - 5, colour, "margin of cell (1, 1)"};
}

TEST_F(E2EPathmoor, WorkedExampleRunsBothSearchesAndReturnsToTheEditor)
{
    place_worked_example();
    x_->tap_key(XK_Return);

    const Window first = await_viewer();
    ASSERT_NE(first, 0UL);
    const auto size = x_->geometry(first);
    EXPECT_EQ(size.width, 2 * CELL);
    EXPECT_EQ(size.height, 2 * CELL);

    // Before any step: the start is open and marked as the next node.
    expect_pixels(first, {start_square(OPEN_CELL),
                          start_margin(GREEN),
                          target_square(BLACK),
                          target_margin(BLACK),
                          {centre(0), centre(0), GREEN, "start disc"},
                          {centre(1), centre(1), YELLOW, "target disc"},
                          {centre(1) + 18, centre(1), WHITE, "target disc ring"}});

    x_->tap_key(XK_space);
    expect_lines(first_step("1 1 2"));
    expect_pixels(first, {start_square(CLOSED_CELL),
                          start_margin(BLACK),
                          target_square(OPEN_CELL),
                          target_margin(GREEN),
                          {corner(1) + 50, corner(0), OPEN_CELL, "cell (1, 0)"},
                          {corner(0), corner(1) + 50, OPEN_CELL, "cell (0, 1)"}});

    x_->tap_key(XK_space);
    expect_lines(second_step("1 1 2"));
    // The final frame: the path framed in yellow, no next-node marker.
    expect_pixels(first, {start_square(CLOSED_CELL),
                          start_margin(YELLOW),
                          target_square(CLOSED_CELL),
                          target_margin(YELLOW),
                          {corner(1) + 50, corner(0), OPEN_CELL, "cell (1, 0)"}});

    close_viewer(first);
    const Window second = await_viewer({first});
    ASSERT_NE(second, 0UL);
    x_->tap_key(XK_space);
    expect_lines(first_step("1 10 11"));
    x_->tap_key(XK_space);
    expect_lines(second_step("1 10 11"));
    close_viewer(second);

    // The editor is back, keeps the scenario and takes keys again: Return
    // opens the first viewer once more.
    expect_editor_back();
    x_->tap_key(XK_Return);
    const Window again = await_viewer({first, second});
    ASSERT_NE(again, 0UL);
    expect_pixels(again, {start_square(OPEN_CELL), start_margin(GREEN)});
    close_viewer(again);
    const Window again_second = await_viewer({first, second, again});
    ASSERT_NE(again_second, 0UL);
    close_viewer(again_second);
    expect_editor_back();

    quit_with_escape();
    EXPECT_EQ(whole_output(), concat({{"Pathmoor!"},
                                      first_step("1 1 2"),
                                      second_step("1 1 2"),
                                      first_step("1 10 11"),
                                      second_step("1 10 11")}));
}

TEST_F(E2EPathmoor, WalledInTargetEndsWithTheCountAndNoPath)
{
    // Start (0, 0), blocked (1, 0), target (2, 0): a 3 x 1 search area in
    // which the start has no neighbour to open.
    x_->tap_key(XK_1);
    click_cell(0, 0);
    x_->tap_key(XK_2);
    click_cell(2, 0);
    x_->tap_key(XK_3);
    click_cell(1, 0);
    x_->tap_key(XK_Return);

    const std::vector<PixelCheck> final_frame = {
        start_square(CLOSED_CELL),
        start_margin(BLACK), // neither a next-node nor a path frame
        {corner(1), corner(0), BLOCKED_CELL, "blocked cell (1, 0)"},
        {corner(2), corner(0), BLACK, "cell (2, 0), never reached"},
        {centre(2), centre(0), YELLOW, "target disc"}};
    std::vector<Window> seen;
    for (int search = 0; search < 2; ++search) {
        SCOPED_TRACE(search == 0 ? "weight 1" : "weight 10");
        const Window viewer = await_viewer(seen);
        ASSERT_NE(viewer, 0UL);
        const auto size = x_->geometry(viewer);
        EXPECT_EQ(size.width, 3 * CELL);
        EXPECT_EQ(size.height, CELL);
        x_->tap_key(XK_space);
        expect_lines({"total nodes expanded: 1"});
        expect_pixels(viewer, final_frame);
        close_viewer(viewer);
        seen.push_back(viewer);
    }
    expect_editor_back();

    quit_with_escape();
    EXPECT_EQ(whole_output(), (std::vector<std::string>{"Pathmoor!", "total nodes expanded: 1",
                                                        "total nodes expanded: 1"}));
}

TEST_F(E2EPathmoor, ReturnWithoutStartOrTargetReportsWhatIsMissing)
{
    x_->tap_key(XK_Return);
    expect_lines({"no starting point"});

    x_->tap_key(XK_2);
    click_cell(1, 1);
    x_->tap_key(XK_Return);
    expect_lines({"no starting point"});

    // A start placed on the target's cell replaces the target.
    x_->tap_key(XK_1);
    click_cell(1, 1);
    x_->tap_key(XK_Return);
    expect_lines({"no target point"});

    // A right click removes the start only.
    x_->tap_key(XK_2);
    click_cell(3, 2);
    click_cell(1, 1, RIGHT_BUTTON);
    x_->tap_key(XK_Return);
    expect_lines({"no starting point"});

    EXPECT_TRUE(x_->is_viewable(editor())) << "no search may start";
    expect_pixels(editor(), {{centre(1), centre(1), BLACK, "removed start"},
                             {centre(3), centre(2), YELLOW, "target"}});

    quit_with_escape();
    EXPECT_EQ(whole_output(),
              (std::vector<std::string>{"Pathmoor!", "no starting point", "no starting point",
                                        "no target point", "no starting point"}));
}

// Keys 1/2/3 on the main row and on the keypad choose what a left click
// places; each step picks another kind than the step before, so a key that
// did nothing shows as the wrong marker.
struct PlacementStep {
    KeySym key; // NO_KEY: keep the current choice
    int col, row;
    std::vector<PixelCheck> expected;
};

// The keypad digits act whether NumLock is on or off.
class PathmoorKeys : public WithNumLock<E2EPathmoor> {};

TEST_P(PathmoorKeys, DigitKeysOnMainRowAndKeypadChooseWhatLeftClickPlaces)
{
    x_->set_num_lock(GetParam());
    const std::vector<PlacementStep> steps = {
        {NO_KEY, 0, 0, {{corner(0), corner(0), BLOCKED_CELL, "blocked (0, 0), the default"}}},
        {XK_KP_1, 1, 0, {{centre(1), centre(0), GREEN, "start (1, 0)"}}},
        {XK_KP_2, 2, 0, {{centre(2), centre(0), YELLOW, "target (2, 0)"}}},
        {XK_1,
         0,
         1,
         {{centre(0), centre(1), GREEN, "start moved to (0, 1)"},
          {centre(1), centre(0), BLACK, "old start (1, 0)"}}},
        {XK_2,
         1,
         1,
         {{centre(1), centre(1), YELLOW, "target moved to (1, 1)"},
          {centre(2), centre(0), BLACK, "old target (2, 0)"}}},
        {XK_KP_3, 2, 1, {{corner(2), corner(1), BLOCKED_CELL, "blocked (2, 1)"}}},
        {XK_1, 3, 0, {{centre(3), centre(0), GREEN, "start moved to (3, 0)"}}},
        {XK_3,
         3,
         1,
         {{corner(3), corner(1), BLOCKED_CELL, "blocked (3, 1)"},
          {centre(3), centre(0), GREEN, "start (3, 0) still there"}}},
    };
    for (const PlacementStep& step : steps) {
        SCOPED_TRACE("click on cell (" + std::to_string(step.col) + ", " +
                     std::to_string(step.row) + ") after key " +
                     (step.key == NO_KEY ? "none" : xdriver::key_name(step.key)));
        if (step.key != NO_KEY)
            x_->tap_key(step.key);
        click_cell(step.col, step.row);
        expect_pixels(editor(), step.expected);
    }
    quit_with_escape();
    EXPECT_EQ(whole_output(), std::vector<std::string>{"Pathmoor!"});
}

INSTANTIATE_TEST_SUITE_P(E2E, PathmoorKeys, ::testing::Bool(), num_lock_name);

TEST_F(E2EPathmoor, ViewerClosedBeforeAnyStepPrintsNothingAndTheSecondStillOpens)
{
    place_worked_example();
    x_->tap_key(XK_Return);
    const Window first = await_viewer();
    ASSERT_NE(first, 0UL);
    close_viewer(first);

    // The weight-10 search starts afresh in a window of its own.
    const Window second = await_viewer({first});
    ASSERT_NE(second, 0UL);
    expect_pixels(second, {start_square(OPEN_CELL), start_margin(GREEN), target_square(BLACK)});
    close_viewer(second);
    expect_editor_back();

    quit_with_escape();
    EXPECT_EQ(whole_output(), std::vector<std::string>{"Pathmoor!"});
}

TEST_F(E2EPathmoor, EscapeIsIgnoredInTheViewer)
{
    place_worked_example();
    x_->tap_key(XK_Return);
    const Window first = await_viewer();
    ASSERT_NE(first, 0UL);

    x_->tap_key(XK_Escape, Millis(400));
    // The same viewer still runs its weight-1 search.
    x_->tap_key(XK_space);
    expect_lines(first_step("1 1 2"));
    EXPECT_TRUE(x_->is_viewable(first));
    EXPECT_FALSE(x_->is_viewable(editor()));

    close_viewer(first);
    const Window second = await_viewer({first});
    ASSERT_NE(second, 0UL);
    x_->tap_key(XK_Escape, Millis(400));
    close_viewer(second);
    expect_editor_back();

    quit_with_escape();
    EXPECT_EQ(whole_output(), concat({{"Pathmoor!"}, first_step("1 1 2")}));
}

// The worked example's frames before any step, after one, and at the end.
const std::vector<PixelCheck> STEP_ZERO = {start_square(OPEN_CELL), start_margin(GREEN),
                                           target_square(BLACK)};
const std::vector<PixelCheck> STEP_ONE = {start_square(CLOSED_CELL), start_margin(BLACK),
                                          target_square(OPEN_CELL), target_margin(GREEN)};
const std::vector<PixelCheck> FINAL = {start_square(CLOSED_CELL), start_margin(YELLOW),
                                       target_square(CLOSED_CELL), target_margin(YELLOW)};

TEST_F(E2EPathmoor, ArrowsHomeAndEndWalkTheSearchWhileTheConsoleKeepsItsRecord)
{
    place_worked_example();
    x_->tap_key(XK_Return);
    const Window first = await_viewer();
    ASSERT_NE(first, 0UL);

    x_->tap_key(XK_Right);
    expect_lines(first_step("1 1 2"));
    expect_pixels(first, STEP_ONE);
    x_->tap_key(XK_Left);
    expect_pixels(first, STEP_ZERO);
    x_->tap_key(XK_Right); // a step already made: shown, not printed again
    expect_pixels(first, STEP_ONE);
    x_->tap_key(XK_End);
    expect_lines(second_step("1 1 2"));
    expect_pixels(first, FINAL);
    x_->tap_key(XK_Home);
    expect_pixels(first, STEP_ZERO);
    x_->tap_key(XK_space);
    expect_pixels(first, STEP_ONE);
    close_viewer(first);

    // The second search closed after going back from its end.
    const Window second = await_viewer({first});
    ASSERT_NE(second, 0UL);
    x_->tap_key(XK_End);
    expect_lines(concat({first_step("1 10 11"), second_step("1 10 11")}));
    expect_pixels(second, FINAL);
    x_->tap_key(XK_Left);
    expect_pixels(second, STEP_ONE);
    close_viewer(second);
    expect_editor_back();

    quit_with_escape();
    EXPECT_EQ(whole_output(), concat({{"Pathmoor!"},
                                      first_step("1 1 2"),
                                      second_step("1 1 2"),
                                      first_step("1 10 11"),
                                      second_step("1 10 11")}));
}

// The difference view's badges.
const Rgb BOTH_CLOSED{255, 0, 255}, OTHER_CLOSED{0, 255, 255}, THIS_CLOSED{255, 140, 0};
PixelCheck badge(int col, int row, const Rgb& colour)
{
    return {col * CELL + 13, row * CELL + 13, colour,
            "badge of cell (" + std::to_string(col) + ", " + std::to_string(row) + ")"};
}

TEST_F(E2EPathmoor, CountersAndDifferenceViewInBothViewers)
{
    // Start (0, 0), target (2, 1): a 3 x 2 area in which the plain search
    // closes (1, 0) besides the three cells the greedy one closes.
    x_->tap_key(XK_1);
    click_cell(0, 0);
    x_->tap_key(XK_2);
    click_cell(2, 1);
    x_->tap_key(XK_Return);
    std::vector<Window> seen;
    for (const bool greedy : {false, true}) {
        SCOPED_TRACE(greedy ? "weight 10" : "weight 1");
        const Window viewer = await_viewer(seen);
        ASSERT_NE(viewer, 0UL);
        seen.push_back(viewer);
        // Away from the top-right corner, where the counters go.
        x_->move_pointer(viewer, 20, 120);

        switch_with(XK_c, viewer, {{200, 10, PANEL_FILL, "counters panel, top right"}});
        switch_with(XK_c, viewer, {{200, 10, BLACK, "cell (2, 0), panel gone"}});

        // Before any step, every cell the other search closes is its alone.
        switch_with(XK_d, viewer,
                    {badge(0, 0, OTHER_CLOSED), badge(1, 1, OTHER_CLOSED),
                     badge(2, 1, OTHER_CLOSED), badge(1, 0, greedy ? OTHER_CLOSED : BLACK)});
        x_->tap_key(XK_End);
        expect_pixels(viewer,
                      {badge(0, 0, BOTH_CLOSED), badge(1, 1, BOTH_CLOSED), badge(2, 1, BOTH_CLOSED),
                       badge(1, 0, greedy ? OTHER_CLOSED : THIS_CLOSED), start_margin(YELLOW)});
        switch_with(XK_d, viewer, {badge(1, 0, greedy ? OPEN_CELL : CLOSED_CELL)});
        close_viewer(viewer);
    }
    expect_editor_back();

    quit_with_escape();
    const std::vector<std::string> output = whole_output();
    EXPECT_EQ(std::count(output.begin(), output.end(), "total nodes expanded: 4"), 1);
    EXPECT_EQ(std::count(output.begin(), output.end(), "total nodes expanded: 3"), 1);
    EXPECT_EQ(output.back(), "total nodes expanded: 3");
}

TEST_F(E2EPathmoor, ResizedEditorKeepsSeventyPixelCellsForClicksAndMarkers)
{
    x_->resize(editor(), 800, 600);
    ASSERT_TRUE(x_->wait_size(editor(), 800, 600));

    // A click at (500, 400) lies in cell (7, 5).
    x_->tap_key(XK_1);
    click(500, 400);
    x_->tap_key(XK_2);
    click_cell(1, 1);

    // The start disc keeps its radius (16.4 px with a 3-px ring) and sits in
    // the middle of cell (7, 5); grid lines stay 70 px apart.
    expect_pixels(editor(), {{centre(7), centre(5), GREEN, "start disc centre"},
                             {centre(7) + 17, centre(5), WHITE, "start disc ring"},
                             {centre(7) + 23, centre(5), BLACK, "just outside the start disc"},
                             {centre(7), centre(5) - 23, BLACK, "just above the start disc"},
                             {centre(1), centre(1), YELLOW, "target disc centre"},
                             {560, 300, WHITE, "grid line at x = 560"},
                             {600, 300, BLACK, "between grid lines"}});

    // The search area runs from (1, 1) to (7, 5): 7 x 5 cells, the start
    // shifted to (6, 4) and the target to (0, 0).
    x_->tap_key(XK_Return);
    const Window first = await_viewer();
    ASSERT_NE(first, 0UL);
    const auto size = x_->geometry(first);
    EXPECT_EQ(size.width, 7 * CELL);
    EXPECT_EQ(size.height, 5 * CELL);
    expect_pixels(first, {{centre(6), centre(4), GREEN, "start disc"},
                          {centre(0), centre(0), YELLOW, "target disc"}});
    close_viewer(first);
    const Window second = await_viewer({first});
    ASSERT_NE(second, 0UL);
    close_viewer(second);
    expect_editor_back();
    EXPECT_EQ(x_->geometry(editor()).width, 800);

    quit_with_escape();
    EXPECT_EQ(whole_output(), std::vector<std::string>{"Pathmoor!"});
}

TEST_F(E2EPathmoor, WindowCloseEndsTheEditorWithStatusZero)
{
    x_->request_close(editor());
    expect_exit_status_zero();
    EXPECT_EQ(whole_output(), std::vector<std::string>{"Pathmoor!"});
}

TEST_F(E2EPathmoor, EscapeEndsTheEditorWithStatusZero)
{
    quit_with_escape();
    EXPECT_EQ(whole_output(), std::vector<std::string>{"Pathmoor!"});
}

// The windowing library's notice that vertical sync cannot be set, which a
// virtual X server always prompts, tells a user nothing and is not shown.
TEST_F(E2EPathmoor, StandardErrorLacksTheVerticalSyncNotice)
{
    quit_with_escape();
    EXPECT_EQ(app_->stderr_text().find("Setting vertical sync not supported"), std::string::npos)
        << app_->stderr_text();
}

// A press and release of a few milliseconds falls between two of the
// editor's looks at its keys; it ends the editor all the same.
TEST_F(E2EPathmoor, QuickEscapeTapEndsTheEditor)
{
    x_->quick_tap_key(XK_Escape);
    expect_exit_status_zero();
    EXPECT_EQ(whole_output(), std::vector<std::string>{"Pathmoor!"});
}

} // namespace
