#pragma once

// Shared parts of the input storms: a seeded random source whose seed is
// printed (and can be given back through STORM_SEED to replay a run), and an
// input sender that counts every X event it sends and keeps the pointer
// inside the part of a window that lies on the screen.

#include "xdriver.hpp"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace storm {

using xdriver::KeySym;
using xdriver::Millis;
using xdriver::Window;

// Fewest X events a storm sends before it winds down.
constexpr long kMinEvents = 5000;

// The events a storm sends: kMinEvents, or more if STORM_EVENTS asks for a
// longer soak.
inline long event_goal()
{
    if (const char* given = std::getenv("STORM_EVENTS"); given != nullptr && *given != '\0')
        return std::max(kMinEvents, std::atol(given));
    return kMinEvents;
}
// The resident-memory baseline is taken once this many events have gone out.
constexpr long kBaselineEvents = 1000;

// STORM_SEED if set, otherwise one taken from the clock. The seed is printed
// with the command that replays the run of the current test alone.
inline std::uint64_t seed()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string test_name = std::string(info->test_suite_name()) + "." + info->name();
    char binary[4096] = {};
    if (readlink("/proc/self/exe", binary, sizeof binary - 1) < 0)
        binary[0] = '\0';
    std::uint64_t value = 0;
    if (const char* given = std::getenv("STORM_SEED"); given != nullptr && *given != '\0') {
        value = std::strtoull(given, nullptr, 10);
    } else {
        value = static_cast<std::uint64_t>(
                    std::chrono::system_clock::now().time_since_epoch().count())
            % 1000000000ULL;
    }
    std::cout << "storm seed: " << value << "\n  replay: STORM_SEED=" << value
              << " scripts/with-xvfb.sh " << binary << " --gtest_filter=" << test_name
              << std::endl;
    ::testing::Test::RecordProperty("storm_seed", std::to_string(value));
    return value;
}

// Keys that neither program binds (Space is bound only in a viewer, Return
// only in the path editor; callers add them where they mean nothing).
// Escape and the digits 1 to 3 are left out, and so are the lock keys, whose
// state would outlive the test.
inline std::vector<KeySym> unbound_keys()
{
    std::vector<KeySym> keys;
    for (KeySym k = XK_a; k <= XK_z; ++k)
        keys.push_back(k);
    for (KeySym k = XK_F1; k <= XK_F12; ++k)
        keys.push_back(k);
    for (KeySym k : {XK_0, XK_4, XK_5, XK_6, XK_7, XK_8, XK_9, XK_Left, XK_Right, XK_Up, XK_Down,
                     XK_Home, XK_End, XK_Prior, XK_Next, XK_Insert, XK_Delete, XK_Tab,
                     XK_BackSpace, XK_minus, XK_equal, XK_comma, XK_period, XK_slash,
                     XK_semicolon, XK_apostrophe, XK_bracketleft, XK_bracketright, XK_backslash,
                     XK_grave, XK_Shift_L, XK_Control_L, XK_Alt_L, XK_KP_4, XK_KP_5, XK_KP_6,
                     XK_KP_7, XK_KP_8, XK_KP_9, XK_KP_0, XK_KP_Add, XK_KP_Subtract,
                     XK_KP_Multiply, XK_KP_Divide})
        keys.push_back(k);
    return keys;
}

inline const std::vector<KeySym> kDigitKeys = {XK_1, XK_2, XK_3, XK_KP_1, XK_KP_2, XK_KP_3};

// What a digit key chooses: 1, 2 or 3; 0 for any other key.
inline int digit_of(KeySym key)
{
    for (int i = 0; i < 3; ++i) {
        if (key == kDigitKeys[i] || key == kDigitKeys[i + 3])
            return i + 1;
    }
    return 0;
}

struct Point {
    int x = 0, y = 0;
};

// Sends input through XTEST and counts it: pointer motions, button and key
// presses and releases, resizes and close requests each count as one event.
// Between events it leaves a short pause, so that the X server is never
// flooded and the programs see input at a pace a frantic user could reach.
class Sender {
public:
    Sender(xdriver::XSession& x, std::uint64_t seed) : x_(x), main_(seed)
    {
        screen_ = x_.screen_size();
    }

    long events() const { return events_; }

    // While one lives, the sender draws from a stream of its own, seeded
    // from the main stream. What happens meanwhile may depend on the
    // program's pace (how many Space presses a search takes to end), but
    // the main stream goes on the same: a seed replays the same sequence
    // of the storm's main actions.
    class Substream {
    public:
        explicit Substream(Sender& sender)
            : sender_(sender), saved_(sender.random_), engine_(sender.main_())
        {
            sender_.random_ = &engine_;
        }
        ~Substream() { sender_.random_ = saved_; }
        Substream(const Substream&) = delete;
        Substream& operator=(const Substream&) = delete;

    private:
        Sender& sender_;
        std::mt19937_64* saved_;
        std::mt19937_64 engine_;
    };

    int uniform(int low, int high) // both included
    {
        return std::uniform_int_distribution<int>(low, high)(*random_);
    }
    bool chance(double p)
    {
        return std::uniform_real_distribution<double>(0.0, 1.0)(*random_) < p;
    }
    template <typename T>
    const T& pick(const std::vector<T>& items)
    {
        return items[static_cast<size_t>(uniform(0, static_cast<int>(items.size()) - 1))];
    }

    // The part of the window's client area that lies on the screen, as a
    // size from the window's top-left corner.
    Point visible_size(Window window)
    {
        const xdriver::Geometry g = x_.geometry(window);
        return {std::max(0, std::min(g.width, screen_.first - g.x)),
                std::max(0, std::min(g.height, screen_.second - g.y))};
    }

    // A random pixel of the visible part of the window.
    Point random_point(Window window)
    {
        const Point size = visible_size(window);
        return {uniform(0, std::max(size.x, 1) - 1), uniform(0, std::max(size.y, 1) - 1)};
    }

    // A size for a resize: anywhere from 1 x 1 to 1600 x 1200, the corners
    // and edges of that range now and then.
    Point random_size()
    {
        if (chance(0.15))
            return pick(std::vector<Point>{{1, 1}, {1600, 1200}, {1, 1200}, {1600, 1}});
        return {uniform(1, 1600), uniform(1, 1200)};
    }

    void move(Window window, Point p)
    {
        x_.move_pointer(window, p.x, p.y);
        sent();
    }
    void press(unsigned button)
    {
        x_.press_button(button);
        sent();
    }
    void release(unsigned button)
    {
        x_.release_button(button);
        sent();
    }
    void key(KeySym key, Millis hold)
    {
        x_.press_key(key);
        sent();
        xdriver::sleep_for(hold);
        x_.release_key(key);
        sent();
    }
    void resize(Window window, Point size)
    {
        x_.resize(window, size.x, size.y);
        sent();
    }
    void close(Window window)
    {
        x_.request_close(window);
        sent();
    }

private:
    void sent()
    {
        ++events_;
        xdriver::sleep_for(Millis(2));
    }

    xdriver::XSession& x_;
    std::mt19937_64 main_;
    std::mt19937_64* random_ = &main_;
    std::pair<int, int> screen_;
    long events_ = 0;
};

// Resident memory may grow by at most this much between the baseline and the
// end of a storm, both read in the same state: nothing placed, the window at
// 400 x 300. Heap that the allocator keeps for the next frame (the programs
// let it keep up to 16 MiB) and the GL driver's caches make the figure
// wander by up to about 3 MB over a storm. A leak of the work done would
// add far more: a viewer window with its frame buffers per search (60 to 90
// searches a storm), a copy of the field per press (300 or so), frame
// buffers per resize (up to 7.5 MB each).
constexpr long kMaxGrowthKib = 8 * 1024;

// The program's resident memory in KiB with its window back at 400 x 300
// and a moment to settle (a larger window holds larger frame buffers); 0 if
// the figure could not be read.
inline long settled_memory(Sender& send, xdriver::XSession& x, xdriver::Process& app,
                           Window window)
{
    send.resize(window, {400, 300});
    EXPECT_TRUE(x.wait_size(window, 400, 300));
    xdriver::sleep_for(Millis(500));
    app.available_lines();
    const auto kib = app.resident_kib();
    EXPECT_TRUE(kib.has_value()) << "no resident memory figure for the program";
    return kib.value_or(0);
}

// Under AddressSanitizer freed memory waits in a quarantine of up to 256 MB
// before it is reused, so resident memory grows with the work done whether
// or not anything leaks: the bound holds only in the normal build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryBoundApplies = false;
#else
constexpr bool kMemoryBoundApplies = true;
#endif

} // namespace storm
