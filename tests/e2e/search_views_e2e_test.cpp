// The editor's own views of its searches, driven through the X server: the
// live search that follows every edit (L), and every search side by side in
// one window (Shift+Return).

#include "app_fixture.hpp"
#include "temp_folder.hpp"

#include <X11/keysym.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace e2e;

constexpr int CELL = 70;
const Rgb BLOCKED_CELL{175, 175, 175};
const Rgb CLOSED_CELL{175, 0, 0};
const Rgb OPEN_CELL{0, 0, 175};
const Rgb COLUMN_LINE{128, 128, 128};

int centre(int cell)
{
    return cell * CELL + CELL / 2;
}
// A pixel inside a cell's inset square that no disc or link covers.
int corner(int cell)
{
    return cell * CELL + 10;
}

// A 2048 x 2048 open map whose problem runs from the bottom-right corner
// to the top-right one, walled in: the search closes every other cell, over
// four million expansions, those at the map's top-left (in view) among the
// last, as they lie furthest from both.
class LiveLargeMap : public AppFixture {
protected:
    static constexpr int SIDE = 2048;

    LiveLargeMap() : AppFixture(PATHMOOR_BIN, "Pathmoor!", CELL)
    {
        const std::string map = folder_ / "walled.map";
        std::ofstream out(map);
        out << "type octile\nheight " << SIDE << "\nwidth " << SIDE << "\nmap\n";
        const std::string open(SIDE, '.');
        out << open.substr(2) << "@.\n" << open.substr(2) << "@@\n";
        for (int y = 2; y < SIDE; ++y)
            out << open << '\n';
        std::ofstream(map + ".scen")
            << "version 1\n0\twalled.map\t" << SIDE << '\t' << SIDE << '\t' << SIDE - 1 << '\t'
            << SIDE - 1 << '\t' << SIDE - 1 << "\t0\t0\n";
        args_ = {map + ".scen:2"};
        // It opens fitted: no grid at the cells' own size.
        starts_with_grid_ = false;
        patience_ = Millis(60000);
    }

    TempFolder folder_{"live"};
};

// While the search runs the editor takes clicks: one placed during the
// search shows at once, long before the search reaches the cells around
// it, and the search starts again with it to the same end.
TEST_F(LiveLargeMap, AClickDuringTheSearchIsPlacedAtOnce)
{
    // Z: the cells at their own size, the map's top-left corner in view.
    x_->tap_key(XK_z);
    ASSERT_TRUE(wait_for_grid(main_window_));
    x_->tap_key(XK_l);
    x_->click(main_window_, centre(3), centre(2), LEFT_BUTTON);
    expect_pixels(main_window_, {{centre(3), centre(2), BLOCKED_CELL, "the cell clicked"},
                                 {corner(4), corner(2), BLACK, "not reached yet"}});
    expect_pixels(main_window_, {{corner(4), corner(2), CLOSED_CELL, "closed by the search"},
                                 {centre(3), centre(2), BLOCKED_CELL, "the cell clicked"},
                                 {corner(1), corner(1), CLOSED_CELL, "closed by the search"}});
    // L again: the editor's own picture.
    x_->tap_key(XK_l);
    expect_pixels(main_window_, {{corner(4), corner(2), BLACK, "no search"},
                                 {centre(3), centre(2), BLOCKED_CELL, "the cell clicked"}});
    // The click is an unsaved edit of the file: Escape twice.
    x_->tap_key(XK_Escape);
    x_->tap_key(XK_Escape);
    expect_exit_status_zero();
    EXPECT_EQ(whole_output(), std::vector<std::string>{"Pathmoor!"});
}

// A scenario file, Shift+Return in its editor, and the trace the same
// file's searches write without a window.
class SideBySide : public AppFixture {
protected:
    SideBySide() : AppFixture(PATHMOOR_BIN, "Pathmoor!", CELL) {}

    void open_on(const std::string& rows)
    {
        file_ = folder_ / "side.pathmoor";
        std::ofstream(file_) << "pathmoor scenario 1\n" << rows;
        args_ = {file_};
        AppFixture::SetUp();
    }
    void SetUp() override {}

    std::vector<std::string> headless_trace()
    {
        xdriver::Process process(PATHMOOR_BIN, {"--trace", file_});
        EXPECT_TRUE(process.read_to_end());
        process.wait_exit();
        return process.lines();
    }

    Window open_side_by_side()
    {
        x_->press_key(XK_Shift_L);
        x_->tap_key(XK_Return);
        x_->release_key(XK_Shift_L);
        const Window window = new_window({main_window_});
        EXPECT_NE(window, 0UL) << "no window opened";
        EXPECT_TRUE(x_->wait_focused(window)) << "the window did not take the focus";
        return window;
    }

    void close_and_quit(Window window)
    {
        x_->request_close(window);
        ASSERT_TRUE(x_->wait_not_viewable(window));
        ASSERT_TRUE(x_->wait_viewable(main_window_)) << "the editor did not come back";
        ASSERT_TRUE(wait_takes_keys(main_window_));
        quit_with_escape();
    }

    TempFolder folder_{"side"};
    std::string file_;
};

// Walked to the end with End, the one window prints the trace the viewers
// of Return print one after the other.
TEST_F(SideBySide, WalkedToTheEndPrintsWhatReturnPrints)
{
    open_on("S...\n.##.\n...T\n");
    if (HasFatalFailure())
        return;
    const Window window = open_side_by_side();
    ASSERT_NE(window, 0UL);
    const auto size = x_->geometry(window);
    EXPECT_EQ(size.width, 2 * 4 * CELL + 2);
    EXPECT_EQ(size.height, 3 * CELL);
    const std::vector<std::string> trace = headless_trace();
    x_->tap_key(XK_End);
    expect_lines(trace);
    close_and_quit(window);
    EXPECT_EQ(whole_output().size(), trace.size() + 1) << "more lines after the walk";
}

// One Space steps both columns; the second search's lines wait until the
// first search has ended, then follow it.
TEST_F(SideBySide, OneStepMovesEveryColumnAndTheTraceKeepsTheirOrder)
{
    open_on("S\n.T\n");
    if (HasFatalFailure())
        return;
    const Window window = open_side_by_side();
    ASSERT_NE(window, 0UL);
    const int second = 2 * CELL + 2;
    expect_pixels(window, {{10, 10, OPEN_CELL, "the first column's start"},
                           {second + 10, 10, OPEN_CELL, "the second column's start"},
                           {2 * CELL, 70, COLUMN_LINE, "the line between"},
                           {2 * CELL + 1, 70, COLUMN_LINE, "the line between"}});
    const std::vector<std::string> trace = headless_trace();
    ASSERT_EQ(trace.size(), 24U);
    x_->tap_key(XK_space);
    expect_pixels(window, {{10, 10, CLOSED_CELL, "the first column's start"},
                           {second + 10, 10, CLOSED_CELL, "the second column's start"},
                           {second + 70 + 10, 70 + 10, OPEN_CELL, "the second column's target"}});
    // The first expansion of the first search, and nothing of the second.
    expect_lines(std::vector<std::string>(trace.begin(), trace.begin() + 6));
    xdriver::sleep_for(Millis(300));
    EXPECT_TRUE(app_->available_lines().empty());
    x_->tap_key(XK_space);
    expect_lines(std::vector<std::string>(trace.begin() + 6, trace.end()));
    close_and_quit(window);
}

} // namespace
