#pragma once

#include <chrono>

namespace grid {

// Sets how the C library's allocator treats the memory that windows and
// frames take and give back. Each program calls it once, first thing at
// start-up; anything else that draws frames the way the programs do (the
// benchmarks) calls it first too.
void configure_allocator();

// Gives every free page of the C library's heaps back to the system: the
// freed memory kept for the next frames and the free gaps between the
// blocks still in use, in every thread's heap. It takes a few milliseconds
// and the next large frame pays its page faults again, so it is meant for a
// program with nothing to draw.
void release_kept_memory();

// Tells a drawing loop when to give back the memory kept for its frames:
// once it has presented no frame for a second, and once only until it
// presents again. While the user only looks, the program then holds what
// its state needs, not what its busiest frames needed.
class IdleRelease {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kIdleTime = std::chrono::seconds(1);

    // Told at the end of every pass whether the pass presented a frame;
    // true when the memory is to be given back now.
    bool pass_ended(bool presented, Clock::time_point now = Clock::now());

private:
    Clock::time_point last_frame_{};
    bool frames_since_release_ = false;
};

} // namespace grid
