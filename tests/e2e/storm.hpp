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
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace storm {

using xdriver::KeySym;
using xdriver::Millis;
using xdriver::Window;

// Fewest X events a storm sends before it winds down.
constexpr long MIN_EVENTS = 5000;

// The events a storm sends: MIN_EVENTS, or more if STORM_EVENTS asks for a
// longer soak.
inline long event_goal()
{
    if (const char* given = std::getenv("STORM_EVENTS"); given != nullptr && *given != '\0')
        return std::max(MIN_EVENTS, std::atol(given));
    return MIN_EVENTS;
}
// The resident-memory baseline is taken once this many events have gone out.
constexpr long BASELINE_EVENTS = 1000;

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
                    std::chrono::system_clock::now().time_since_epoch().count()) %
                1000000000ULL;
    }
    std::cout << "storm seed: " << value << "\n  replay: STORM_SEED=" << value
              << " scripts/with-xvfb.sh " << binary << " --gtest_filter=" << test_name << std::endl;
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
    // I shows the cell inspector, whose panel the storm's pictures leave out;
    // in heatloom V changes the view and F draws the front line, which the
    // pictures leave out too. Z zooms the path editor and viewers out to fit,
    // after which the storm's pixel-to-cell arithmetic no longer holds. P
    // plays a path search on its own, which the storm's model of a search
    // leaves out, and F1 shows the panel of keys, which the pictures leave
    // out. 4, + and - paint and size the path editor's costs, which the
    // storm's model of a search leaves out, and E writes heatloom's costs
    // file into the working folder. H and T choose the path searches'
    // estimate and tie rule: the path storm sends them itself and follows
    // what they choose; in heatloom T spreads the influence and Q marks the
    // safest cell, which the storm's model of the field leaves out. F12
    // writes a picture of the window into the working folder at every press.
    // L keeps a search in the path editor, drawn over the cells the storm's
    // pictures look at, and its memory beside the cleared scenario's.
    for (KeySym k = XK_a; k <= XK_z; ++k)
        if (k != XK_i && k != XK_v && k != XK_f && k != XK_z && k != XK_p && k != XK_e &&
            k != XK_h && k != XK_t && k != XK_q && k != XK_l)
            keys.push_back(k);
    for (KeySym k = XK_F2; k <= XK_F11; ++k)
        keys.push_back(k);
    for (KeySym k : {XK_0,         XK_5,           XK_6,          XK_7,           XK_8,
                     XK_9,         XK_Left,        XK_Right,      XK_Up,          XK_Down,
                     XK_Home,      XK_End,         XK_Prior,      XK_Next,        XK_Insert,
                     XK_Delete,    XK_Tab,         XK_BackSpace,  XK_comma,       XK_period,
                     XK_slash,     XK_semicolon,   XK_apostrophe, XK_bracketleft, XK_bracketright,
                     XK_backslash, XK_grave,       XK_Shift_L,    XK_Control_L,   XK_Alt_L,
                     XK_KP_5,      XK_KP_6,        XK_KP_7,       XK_KP_8,        XK_KP_9,
                     XK_KP_0,      XK_KP_Multiply, XK_KP_Divide})
        keys.push_back(k);
    return keys;
}

inline const std::vector<KeySym> DIGIT_KEYS = {XK_1, XK_2, XK_3, XK_KP_1, XK_KP_2, XK_KP_3};

// What a digit key chooses: 1, 2 or 3; 0 for any other key.
inline int digit_of(KeySym key)
{
    for (int i = 0; i < 3; ++i) {
        if (key == DIGIT_KEYS[i] || key == DIGIT_KEYS[i + 3])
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
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(*random_) < p; }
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
// 400 x 300, the program idle long enough to have given back the heap it
// keeps for its next frames. The GL driver's caches, filling up to their
// limits, and the free gaps in the heap smaller than a page make the figure
// wander by up to about 2 MB over a storm. A leak of the work done would
// add far more: a viewer window with its frame buffers per search (60 to 90
// searches a storm), a copy of the field per press (300 or so), frame
// buffers per resize (up to 7.5 MB each).
constexpr long MAX_GROWTH_KIB = 8L * 1024;

// Where a program's resident memory lies, in KiB: the main heap; the heaps
// the C library makes for other threads (the software renderer's), which
// sit at 64 MiB boundaries; other anonymous mappings (large blocks, the
// driver's buffers); shared memory (the window's images shared with the X
// server); mapped files (libraries, fonts); and the rest (stacks).
struct MemorySample {
    long events = 0;
    long resident_kib = 0;
    long heap_kib = 0, thread_heaps_kib = 0, anonymous_kib = 0, shared_kib = 0, files_kib = 0;
};

inline MemorySample read_memory(pid_t pid, long events)
{
    MemorySample sample;
    sample.events = events;
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    long* category = nullptr;
    long other_kib = 0;
    constexpr unsigned long THREAD_HEAP_ALIGNMENT = 64UL << 20;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long start = 0, end = 0;
        char perms[8] = {};
        unsigned long offset = 0, inode = 0;
        char device[16] = {};
        int path_at = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx %7s %lx %15s %lu %n", &start, &end, perms, &offset,
                        device, &inode, &path_at) == 6) {
            const std::string path = path_at > 0 ? line.substr(static_cast<size_t>(path_at)) : "";
            if (path == "[heap]")
                category = &sample.heap_kib;
            else if (path.empty() && start % THREAD_HEAP_ALIGNMENT == 0 &&
                     end - start <= THREAD_HEAP_ALIGNMENT)
                category = &sample.thread_heaps_kib;
            else if (path.empty())
                category = &sample.anonymous_kib;
            else if (path.rfind("/SYSV", 0) == 0 || path.rfind("/dev/shm", 0) == 0 ||
                     path.rfind("/memfd:", 0) == 0)
                category = &sample.shared_kib;
            else if (path.front() == '/')
                category = &sample.files_kib;
            else
                category = &other_kib;
            continue;
        }
        long kib = 0;
        if (category != nullptr && std::sscanf(line.c_str(), "Rss: %ld kB", &kib) == 1) {
            *category += kib;
            sample.resident_kib += kib;
        }
    }
    return sample;
}

inline std::string describe(const MemorySample& sample)
{
    std::ostringstream text;
    text << "after " << sample.events << " events: resident " << sample.resident_kib
         << " KiB (main heap " << sample.heap_kib << ", thread heaps " << sample.thread_heaps_kib
         << ", other anonymous " << sample.anonymous_kib << ", shared " << sample.shared_kib
         << ", files " << sample.files_kib << ")";
    return text.str();
}

// With STORM_MALLOC_INFO naming a directory, the C library's own account
// of the program's heaps (malloc_info's XML: every arena's size, its free
// blocks, the blocks mapped on their own) goes to <dir>/<pid>-<events>.xml
// at each reading, asked for through gdb while the program sleeps between
// passes, and its memory map (smaps) beside it. Off by default: it needs
// gdb and the right to attach.
inline void write_allocator_report(pid_t pid, long events)
{
    const char* dir = std::getenv("STORM_MALLOC_INFO");
    if (dir == nullptr || *dir == '\0')
        return;
    const std::string path =
        std::string(dir) + "/" + std::to_string(pid) + "-" + std::to_string(events) + ".xml";
    // The executable through /proc: a rebuild may have replaced the file.
    const std::string proc = "/proc/" + std::to_string(pid);
    const std::string command =
        "gdb -batch -nx -ex 'set $f = (void*) fopen(\"" + path +
        "\", \"w\")' -ex 'call (int) malloc_info(0, $f)' -ex 'call (int) fclose($f)' " + proc +
        "/exe " + std::to_string(pid) + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        std::cout << "no allocator report: " << command << std::endl;
    std::ifstream smaps(proc + "/smaps");
    std::ofstream(path.substr(0, path.size() - 4) + ".smaps") << smaps.rdbuf();
}

// How long a program with nothing to draw waits before it gives the memory
// kept for its frames back, plus a margin.
constexpr Millis IDLE_SETTLE{1500};

// The program's memory with its window back at 400 x 300 and time to go
// idle (a larger window holds larger frame buffers, and a busy program
// keeps freed memory for its next frames), counted against the events the
// storm has sent.
inline MemorySample settled_memory(Sender& send, xdriver::XSession& x, xdriver::Process& app,
                                   Window window)
{
    send.resize(window, {400, 300});
    EXPECT_TRUE(x.wait_size(window, 400, 300));
    xdriver::sleep_for(IDLE_SETTLE);
    app.available_lines();
    const MemorySample sample = read_memory(app.pid(), send.events());
    EXPECT_GT(sample.resident_kib, 0) << "no resident memory figure for the program";
    write_allocator_report(app.pid(), sample.events);
    return sample;
}

// Memory is read with the scene cleared after BASELINE_EVENTS, then every
// SAMPLE_EVENTS, and at the end.
constexpr long SAMPLE_EVENTS = 5000;

// Whether the sample due after the last one is due now.
inline bool sample_due(const std::vector<MemorySample>& samples, long events)
{
    if (samples.empty())
        return events >= BASELINE_EVENTS;
    return events >= (samples.back().events / SAMPLE_EVENTS + 1) * SAMPLE_EVENTS;
}

// Under AddressSanitizer freed memory waits in a quarantine of up to 256 MB
// before it is reused, so resident memory grows with the work done whether
// or not anything leaks: the bound holds only in the normal build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MEMORY_BOUND_APPLIES = false;
#else
constexpr bool MEMORY_BOUND_APPLIES = true;
#endif

// Memory that keeps rising over the second half of a long storm: the
// least-squares slope of resident memory against events over the samples
// of the last half, in KiB per 10,000 events. A slope fits through the
// wander of single samples (the driver's caches, a frame buffer more or
// less) that a comparison of two samples would take for a trend.
inline double late_slope_kib_per_10k(const std::vector<MemorySample>& samples)
{
    if (samples.empty())
        return 0.0;
    const double half = static_cast<double>(samples.back().events) / 2.0;
    double n = 0, sum_x = 0, sum_y = 0, sum_xx = 0, sum_xy = 0;
    for (const MemorySample& s : samples) {
        if (static_cast<double>(s.events) < half)
            continue;
        const double x = static_cast<double>(s.events) / 10000.0;
        const double y = static_cast<double>(s.resident_kib);
        n += 1, sum_x += x, sum_y += y, sum_xx += x * x, sum_xy += x * y;
    }
    const double spread = n * sum_xx - sum_x * sum_x;
    if (n < 3 || spread <= 0)
        return 0.0;
    return (n * sum_xy - sum_x * sum_y) / spread;
}

// The rise over the last half that counts as memory still growing: 1 MiB
// per 10,000 events, 5 MiB over the last half of a 100,000-event soak.
constexpr double MAX_LATE_SLOPE_KIB_PER10K = 1024.0;

// Prints the samples and checks them: the last may exceed the first (after
// BASELINE_EVENTS) by at most MAX_GROWTH_KIB, and the samples of the last
// half, where there are at least three, must not keep rising.
inline void check_memory(const std::vector<MemorySample>& samples)
{
    ASSERT_GE(samples.size(), 2U) << "memory was not read after the baseline and at the end";
    std::cout << "memory samples (scene cleared, window at 400 x 300):\n";
    for (const MemorySample& sample : samples)
        std::cout << "  " << describe(sample) << "\n";
    const long growth = samples.back().resident_kib - samples.front().resident_kib;
    const double slope = late_slope_kib_per_10k(samples);
    std::cout << "memory growth " << growth << " KiB; slope over the last half " << slope
              << " KiB per 10,000 events" << std::endl;
    if (!MEMORY_BOUND_APPLIES)
        return;
    EXPECT_LE(growth, MAX_GROWTH_KIB) << "resident memory grew with the work done";
    EXPECT_LE(slope, MAX_LATE_SLOPE_KIB_PER10K) << "resident memory kept rising over the last half";
}

} // namespace storm
