// Both workbenches on a managed desktop: each test starts an X server of
// its own with the openbox window manager and checks, from what the window
// manager reports, that the windows are framed with their title and a close
// button, that focus moves between editor and viewers without the test's
// help, and that closing through the window manager ends windows as the
// programs' own close handling expects.

#include "app_fixture.hpp"
#include "managed_desktop.hpp"

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace e2e;

struct Workbench {
    std::string binary;
    std::string title;
    int block_size;
};

const Workbench PATHMOOR{PATHMOOR_BIN, "Pathmoor!", 70};
const Workbench HEATLOOM{HEATLOOM_BIN, "Heatloom!", 25};

// Names a case in test listings by the program's title.
void PrintTo(const Workbench& workbench, std::ostream* out)
{
    *out << workbench.title;
}

std::string workbench_name(const ::testing::TestParamInfo<Workbench>& info)
{
    return info.param.title.substr(0, info.param.title.size() - 1);
}

// AppFixture started on the managed desktop instead of the test run's
// display.
class OnManagedDesktop : public AppFixture {
protected:
    explicit OnManagedDesktop(const Workbench& workbench)
        : AppFixture(workbench.binary, workbench.title, workbench.block_size)
    {
    }

    void SetUp() override
    {
        try {
            desktop_ = std::make_unique<ManagedDesktop>(OPENBOX_CONFIG);
        } catch (const std::exception& error) {
            FAIL() << error.what();
        }
        AppFixture::SetUp();
    }

    // The program and the test's connection go before their X server.
    void TearDown() override
    {
        AppFixture::TearDown();
        app_.reset();
        x_.reset();
        desktop_.reset();
    }

    Display* display() const { return x_->display(); }

    // The window manager has framed the window: a frame on the root holds
    // it, with a title bar above it showing `title`, and offers to close it.
    void expect_framed(Window window)
    {
        Decoration decoration;
        // The window manager sets its properties just after it maps the frame.
        const bool complete = xdriver::wait_until([&] {
            decoration = read_decoration(display(), window);
            return !decoration.parent_is_root && decoration.title_bar() > 0 &&
                   decoration.allows("_NET_WM_ACTION_CLOSE");
        });
        EXPECT_TRUE(complete) << "no frame with a title bar and a close action came";
        EXPECT_FALSE(decoration.parent_is_root) << "the window sits on the root, unframed";
        EXPECT_GT(decoration.title_bar(), 0) << "no title bar above the window";
        EXPECT_TRUE(decoration.allows("_NET_WM_ACTION_CLOSE"))
            << "the window manager offers no close button";
        EXPECT_EQ(decoration.net_wm_name, title_) << "the title bar shows another name";

        // The frame encloses the window with the title bar above it.
        const xdriver::Geometry client = x_->geometry(window);
        EXPECT_EQ(client.y - decoration.frame.y, decoration.title_bar());
        EXPECT_GE(decoration.frame.height, client.height + decoration.title_bar());
        EXPECT_GE(decoration.frame.width, client.width);
    }

    void close_and_wait_gone(Window window)
    {
        close_through_window_manager(display(), window);
        ASSERT_TRUE(x_->wait_not_viewable(window)) << "the window did not close";
    }

    std::unique_ptr<ManagedDesktop> desktop_;
};

class ManagedEditor : public OnManagedDesktop, public ::testing::WithParamInterface<Workbench> {
protected:
    ManagedEditor() : OnManagedDesktop(GetParam()) {}
};

TEST_P(ManagedEditor, FramedWithItsTitleAndACloseButtonAndEndsOnEscape)
{
    expect_framed(main_window_);
    EXPECT_EQ(active_window(display()), main_window_)
        << "the window manager does not count the editor as the active window";
    quit_with_escape();
    EXPECT_EQ(whole_output(), std::vector<std::string>{title_});
}

TEST_P(ManagedEditor, ClosingThroughTheWindowManagerEndsItWithStatusZero)
{
    close_through_window_manager(display(), main_window_);
    expect_exit_status_zero();
    EXPECT_EQ(whole_output(), std::vector<std::string>{title_});
}

INSTANTIATE_TEST_SUITE_P(E2E, ManagedEditor, ::testing::Values(PATHMOOR, HEATLOOM), workbench_name);

class ManagedPathmoor : public OnManagedDesktop {
protected:
    ManagedPathmoor() : OnManagedDesktop(PATHMOOR) {}

    int centre(int cell) const { return cell * block_size_ + block_size_ / 2; }

    // A viewer opens and takes the focus on its own; the editor is hidden.
    Window await_viewer(const std::vector<Window>& seen)
    {
        return AppFixture::await_viewer(seen, MainWindow::Hidden);
    }
};

// The two expansions of a search from cell (0, 0) to cell (1, 1); `straight`
// is the cost triple of the two orthogonal neighbours, which carries the
// weight.
std::vector<std::string> worked_example_trace(const std::string& straight)
{
    return {"not in open list",    "G H F = " + straight, "not in open list",
            "G H F = " + straight, "not in open list",    "G H F = 1.41421 0 1.41421",
            "in open list",        "G H F = " + straight, "in open list",
            "G H F = " + straight, "(0, 0) -> (1, 1)",    "total nodes expanded: 2"};
}

TEST_F(ManagedPathmoor, ViewersTakeSpaceAndCloseThroughTheWindowManager)
{
    x_->tap_key(XK_1);
    x_->click(main_window_, centre(0), centre(0), LEFT_BUTTON);
    x_->tap_key(XK_2);
    x_->click(main_window_, centre(1), centre(1), LEFT_BUTTON);
    x_->tap_key(XK_Return);

    // The first viewer is framed too and takes Space at once.
    const Window first = await_viewer({});
    ASSERT_NE(first, 0UL);
    expect_framed(first);
    const auto first_trace = worked_example_trace("1 1 2");
    x_->tap_key(XK_space);
    expect_lines({first_trace.begin(), first_trace.begin() + 6});
    x_->tap_key(XK_space);
    expect_lines({first_trace.begin() + 6, first_trace.end()});
    close_and_wait_gone(first);

    // Closing the first viewer through the window manager starts the
    // second search, whose viewer takes Space in turn.
    const Window second = await_viewer({first});
    ASSERT_NE(second, 0UL);
    const auto second_trace = worked_example_trace("1 10 11");
    x_->tap_key(XK_space);
    expect_lines({second_trace.begin(), second_trace.begin() + 6});
    x_->tap_key(XK_space);
    expect_lines({second_trace.begin() + 6, second_trace.end()});
    close_and_wait_gone(second);

    // The editor comes back framed, with the focus, and takes keys again.
    ASSERT_TRUE(x_->wait_viewable(main_window_)) << "the editor did not come back";
    ASSERT_TRUE(x_->wait_focused(main_window_)) << "the editor did not get the focus back";
    expect_framed(main_window_);
    x_->tap_key(XK_Return);
    const Window again = await_viewer({first, second});
    ASSERT_NE(again, 0UL);
    close_and_wait_gone(again);
    const Window again_second = await_viewer({first, second, again});
    ASSERT_NE(again_second, 0UL);
    close_and_wait_gone(again_second);
    ASSERT_TRUE(x_->wait_focused(main_window_)) << "the editor did not get the focus back";

    close_through_window_manager(display(), main_window_);
    expect_exit_status_zero();
    std::vector<std::string> expected{title_};
    for (const char* straight : {"1 1 2", "1 10 11"}) {
        const auto trace = worked_example_trace(straight);
        expected.insert(expected.end(), trace.begin(), trace.end());
    }
    EXPECT_EQ(whole_output(), expected);
}

// A map larger than the screen: the editor opens as large as the window
// manager's work area allows with the frame around it, so that the title bar
// and the map's last row both stay on the 1280 x 1024 screen.
class ManagedLargeMap : public OnManagedDesktop, public ::testing::WithParamInterface<Workbench> {
protected:
    ManagedLargeMap() : OnManagedDesktop(GetParam())
    {
        const std::string map = ::testing::TempDir() + "managed-large-" +
                                GetParam().title.substr(0, GetParam().title.size() - 1) + ".map";
        // More cells than the screen holds at their own size either way.
        const int columns = 2000 / GetParam().block_size, rows = 1600 / GetParam().block_size;
        std::ofstream file(map);
        file << "type octile\nheight " << rows << "\nwidth " << columns << "\nmap\n";
        for (int row = 0; row < rows; ++row)
            file << std::string(static_cast<std::size_t>(columns), '.') << '\n';
        args_ = {map};
        // Fitted, the grid lines are not where the start-up check looks.
        starts_with_grid_ = false;
    }
};

// Waits until the window manager has framed `window` grown past 300 pixels,
// then checks that the frame and the window's last row lie on the 1280 x
// 1024 screen, nearly as tall as the screen.
void expect_framed_on_screen(Display* display, xdriver::XSession& x, Window window)
{
    constexpr int SCREEN_HEIGHT = 1024, SCREEN_WIDTH = 1280;
    Decoration decoration;
    xdriver::Geometry client;
    const auto on_screen = [&] {
        return decoration.frame.x >= 0 && decoration.frame.y >= 0 &&
               decoration.frame.y + decoration.frame.height <= SCREEN_HEIGHT &&
               client.y + client.height <= SCREEN_HEIGHT &&
               decoration.frame.x + decoration.frame.width <= SCREEN_WIDTH;
    };
    // Grown and framed: the window manager has placed the grown window. A
    // window opened large may show its first size for a moment before the
    // fit to the room reaches it, so the wait is for the fitted frame.
    const bool placed = xdriver::wait_until([&] {
        decoration = read_decoration(display, window);
        client = x.geometry(window);
        return !decoration.parent_is_root && decoration.title_bar() > 0 && client.height > 300 &&
               decoration.frame.height >= client.height + decoration.title_bar() && on_screen();
    });
    EXPECT_TRUE(placed) << "the window was never grown, framed and on the screen";
    EXPECT_GE(decoration.frame.y, 0) << "the title bar starts above the screen";
    EXPECT_GE(decoration.frame.x, 0);
    EXPECT_LE(decoration.frame.y + decoration.frame.height, SCREEN_HEIGHT)
        << "the frame runs past the screen's bottom";
    EXPECT_LE(client.y + client.height, SCREEN_HEIGHT) << "the last row is off the screen";
    EXPECT_LE(decoration.frame.x + decoration.frame.width, SCREEN_WIDTH);
    // Nearly as tall as the screen: the room was not given away.
    EXPECT_GE(decoration.frame.height, SCREEN_HEIGHT - 40);
}

TEST_P(ManagedLargeMap, OpensWithItsTitleBarAndLastRowOnTheScreen)
{
    if (!GRIDBENCH_X11)
        GTEST_SKIP() << "the work area and the frame come from the window manager through the "
                        "X11 build's edge (GRIDBENCH_X11); the portable build has the screen";
    expect_framed_on_screen(display(), *x_, main_window_);
    quit_with_escape();
}

INSTANTIATE_TEST_SUITE_P(E2E, ManagedLargeMap, ::testing::Values(PATHMOOR, HEATLOOM),
                         workbench_name);

// A search area larger than the screen: its viewer opens within the work
// area less its frame, as the editor does.
class ManagedLargeSearch : public ManagedPathmoor {
protected:
    ManagedLargeSearch()
    {
        map_ = ::testing::TempDir() + "managed-large-search.map";
        const int columns = 2000 / block_size_, rows = 1600 / block_size_;
        std::ofstream file(map_);
        file << "type octile\nheight " << rows << "\nwidth " << columns << "\nmap\n";
        for (int row = 0; row < rows; ++row)
            file << std::string(static_cast<std::size_t>(columns), '.') << '\n';
        std::ofstream scen(map_ + ".scen");
        scen << "version 1\n0\tmaps/managed-large-search.map\t" << columns << '\t' << rows
             << "\t0\t0\t" << columns - 1 << '\t' << rows - 1 << "\t0\n";
        args_ = {map_ + ".scen:2"};
        starts_with_grid_ = false;
    }
    std::string map_;
};

TEST_F(ManagedLargeSearch, ItsViewerOpensWithItsTitleBarAndLastRowOnTheScreen)
{
    if (!GRIDBENCH_X11)
        GTEST_SKIP() << "the work area and the frame come from the window manager through the "
                        "X11 build's edge (GRIDBENCH_X11); the portable build has the screen";
    x_->tap_key(XK_Return);
    const Window first = await_viewer({});
    ASSERT_NE(first, 0UL);
    expect_framed_on_screen(display(), *x_, first);
    close_and_wait_gone(first);
    const Window second = await_viewer({first});
    ASSERT_NE(second, 0UL);
    close_and_wait_gone(second);
    ASSERT_TRUE(x_->wait_viewable(main_window_));
    quit_with_escape();
}

} // namespace
