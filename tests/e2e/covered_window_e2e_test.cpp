// Windows that open or come back under a full-screen window that another
// client keeps above everything (a screen locker, a presentation): the
// programs wait for nothing while they are covered, spend no CPU, and show
// their picture once the cover goes. Each test runs on a managed desktop of
// its own, whose window manager keeps new windows below the cover.

#include "app_fixture.hpp"
#include "managed_desktop.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace e2e;

// A covered program may use a little CPU for its pacing; one that waits by
// spinning uses a whole core. The bound tells the two apart on a loaded
// machine.
constexpr double MAX_CORE_SHARE = 0.2;
constexpr Millis CPU_WINDOW{3000};

// A screen-sized window above all others, as the window manager keeps a
// window that asks to stay above.
class Cover {
public:
    explicit Cover(Display* display) : display_(display)
    {
        const int screen = DefaultScreen(display);
        window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0,
                                      DisplayWidth(display, screen), DisplayHeight(display, screen),
                                      0, 0, 0x404040);
        XStoreName(display, window_, "cover");
        const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
        const Atom wanted[] = {XInternAtom(display, "_NET_WM_STATE_ABOVE", False),
                               XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False)};
        XChangeProperty(display, window_, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(wanted), 2);
        XMapWindow(display, window_);
        XSync(display, False);
    }
    ~Cover() { remove(); }
    Cover(const Cover&) = delete;
    Cover& operator=(const Cover&) = delete;

    Window window() const { return window_; }

    void remove()
    {
        if (window_ == 0)
            return;
        XDestroyWindow(display_, window_);
        XSync(display_, False);
        window_ = 0;
    }

private:
    Display* display_;
    Window window_ = 0;
};

class CoveredWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        try {
            desktop_ = std::make_unique<ManagedDesktop>(OPENBOX_CONFIG);
            x_ = std::make_unique<xdriver::XSession>();
        } catch (const std::exception& error) {
            FAIL() << error.what();
        }
    }

    void TearDown() override
    {
        if (app_ && HasFailure())
            std::cerr << "--- stderr of the program:\n" << app_->stderr_text() << "---\n";
        cover_.reset();
        app_.reset();
        x_.reset();
        desktop_.reset();
    }

    void start(const std::string& binary, const std::string& title)
    {
        app_ = std::make_unique<xdriver::Process>(binary);
        const auto banner = app_->read_line();
        ASSERT_TRUE(banner.has_value()) << "no banner";
        ASSERT_EQ(*banner, title);
    }

    void raise_cover()
    {
        cover_ = std::make_unique<Cover>(x_->display());
        // A window manager just started may not take the first request to
        // map a window yet.
        bool shown = false;
        for (int attempt = 0; attempt < 20 && !shown; ++attempt) {
            XMapWindow(x_->display(), cover_->window());
            shown = x_->wait_viewable(cover_->window(), Millis(500));
        }
        ASSERT_TRUE(shown) << "the cover never showed";
        xdriver::sleep_for(Millis(200)); // the window manager settles its stacking
    }

    // The program's share of a core over a few seconds.
    double core_share()
    {
        const auto before = app_->cpu_seconds();
        const auto start = xdriver::Clock::now();
        xdriver::sleep_for(CPU_WINDOW);
        const auto after = app_->cpu_seconds();
        const std::chrono::duration<double> elapsed = xdriver::Clock::now() - start;
        if (!before || !after)
            return 1.0;
        return (*after - *before) / elapsed.count();
    }

    void expect_no_spin(const std::string& while_what)
    {
        ASSERT_TRUE(app_->running()) << "the program ended " << while_what;
        const double share = core_share();
        std::cout << "CPU " << while_what << ": " << share * 100 << " % of a core" << std::endl;
        EXPECT_LT(share, MAX_CORE_SHARE) << "the program spins " << while_what;
    }

    // The window shows the white grid line between its first two columns.
    bool shows_grid(Window window, int block_size)
    {
        const int y = block_size + block_size / 2;
        return xdriver::wait_until([&] {
            for (const int x : {block_size - 1, block_size}) {
                const auto colour = x_->pixel(window, x, y);
                if (colour && colour->near(WHITE, TOLERANCE))
                    return true;
            }
            return false;
        });
    }

    std::unique_ptr<ManagedDesktop> desktop_;
    std::unique_ptr<xdriver::XSession> x_;
    std::unique_ptr<xdriver::Process> app_;
    std::unique_ptr<Cover> cover_;
};

TEST_F(CoveredWindow, HeatloomOpensUnderTheCoverWithoutSpinningAndDrawsOnceUncovered)
{
    ASSERT_NO_FATAL_FAILURE(raise_cover());
    ASSERT_NO_FATAL_FAILURE(start(HEATLOOM_BIN, "Heatloom!"));
    const Window editor = x_->wait_for_window("Heatloom!", app_->pid(), {});
    ASSERT_NE(editor, 0UL) << "the window never opened";
    ASSERT_NO_FATAL_FAILURE(expect_no_spin("while its window opens covered"));

    cover_->remove();
    EXPECT_TRUE(shows_grid(editor, 25)) << "no picture once uncovered";
    x_->request_close(editor);
    const auto status = app_->wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
}

// The editor is uncovered while the scenario is placed; its viewers open
// and the editor comes back under the cover.
TEST_F(CoveredWindow, PathmoorViewersAndTheEditorComeBackUnderTheCoverWithoutSpinning)
{
    ASSERT_NO_FATAL_FAILURE(start(PATHMOOR_BIN, "Pathmoor!"));
    const Window editor = x_->wait_for_window("Pathmoor!", app_->pid(), {});
    ASSERT_NE(editor, 0UL);
    ASSERT_TRUE(x_->wait_focused(editor));
    ASSERT_TRUE(shows_grid(editor, 70));
    x_->tap_key(XK_1);
    x_->click(editor, 35, 35, LEFT_BUTTON);
    x_->tap_key(XK_2);
    x_->click(editor, 105, 105, LEFT_BUTTON);

    ASSERT_NO_FATAL_FAILURE(raise_cover());
    x_->tap_key(XK_Return); // the editor keeps the focus under the cover
    std::vector<Window> seen{editor};
    for (const char* which : {"first", "second"}) {
        const Window viewer = x_->wait_for_window("Pathmoor!", app_->pid(), seen);
        ASSERT_NE(viewer, 0UL) << "the " << which << " viewer never opened";
        seen.push_back(viewer);
        ASSERT_NO_FATAL_FAILURE(
            expect_no_spin(std::string("while the ") + which + " viewer is covered"));
        x_->request_close(viewer);
        ASSERT_TRUE(x_->wait_not_viewable(viewer));
    }
    ASSERT_TRUE(x_->wait_viewable(editor)) << "the editor did not come back";
    ASSERT_NO_FATAL_FAILURE(expect_no_spin("while the editor is back under the cover"));

    cover_->remove();
    // The start marker: green in the middle of cell (0, 0).
    EXPECT_TRUE(x_->wait_pixels(editor, {{35, 35, GREEN, "start marker"}}, TOLERANCE))
        << "no picture once uncovered";
    x_->request_close(editor);
    const auto status = app_->wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
}

} // namespace
