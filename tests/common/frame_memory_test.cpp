#include "frame/frame_schedule.hpp"
#include "frame/idle_release.hpp"
#include "window_system/window_system.hpp"

#include <gtest/gtest.h>

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Window.hpp>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

using grid::IdleRelease;
using std::chrono::milliseconds;

struct IdleCase {
    std::string name;
    // Each pass: whether it presented a frame, and when it ended (ms).
    std::vector<std::pair<bool, int>> passes;
    // The passes after which the memory is to be given back.
    std::vector<size_t> releases;
};

TEST(IdleRelease, GivesMemoryBackOnceASecondAfterTheLastFrame)
{
    const std::vector<IdleCase> cases = {
        {"drawing all the time", {{true, 0}, {true, 400}, {true, 1200}, {true, 2500}}, {}},
        {"idle after a frame",
         {{true, 0}, {false, 500}, {false, 999}, {false, 1000}, {false, 1500}, {false, 9000}},
         {3}},
        {"a frame restarts the wait",
         {{true, 0}, {false, 900}, {true, 950}, {false, 1900}, {false, 1950}},
         {4}},
        {"again after the next frame",
         {{true, 0},
          {false, 1000},
          {false, 3000},
          {true, 3100},
          {false, 4000},
          {false, 4100},
          {false, 6000}},
         {1, 5}},
        {"nothing presented yet", {{false, 0}, {false, 2000}, {false, 5000}}, {}},
    };
    for (const IdleCase& c : cases) {
        SCOPED_TRACE(c.name);
        IdleRelease idle;
        const IdleRelease::Clock::time_point start{};
        std::vector<size_t> releases;
        for (size_t i = 0; i < c.passes.size(); ++i) {
            if (idle.pass_ended(c.passes[i].first, start + milliseconds(c.passes[i].second)))
                releases.push_back(i);
        }
        EXPECT_EQ(releases, c.releases);
    }
}

long resident_kib()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// About 32 MiB of small blocks, of which every 64th stays in use: the
// freed memory that a long session leaves in the heap lies between blocks
// still in use, where no trim of the heap's top reaches it.
// The blocks come from malloc itself, whose giving back the tests check.
// NOLINTBEGIN(cppcoreguidelines-no-malloc)
std::vector<char*> scattered_heap()
{
    constexpr size_t BLOCK = 1000;
    std::vector<char*> blocks(size_t{32} * 1024);
    for (char*& block : blocks) {
        block = static_cast<char*>(std::malloc(BLOCK));
        std::memset(block, 1, BLOCK);
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (i % 64 != 0) {
            std::free(blocks[i]);
            blocks[i] = nullptr;
        }
    }
    return blocks;
}

void free_all(std::vector<char*>& blocks)
{
    for (char* block : blocks)
        std::free(block);
    blocks.clear();
}
// NOLINTEND(cppcoreguidelines-no-malloc)

TEST(ReleaseKeptMemory, ReturnsTheFreePagesBetweenBlocksInUse)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator replaces the C library's";
#endif
    if (!grid::window_system_extras().memory_release)
        GTEST_SKIP() << "needs the memory release of the X11 build (GRIDBENCH_X11)";
    grid::configure_allocator();
    std::vector<char*> blocks = scattered_heap();
    const long before = resident_kib();
    grid::release_kept_memory();
    const long after = resident_kib();
    free_all(blocks);
    EXPECT_GT(before - after, 16 * 1024) << before << " KiB before, " << after << " KiB after";
}

// The loops' frame schedule gives the memory back by itself once its
// window has shown the same picture for a while.
TEST(FrameScheduleMemory, AnIdleLoopGivesKeptMemoryBack)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator replaces the C library's";
#endif
    if (!grid::window_system_extras().memory_release)
        GTEST_SKIP() << "needs the memory release of the X11 build (GRIDBENCH_X11)";
    grid::configure_allocator();
    sf::Window window(sf::VideoMode(200, 150), "idle");
    grid::FrameSchedule<int> frames(window);
    ASSERT_TRUE(frames.needs_frame(1));
    window.display();
    frames.presented(1);
    frames.end_pass();

    std::vector<char*> blocks = scattered_heap();
    const long before = resident_kib();
    const auto idle_until =
        std::chrono::steady_clock::now() + grid::IdleRelease::IDLE_TIME + milliseconds(500);
    while (std::chrono::steady_clock::now() < idle_until) {
        sf::Event event{};
        while (window.pollEvent(event)) {
        }
        if (frames.needs_frame(1)) { // exposed as it opened
            window.display();
            frames.presented(1);
        }
        frames.end_pass();
    }
    const long after = resident_kib();
    free_all(blocks);
    EXPECT_GT(before - after, 16 * 1024) << before << " KiB before, " << after << " KiB after";
}

} // namespace
