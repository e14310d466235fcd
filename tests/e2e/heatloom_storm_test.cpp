// A seeded storm of real X input against the influence-map workbench:
// presses and drags of all three buttons anywhere in the window, the digit
// keys and random other keys, resizes from 1 x 1 to 1600 x 1200. Every echo
// on the console is checked, resident memory must not grow with the work
// done, and afterwards a scripted press still gets its exact answer.

#include "app_fixture.hpp"
#include "storm.hpp"

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace e2e;
using storm::Point;

constexpr int CELL = 25;

std::string pair_text(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// "left down at (X, Y)" or "right down at (X, Y)": the button and the pixel;
// nothing for any other line.
struct PressEcho {
    bool left = false;
    int x = 0, y = 0;
};
std::optional<PressEcho> parse_press(const std::string& line)
{
    char word[8] = {};
    PressEcho echo;
    if (std::sscanf(line.c_str(), "%7s down at (%d, %d)", word, &echo.x, &echo.y) != 3)
        return std::nullopt;
    const std::string button = word;
    if ((button != "left" && button != "right") ||
        line != button + " down at " + pair_text(echo.x, echo.y))
        return std::nullopt;
    echo.left = button == "left";
    return echo;
}

// "block coords -> (X, Y)": the cell; nothing for any other line.
std::optional<std::pair<int, int>> parse_cell(const std::string& line)
{
    int x = 0, y = 0;
    if (std::sscanf(line.c_str(), "block coords -> (%d, %d)", &x, &y) != 2 ||
        line != "block coords -> " + pair_text(x, y))
        return std::nullopt;
    return std::make_pair(x, y);
}

class StormHeatloom : public AppFixture {
protected:
    StormHeatloom() : AppFixture(HEATLOOM_BIN, "Heatloom!", CELL) {}

    Window window() const { return main_window_; }

    // Moves the pointer and remembers where it went: a press is echoed with
    // the last position the program saw, which must be one of these.
    void move(storm::Sender& send, Point p)
    {
        send.move(window(), p);
        positions_.insert({p.x, p.y});
    }

    // Checks console lines as they come: every echo is a pair, the pixel
    // the program saw the press at and that pixel divided by the cell size.
    // Keeps track of the occupied cells and of what the presses did.
    void absorb(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            ++line_number_;
            if (!pending_) {
                pending_ = parse_press(line);
                ASSERT_TRUE(pending_)
                    << "line " << line_number_ << " is no press echo: \"" << line << "\"";
                EXPECT_TRUE(positions_.count({pending_->x, pending_->y}) != 0)
                    << "line " << line_number_ << ": the pointer never went to "
                    << pair_text(pending_->x, pending_->y);
                continue;
            }
            const auto block = parse_cell(line);
            ASSERT_TRUE(block) << "line " << line_number_ << " is no cell line: \"" << line << "\"";
            EXPECT_EQ(*block, std::make_pair(pending_->x / CELL, pending_->y / CELL))
                << "line " << line_number_;
            if (pending_->left) {
                occupied_.insert(*block);
                ++placed_;
            } else if (occupied_.erase(*block) != 0) {
                ++removed_;
            } else {
                ++right_presses_on_empty_;
            }
            pending_.reset();
        }
    }

    // Presses the button at a window pixel, holds it until the program has
    // echoed the press, and releases it.
    void press_until_echoed(Point p, unsigned button)
    {
        x_->move_pointer(window(), p.x, p.y);
        positions_.insert({p.x, p.y});
        xdriver::sleep_for(Millis(20));
        x_->press_button(button);
        std::vector<std::string> echo;
        for (int i = 0; i < 2; ++i) {
            if (const auto line = app_->read_line(patience_))
                echo.push_back(*line);
        }
        x_->release_button(button);
        ASSERT_EQ(echo.size(), 2U) << "no echo of a press at " << pair_text(p.x, p.y);
        absorb(echo);
    }

    // Removes every object with right presses, each followed by a left
    // press on a spare cell, whose object the last right press removes.
    void clear_all_objects()
    {
        x_->resize(window(), 1600, 1200); // every cell the storm reached lies on the screen
        ASSERT_TRUE(x_->wait_size(window(), 1600, 1200));
        xdriver::sleep_for(Millis(300));
        absorb(app_->available_lines());
        ASSERT_FALSE(pending_) << "a press echo without its cell line";
        const Point spare{2, 2};
        const std::vector<std::pair<int, int>> cells(occupied_.begin(), occupied_.end());
        for (const auto& [col, row] : cells) {
            if (col == 0 && row == 0)
                continue;
            // A corner of the cell: the whole cell need not lie on the screen.
            ASSERT_NO_FATAL_FAILURE(
                press_until_echoed({col * CELL + 2, row * CELL + 2}, RIGHT_BUTTON));
            ASSERT_NO_FATAL_FAILURE(press_until_echoed(spare, LEFT_BUTTON));
        }
        ASSERT_NO_FATAL_FAILURE(press_until_echoed(spare, RIGHT_BUTTON));
        ASSERT_TRUE(occupied_.empty());
    }

    // Memory in a state that the work done does not change: no objects,
    // the window at 400 x 300. The presses that clear the map are no part
    // of the storm's figures.
    void sample_cleared_memory(storm::Sender& send, std::vector<storm::MemorySample>& samples)
    {
        const long placed = placed_, removed = removed_;
        clear_all_objects();
        placed_ = placed, removed_ = removed;
        if (HasFatalFailure())
            return;
        samples.push_back(storm::settled_memory(send, *x_, *app_, window()));
        std::cout << "memory " << storm::describe(samples.back()) << std::endl;
    }

    std::set<std::pair<int, int>> positions_;
    std::set<std::pair<int, int>> occupied_;
    std::optional<PressEcho> pending_;
    long line_number_ = 1; // the banner
    long placed_ = 0, removed_ = 0, right_presses_on_empty_ = 0;
};

TEST_F(StormHeatloom, SeededInputStorm)
{
    storm::Sender send(*x_, storm::seed());
    const std::vector<xdriver::KeySym> other_keys = [] {
        auto keys = storm::unbound_keys();
        keys.push_back(XK_space);
        keys.push_back(XK_Return);
        return keys;
    }();
    const std::vector<unsigned> buttons = {LEFT_BUTTON,  LEFT_BUTTON,  LEFT_BUTTON,
                                           RIGHT_BUTTON, RIGHT_BUTTON, MIDDLE_BUTTON};

    std::vector<storm::MemorySample> samples;
    long presses = 0, resizes = 0;
    while (send.events() < storm::event_goal()) {
        if (storm::sample_due(samples, send.events())) {
            sample_cleared_memory(send, samples);
            ASSERT_FALSE(HasFatalFailure());
        }

        const int action = send.uniform(0, 99);
        if (action < 45) {
            // A press; most are held across a pass or two of the program's
            // loop, some are quick taps that fall inside one pass.
            move(send, send.random_point(window()));
            const unsigned button = send.pick(buttons);
            send.press(button);
            xdriver::sleep_for(
                Millis(send.chance(0.75) ? send.uniform(40, 90) : send.uniform(0, 15)));
            send.release(button);
            ++presses;
        } else if (action < 55) {
            // A drag: the press counts where it went down. A drag with the
            // middle button pans the view, which the storm's model of clicks
            // leaves out: the middle button only clicks.
            move(send, send.random_point(window()));
            const unsigned button = send.pick(buttons);
            send.press(button);
            for (int step = button == MIDDLE_BUTTON ? 0 : send.uniform(2, 8); step > 0; --step) {
                xdriver::sleep_for(Millis(send.uniform(5, 30)));
                move(send, send.random_point(window()));
            }
            send.release(button);
            ++presses;
        } else if (action < 70) {
            move(send, send.random_point(window()));
        } else if (action < 80) {
            send.key(send.pick(storm::DIGIT_KEYS), Millis(send.uniform(5, 60)));
        } else if (action < 94) {
            send.key(send.pick(other_keys), Millis(send.uniform(5, 60)));
        } else {
            send.resize(window(), send.random_size());
            ++resizes;
            xdriver::sleep_for(Millis(send.uniform(0, 60)));
        }
        xdriver::sleep_for(Millis(send.uniform(0, 10)));
        ASSERT_NO_FATAL_FAILURE(absorb(app_->available_lines()));
        ASSERT_TRUE(app_->running()) << "the program ended during the storm";
    }
    const long events = send.events();
    const long objects_left = static_cast<long>(occupied_.size());
    sample_cleared_memory(send, samples);
    ASSERT_FALSE(HasFatalFailure());
    std::cout << "storm figures: " << events << " events (" << presses << " presses or drags, "
              << resizes << " resizes); " << placed_ << " objects placed, " << removed_
              << " removed by right presses, " << objects_left << " left at the end" << std::endl;
    EXPECT_GT(placed_, 100) << "too few presses were seen for the storm to mean much";
    EXPECT_GT(removed_, 10);
    storm::check_memory(samples);

    // With every object gone the whole field is black: no influence is
    // left behind by the storm's objects.
    std::vector<PixelCheck> black;
    for (int col = 0; col < 16; ++col) {
        for (int row = 0; row < 12; ++row)
            black.push_back(
                {col * CELL + 12, row * CELL + 12, BLACK, "cell " + pair_text(col, row)});
    }
    expect_pixels(window(), black);

    // The scripted answer: an ally placed in cell (5, 2) at pixel (137, 62).
    const size_t before = app_->lines().size();
    x_->tap_key(XK_1);
    x_->move_pointer(window(), 137, 62);
    xdriver::sleep_for(Millis(30));
    x_->press_button(LEFT_BUTTON);
    const auto echo = app_->read_line();
    x_->release_button(LEFT_BUTTON);
    ASSERT_TRUE(echo.has_value()) << "no echo of the scripted press";
    EXPECT_EQ(*echo, "left down at (137, 62)");
    expect_lines({"block coords -> (5, 2)"});
    expect_pixels(window(), {{137, 62, GREEN, "ally disc in cell (5, 2)"},
                             {129, 54, BLUE, "cell (5, 2) outside the disc"}});

    quit_with_escape();
    const auto output = whole_output();
    EXPECT_EQ(output.size(), before + 2) << "output after the scripted press";
}

} // namespace

namespace {

// Resizing makes the graphics driver free the window's frame buffers (up to
// 7.5 MB each at 1600 x 1200) and allocate new ones; placing and removing
// objects in between leaves small blocks wherever the allocator likes.
// Resident memory must come back to where it was, however often that
// happens: it once grew by a frame buffer every few rounds, since the C
// library served such large blocks from its heap, where the small blocks
// kept the freed ones from being returned or reused.
TEST_F(StormHeatloom, ResizingWhilePlacingDoesNotGrowResidentMemory)
{
    if (!storm::MEMORY_BOUND_APPLIES)
        GTEST_SKIP() << "the sanitizer's quarantine holds freed memory";
    storm::Sender send(*x_, 1);
    auto round = [&] {
        send.resize(window(), send.random_size());
        xdriver::sleep_for(Millis(50));
        for (const unsigned button : {LEFT_BUTTON, RIGHT_BUTTON, LEFT_BUTTON}) {
            send.move(window(), send.random_point(window()));
            send.press(button);
            xdriver::sleep_for(Millis(60));
            send.release(button);
        }
        app_->available_lines();
    };
    for (int i = 0; i < 5; ++i)
        round();
    const long before = storm::settled_memory(send, *x_, *app_, window()).resident_kib;
    for (int i = 0; i < 80; ++i)
        round();
    const long after = storm::settled_memory(send, *x_, *app_, window()).resident_kib;
    std::cout << "resident memory " << before << " KiB before 80 rounds, " << after << " KiB after"
              << std::endl;
    EXPECT_LE(after - before, storm::MAX_GROWTH_KIB);
    quit_with_escape();
}

} // namespace
