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

constexpr int kCell = 25;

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
    if ((button != "left" && button != "right")
        || line != button + " down at " + pair_text(echo.x, echo.y))
        return std::nullopt;
    echo.left = button == "left";
    return echo;
}

// "block coords -> (X, Y)": the cell; nothing for any other line.
std::optional<std::pair<int, int>> parse_cell(const std::string& line)
{
    int x = 0, y = 0;
    if (std::sscanf(line.c_str(), "block coords -> (%d, %d)", &x, &y) != 2
        || line != "block coords -> " + pair_text(x, y))
        return std::nullopt;
    return std::make_pair(x, y);
}

class StormHeatloom : public AppFixture {
protected:
    StormHeatloom() : AppFixture(HEATLOOM_BIN, "Heatloom!", kCell) {}

    Window window() const { return main_window_; }

    // Moves the pointer and remembers where it went: a press is echoed with
    // the last position the program saw, which must be one of these.
    void move(storm::Sender& send, Point p)
    {
        send.move(window(), p);
        positions_.insert({p.x, p.y});
    }

    long settled_memory(storm::Sender& send)
    {
        return storm::settled_memory(send, *x_, *app_, window());
    }

    std::set<std::pair<int, int>> positions_;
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
    const std::vector<unsigned> buttons = {kLeftButton, kLeftButton, kLeftButton, kRightButton,
                                           kRightButton, kMiddleButton};

    long baseline_kib = -1;
    long presses = 0, resizes = 0;
    const long goal = storm::event_goal();
    long next_sample = storm::kBaselineEvents;
    while (send.events() < goal) {
        if (send.events() >= next_sample) {
            const long kib = settled_memory(send);
            if (baseline_kib < 0)
                baseline_kib = kib;
            std::cout << "resident memory after " << send.events() << " events: " << kib << " KiB"
                      << std::endl;
            next_sample += 1000;
        }

        const int action = send.uniform(0, 99);
        if (action < 45) {
            // A press; most are held across a pass or two of the program's
            // loop so that it sees the edge, some are too short to be seen.
            move(send, send.random_point(window()));
            const unsigned button = send.pick(buttons);
            send.press(button);
            xdriver::sleep_for(Millis(send.chance(0.75) ? send.uniform(40, 90) : send.uniform(0, 15)));
            send.release(button);
            ++presses;
        } else if (action < 55) {
            // A drag: the press counts where it went down.
            move(send, send.random_point(window()));
            const unsigned button = send.pick(buttons);
            send.press(button);
            for (int step = send.uniform(2, 8); step > 0; --step) {
                xdriver::sleep_for(Millis(send.uniform(5, 30)));
                move(send, send.random_point(window()));
            }
            send.release(button);
            ++presses;
        } else if (action < 70) {
            move(send, send.random_point(window()));
        } else if (action < 80) {
            send.key(send.pick(storm::kDigitKeys), Millis(send.uniform(5, 60)));
        } else if (action < 94) {
            send.key(send.pick(other_keys), Millis(send.uniform(5, 60)));
        } else {
            send.resize(window(), send.random_size());
            ++resizes;
            xdriver::sleep_for(Millis(send.uniform(0, 60)));
        }
        xdriver::sleep_for(Millis(send.uniform(0, 10)));
        app_->available_lines(); // keep the pipe drained
        ASSERT_TRUE(app_->running()) << "the program ended during the storm";
    }
    const long events = send.events();
    const long end_kib = settled_memory(send);

    // Every echo is a pair: the pixel the program saw the press at, and
    // that pixel divided by the cell size.
    const std::vector<std::string> lines = app_->lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Heatloom!");
    std::set<std::pair<int, int>> occupied;
    long placed = 0, removed = 0, right_presses_on_empty = 0;
    for (size_t i = 1; i < lines.size(); i += 2) {
        const auto press = parse_press(lines[i]);
        ASSERT_TRUE(press) << "line " << i + 1 << " is no press echo: \"" << lines[i] << "\"";
        ASSERT_LT(i + 1, lines.size()) << "the press echo on line " << i + 1 << " has no cell line";
        const auto block = parse_cell(lines[i + 1]);
        ASSERT_TRUE(block) << "line " << i + 2 << " is no cell line: \"" << lines[i + 1] << "\"";
        EXPECT_TRUE(positions_.count({press->x, press->y}) != 0)
            << "line " << i + 1 << ": the pointer never went to " << pair_text(press->x, press->y);
        EXPECT_EQ(*block, std::make_pair(press->x / kCell, press->y / kCell)) << "line " << i + 2;
        if (press->left) {
            occupied.insert(*block);
            ++placed;
        } else if (occupied.erase(*block) != 0) {
            ++removed;
        } else {
            ++right_presses_on_empty;
        }
    }
    std::cout << "storm figures: " << events << " events (" << presses << " presses or drags, "
              << resizes << " resizes); " << placed << " objects placed, " << removed
              << " removed, " << right_presses_on_empty << " right presses on empty cells; "
              << "resident memory " << baseline_kib << " KiB after " << storm::kBaselineEvents
              << " events, " << end_kib << " KiB at the end" << std::endl;
    EXPECT_GT(placed, 100) << "too few presses were seen for the storm to mean much";
    EXPECT_GT(removed, 10);
    if (storm::kMemoryBoundApplies) {
        EXPECT_LE(end_kib - baseline_kib, storm::kMaxGrowthKib)
            << "resident memory grew with the work done";
    }

    // The scripted answer: an ally placed in cell (5, 2) at pixel (137, 62).
    app_->available_lines();
    const size_t before = app_->lines().size();
    x_->tap_key(XK_1);
    x_->move_pointer(window(), 137, 62);
    xdriver::sleep_for(Millis(30));
    x_->press_button(kLeftButton);
    const auto echo = app_->read_line();
    x_->release_button(kLeftButton);
    ASSERT_TRUE(echo.has_value()) << "no echo of the scripted press";
    EXPECT_EQ(*echo, "left down at (137, 62)");
    expect_lines({"block coords -> (5, 2)"});
    expect_pixels(window(), {{137, 62, kGreen, "ally disc in cell (5, 2)"}});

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
    if (!storm::kMemoryBoundApplies)
        GTEST_SKIP() << "the sanitizer's quarantine holds freed memory";
    storm::Sender send(*x_, 1);
    auto round = [&] {
        send.resize(window(), send.random_size());
        xdriver::sleep_for(Millis(50));
        for (const unsigned button : {kLeftButton, kRightButton, kLeftButton}) {
            send.move(window(), send.random_point(window()));
            send.press(button);
            xdriver::sleep_for(Millis(60));
            send.release(button);
        }
        app_->available_lines();
    };
    for (int i = 0; i < 5; ++i)
        round();
    const long before = settled_memory(send);
    for (int i = 0; i < 80; ++i)
        round();
    const long after = settled_memory(send);
    std::cout << "resident memory " << before << " KiB before 80 rounds, " << after
              << " KiB after" << std::endl;
    EXPECT_LE(after - before, storm::kMaxGrowthKib);
    quit_with_escape();
}

} // namespace
