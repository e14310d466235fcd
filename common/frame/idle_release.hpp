#pragma once

// When a drawing loop that has gone idle gives its frames' memory back.

#include <chrono>

namespace grid {

// Tells a drawing loop when to give back the memory kept for its frames:
// once it has presented no frame for a second, and once only until it
// presents again. While the user only looks, the program then holds what
// its state needs, not what its busiest frames needed.
class IdleRelease {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration IDLE_TIME = std::chrono::seconds(1);

    // Told at the end of every pass whether the pass presented a frame;
    // true when the memory is to be given back now.
    bool pass_ended(bool presented, Clock::time_point now = Clock::now());

private:
    Clock::time_point last_frame_{};
    bool frames_since_release_ = false;
};

} // namespace grid
