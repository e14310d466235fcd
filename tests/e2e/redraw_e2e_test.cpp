// The programs present a frame only when their picture changes: an idle
// window presents none, an input that changes the picture presents one, one
// that does not presents none, and a window whose contents the X server
// threw away is painted again. Frames are counted by a wrapper of
// glXSwapBuffers preloaded into the program.

#include "app_fixture.hpp"

#include <X11/Xlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace e2e;

// How long a window is left alone to show that it presents nothing.
const Millis QUIET{1500};

// The frame count the preloaded wrapper keeps in a file of its own.
class FrameCounter {
public:
    FrameCounter()
    {
        char name[] = "/tmp/frame-count-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            return;
        const std::uint64_t zero = 0;
        const bool written = write(fd, &zero, sizeof zero) == sizeof zero;
        close(fd);
        if (written)
            path_ = name;
        else
            std::remove(name);
    }
    ~FrameCounter()
    {
        if (!path_.empty())
            std::remove(path_.c_str());
    }
    FrameCounter(const FrameCounter&) = delete;
    FrameCounter& operator=(const FrameCounter&) = delete;
    const std::string& path() const { return path_; }

    std::uint64_t frames() const
    {
        std::uint64_t count = 0;
        std::ifstream file(path_, std::ios::binary);
        file.read(reinterpret_cast<char*>(&count), sizeof count);
        return count;
    }

private:
    std::string path_;
};

// Starts the program with the counter preloaded; nothing else it starts
// inherits the preload.
class PresentedFrames : public AppFixture {
protected:
    PresentedFrames(std::string binary, std::string title, int block_size)
        : AppFixture(std::move(binary), std::move(title), block_size)
    {
    }

    void SetUp() override
    {
        ASSERT_FALSE(counter_.path().empty()) << "cannot make the frame count file";
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string saved_asan = asan != nullptr ? asan : "";
        // The sanitizer runtime wants to be the first library loaded.
        setenv("ASAN_OPTIONS", (saved_asan + ":verify_asan_link_order=0").c_str(), 1);
        setenv("LD_PRELOAD", FRAME_COUNTER_LIB, 1);
        setenv("FRAME_COUNT_FILE", counter_.path().c_str(), 1);
        AppFixture::SetUp();
        unsetenv("LD_PRELOAD");
        unsetenv("FRAME_COUNT_FILE");
        if (asan != nullptr)
            setenv("ASAN_OPTIONS", saved_asan.c_str(), 1);
        else
            unsetenv("ASAN_OPTIONS");
    }

    std::uint64_t frames() const { return counter_.frames(); }

    // Lets the start-up frames settle, then expects none for a while.
    void expect_idle(const std::string& what)
    {
        xdriver::sleep_for(Millis(300));
        const std::uint64_t before = frames();
        xdriver::sleep_for(QUIET);
        EXPECT_EQ(frames(), before) << what << ": frames presented while nothing changed";
    }

    // Waits for at least one frame after `before`.
    void expect_new_frame(std::uint64_t before, const std::string& what)
    {
        EXPECT_TRUE(xdriver::wait_until([&] { return frames() > before; }))
            << what << ": no frame presented";
    }

    // Paints a magenta square over part of the window from another client,
    // as a window moving away leaves garbage behind, then tells the program
    // the area was exposed: it must paint its picture again.
    void spoil_and_expose(Window window, int x, int y)
    {
        Display* display = x_->display();
        GC gc = XCreateGC(display, window, 0, nullptr);
        XSetForeground(display, gc, 0xff00ff);
        XFillRectangle(display, window, gc, x, y, 20, 20);
        XFreeGC(display, gc);
        XSync(display, False);
        const auto spoiled = x_->pixel(window, x + 10, y + 10);
        ASSERT_TRUE(spoiled.has_value());
        ASSERT_TRUE(spoiled->near(Rgb{255, 0, 255}, TOLERANCE)) << "the test could not paint";
        XClearArea(display, window, 0, 0, 0, 0, True);
        XSync(display, False);
    }

private:
    FrameCounter counter_;
};

class RedrawHeatloom : public PresentedFrames {
protected:
    RedrawHeatloom() : PresentedFrames(HEATLOOM_BIN, "Heatloom!", 25) {}

    // A left press and release at pixel (137, 62), each seen on the console.
    void place_ally_in_cell_5_2()
    {
        x_->move_pointer(main_window_, 137, 62);
        xdriver::sleep_for(Millis(30));
        x_->press_button(LEFT_BUTTON);
        expect_lines({"left down at (137, 62)"});
        x_->release_button(LEFT_BUTTON);
        expect_lines({"block coords -> (5, 2)"});
    }
};

TEST_F(RedrawHeatloom, FramesFollowThePictureNotTheLoop)
{
    const Window window = main_window_;
    expect_idle("idle editor");

    // Pointer motion and a kind key change nothing that is shown.
    for (int x = 30; x < 300; x += 40)
        x_->move_pointer(window, x, 150);
    x_->tap_key(XK_2);
    x_->tap_key(XK_1);
    expect_idle("pointer moved and kind chosen");

    // A left press places an ally: one more frame, showing it.
    std::uint64_t before = frames();
    place_ally_in_cell_5_2();
    expect_new_frame(before, "object placed");
    expect_pixels(window, {{137, 62, GREEN, "the ally's disc"}});
    expect_idle("after placing");

    // Garbage over the field is painted over again once the area is exposed
    // (the portable build sees no exposures).
    if (GRIDBENCH_X11) {
        before = frames();
        spoil_and_expose(window, 120, 45);
        expect_new_frame(before, "exposed");
        expect_pixels(window, {{134, 59, GREEN, "the ally's disc, painted again"}});
        expect_idle("after the exposure");
    }

    // A resize changes the picture.
    before = frames();
    x_->resize(window, 437, 260);
    ASSERT_TRUE(x_->wait_size(window, 437, 260));
    expect_new_frame(before, "resized");
    expect_idle("after the resize");

    quit_with_escape();
}

TEST_F(RedrawHeatloom, EachViewOrFrontLinePressPresentsOneFrame)
{
    const Window window = main_window_;
    place_ally_in_cell_5_2();
    expect_idle("after placing");

    for (const KeySym key : {XK_v, XK_f}) {
        const std::uint64_t before = frames();
        x_->tap_key(key);
        expect_new_frame(before, xdriver::key_name(key));
        xdriver::sleep_for(Millis(300));
        EXPECT_EQ(frames(), before + 1) << xdriver::key_name(key) << ": one frame for one change";
        expect_idle(std::string("after ") + xdriver::key_name(key));
    }
    expect_pixels(window, {{128, 53, BLUE, "cell (5, 2) in the allies view"}});

    quit_with_escape();
}

// Spreading draws a frame for each pass that took a step, and none once a
// step moves no cell by more than 1e-9; a new unit starts it again.
TEST_F(RedrawHeatloom, SpreadingStopsDrawingOnceItSettles)
{
    const Window window = main_window_;
    place_ally_in_cell_5_2();
    expect_idle("after placing");

    std::uint64_t before = frames();
    x_->tap_key(XK_t);
    for (int faster = 0; faster < 6; ++faster)
        x_->tap_key(XK_KP_Add); // 640 steps a second
    xdriver::sleep_for(Millis(500));
    EXPECT_GT(frames(), before + 5) << "spreading drew no frames";
    // A few hundred steps settle the 17 x 13 field.
    EXPECT_TRUE(xdriver::wait_until(
        [&] {
            const std::uint64_t seen = frames();
            xdriver::sleep_for(Millis(400));
            return frames() == seen;
        },
        Millis(8000)))
        << "spreading never settled";
    expect_idle("settled spreading");

    before = frames();
    x_->move_pointer(window, 312, 212);
    xdriver::sleep_for(Millis(30));
    x_->press_button(RIGHT_BUTTON);
    expect_lines({"right down at (312, 212)"});
    x_->release_button(RIGHT_BUTTON);
    expect_lines({"block coords -> (12, 8)"});
    expect_new_frame(before, "a press while settled");
    quit_with_escape();
}

class RedrawPathmoor : public PresentedFrames {
protected:
    RedrawPathmoor() : PresentedFrames(PATHMOOR_BIN, "Pathmoor!", 70) {}
};

TEST_F(RedrawPathmoor, EditorAndViewerPresentOnlyWhatChanged)
{
    const Window editor = main_window_;
    expect_idle("idle editor");

    // Start (0, 0) and target (1, 1): each placement shows.
    std::uint64_t before = frames();
    x_->tap_key(XK_1);
    x_->click(editor, 35, 35, LEFT_BUTTON);
    expect_new_frame(before, "start placed");
    before = frames();
    x_->tap_key(XK_2);
    x_->click(editor, 105, 105, LEFT_BUTTON);
    expect_new_frame(before, "target placed");
    // A right press on an empty cell changes nothing.
    x_->click(editor, 315, 245, RIGHT_BUTTON);
    expect_idle("editor after editing");

    if (GRIDBENCH_X11) { // the portable build sees no exposures
        before = frames();
        spoil_and_expose(editor, 150, 150);
        expect_new_frame(before, "editor exposed");
        expect_pixels(editor, {{160, 160, BLACK, "background painted again"}});
    }

    // The first viewer: idle between steps, one frame per step.
    x_->tap_key(XK_Return);
    const Window viewer = new_window({editor});
    ASSERT_NE(viewer, 0UL) << "no viewer window opened";
    ASSERT_TRUE(x_->wait_focused(viewer));
    ASSERT_TRUE(wait_for_grid(viewer));
    expect_idle("viewer before any step");
    before = frames();
    x_->tap_key(XK_space);
    expect_lines({"not in open list", "G H F = 1 1 2"});
    expect_new_frame(before, "first step");
    expect_idle("viewer after a step");

    // The start cell, closed after the first step: red over black beside
    // the start disc, painted again after an exposure.
    if (GRIDBENCH_X11) {
        before = frames();
        spoil_and_expose(viewer, 45, 45);
        expect_new_frame(before, "viewer exposed");
        expect_pixels(viewer, {{55, 55, Rgb{175, 0, 0}, "closed start cell, painted again"}});
        expect_idle("viewer after the exposure");
    }

    // Walking back and switching panels present a frame each; keys that
    // change nothing present none.
    before = frames();
    x_->tap_key(XK_Left);
    expect_new_frame(before, "a step back");
    x_->tap_key(XK_Left);
    x_->tap_key(XK_Home);
    expect_idle("Left and Home on the first frame");
    before = frames();
    x_->tap_key(XK_d);
    expect_new_frame(before, "difference view on");
    before = frames();
    x_->tap_key(XK_End);
    expect_lines({"not in open list", "G H F = 1 1 2", "not in open list",
                  "G H F = 1.41421 0 1.41421", "in open list", "G H F = 1 1 2", "in open list",
                  "G H F = 1 1 2", "(0, 0) -> (1, 1)", "total nodes expanded: 2"});
    expect_new_frame(before, "End");
    x_->tap_key(XK_End);
    x_->tap_key(XK_Right);
    expect_idle("End and Right on the final frame, the difference view on");

    x_->request_close(viewer);
    ASSERT_TRUE(x_->wait_not_viewable(viewer));
    const Window second = new_window({editor, viewer});
    ASSERT_NE(second, 0UL);
    x_->request_close(second);
    ASSERT_TRUE(x_->wait_not_viewable(second));

    // The editor, shown again, shows its scenario.
    ASSERT_TRUE(x_->wait_viewable(editor));
    expect_pixels(editor, {{35, 35, GREEN, "start disc"}, {105, 105, YELLOW, "target disc"}});
    expect_idle("editor back after the searches");
    quit_with_escape();
}

// A viewer of a winding search of 17 expansions, opened from a file.
class RedrawPlay : public PresentedFrames {
protected:
    RedrawPlay()
        : PresentedFrames(PATHMOOR_BIN, "Pathmoor!", 70),
          file_(::testing::TempDir() + "redraw-play-" + std::to_string(::getpid()) + ".pathmoor")
    {
        std::ofstream(file_) << "pathmoor scenario 1\nS.#...\n..#.#.\n..#.#.\n....#T\n";
        args_ = {file_};
    }
    void TearDown() override
    {
        PresentedFrames::TearDown();
        std::remove(file_.c_str());
    }

    std::string file_;
};

TEST_F(RedrawPlay, NoFramesWhilePausedOrAtTheEnd)
{
    x_->tap_key(XK_Return);
    const Window viewer = new_window({main_window_});
    ASSERT_NE(viewer, 0UL) << "no viewer window opened";
    ASSERT_TRUE(x_->wait_focused(viewer));
    ASSERT_TRUE(wait_for_grid(viewer));

    // Slow play shows each expansion; paused, it shows nothing more.
    for (int i = 0; i < 3; ++i)
        x_->tap_key(XK_minus); // 2 a second
    std::uint64_t before = frames();
    x_->tap_key(XK_p);
    expect_new_frame(before, "playing");
    x_->tap_key(XK_p);
    expect_idle("paused");

    // Played fast to the end, then still.
    for (int i = 0; i < 10; ++i)
        x_->tap_key(XK_KP_Add);
    x_->tap_key(XK_p);
    EXPECT_TRUE(wait_search_end()) << "play never reached the end";
    expect_idle("play at the end");
    x_->request_close(viewer);
    ASSERT_TRUE(x_->wait_not_viewable(viewer));
}

} // namespace
