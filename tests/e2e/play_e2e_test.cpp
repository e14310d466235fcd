// Playing a search at a chosen rate and the F1 panel of keys, in the real
// program with real key events.

#include "app_fixture.hpp"

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace e2e;

const std::string TITLE = "Pathmoor!";

// 17 expansions at weight 1.0, 11 at weight 10.0, with a path.
const char* const WINDING =
    "pathmoor scenario 1\n"
    "S.#...\n"
    "..#.#.\n"
    "..#.#.\n"
    "....#T\n";

class PlayFixture : public AppFixture {
protected:
    PlayFixture()
        : AppFixture(PATHMOOR_BIN, TITLE, 70),
          file_(::testing::TempDir() + "play-e2e-" + std::to_string(::getpid()) + ".pathmoor")
    {
        std::ofstream(file_, std::ios::binary) << WINDING;
        args_ = {file_};
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        std::remove(file_.c_str());
    }

    // Whether `window` has the title, waiting for it.
    bool wait_title(Window window, const std::string& title)
    {
        return xdriver::wait_until([&] {
            for (const Window found : x_->find_windows(title, app_->pid(), true)) {
                if (found == window)
                    return true;
            }
            return false;
        });
    }

    // Whether the middle of the window shows the key panel's box: most of a
    // row of pixels across the middle in its fill (the rest is text).
    bool shows_key_panel(Window window, int width, int height)
    {
        int fill = 0;
        for (int x = width / 2 - 50; x < width / 2 + 50; x += 5) {
            const auto colour = x_->pixel(window, x, height / 2);
            fill += colour && colour->near(PANEL_FILL, TOLERANCE) ? 1 : 0;
        }
        return fill >= 10;
    }

    void close(Window viewer)
    {
        x_->request_close(viewer);
        ASSERT_TRUE(x_->wait_not_viewable(viewer)) << "the viewer did not close";
    }

    std::string file_;
};

std::vector<std::string> trace_of(const std::string& file)
{
    xdriver::Process process(PATHMOOR_BIN, {"--trace", file});
    EXPECT_TRUE(process.read_to_end());
    process.wait_exit();
    return process.lines();
}

TEST_F(PlayFixture, PlayedAtAChosenRateTheConsoleIsThatOfASpaceWalk)
{
    x_->tap_key(XK_Return);
    const Window first = await_viewer({});
    ASSERT_NE(first, 0UL);
    // The rate changes while paused too: 16, 32, 64, 32, 16.
    for (const KeySym key : {XK_KP_Add, XK_equal, XK_minus, XK_KP_Subtract})
        x_->tap_key(key);
    x_->tap_key(XK_p);
    EXPECT_TRUE(wait_title(first, "Pathmoor! - playing, 16 expansions/s"));
    ASSERT_TRUE(wait_search_end()) << "play never reached the end";
    EXPECT_TRUE(wait_title(first, TITLE)) << "play stops at the end";
    close(first);

    // Space pauses: nothing more is printed until End.
    const Window second = await_viewer({first});
    ASSERT_NE(second, 0UL);
    x_->tap_key(XK_p);
    EXPECT_TRUE(wait_title(second, "Pathmoor! - playing, 16 expansions/s"));
    x_->tap_key(XK_space);
    EXPECT_TRUE(wait_title(second, TITLE));
    auto lines_so_far = [&] {
        app_->available_lines();
        return app_->lines().size();
    };
    xdriver::sleep_for(Millis(200));
    const std::size_t paused_at = lines_so_far();
    xdriver::sleep_for(Millis(400));
    EXPECT_EQ(lines_so_far(), paused_at) << "expansions while paused";
    x_->tap_key(XK_End);
    ASSERT_TRUE(wait_search_end());
    close(second);

    ASSERT_TRUE(x_->wait_viewable(main_window_)) << "the editor did not come back";
    quit_with_escape();
    std::vector<std::string> played = whole_output();
    ASSERT_FALSE(played.empty());
    played.erase(played.begin()); // the banner
    EXPECT_EQ(played, trace_of(file_));
}

TEST_F(PlayFixture, F1ShowsAndHidesThePanelOfKeysInEachWindow)
{
    const auto editor = x_->geometry(main_window_);
    EXPECT_FALSE(shows_key_panel(main_window_, editor.width, editor.height));
    x_->tap_key(XK_F1);
    EXPECT_TRUE(xdriver::wait_until(
        [&] { return shows_key_panel(main_window_, editor.width, editor.height); }));
    x_->tap_key(XK_F1);
    EXPECT_TRUE(xdriver::wait_until(
        [&] { return !shows_key_panel(main_window_, editor.width, editor.height); }));

    // Off in a new window: the viewer opens without it.
    x_->tap_key(XK_F1);
    ASSERT_TRUE(xdriver::wait_until(
        [&] { return shows_key_panel(main_window_, editor.width, editor.height); }));
    x_->tap_key(XK_Return);
    const Window viewer = await_viewer({});
    ASSERT_NE(viewer, 0UL);
    const auto size = x_->geometry(viewer);
    ASSERT_TRUE(wait_for_grid(viewer));
    EXPECT_FALSE(shows_key_panel(viewer, size.width, size.height));
    x_->tap_key(XK_F1);
    EXPECT_TRUE(
        xdriver::wait_until([&] { return shows_key_panel(viewer, size.width, size.height); }));
    x_->tap_key(XK_F1);
    EXPECT_TRUE(
        xdriver::wait_until([&] { return !shows_key_panel(viewer, size.width, size.height); }));
}

} // namespace
