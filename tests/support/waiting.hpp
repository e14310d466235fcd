#pragma once

// Waiting with a timeout: the programs under test react on their own
// schedule, and the machine the tests run on may be slow, so whatever waits
// for them polls until a condition holds or its time is up.

#include <chrono>
#include <functional>
#include <thread>

namespace test_support {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;

// Generous default for anything that waits for a program to react.
constexpr Millis TIMEOUT{10000};

inline void sleep_for(Millis duration)
{
    std::this_thread::sleep_for(duration);
}

// Polls `condition` every `interval` until it holds (true) or the timeout
// ends (false).
inline bool wait_until(const std::function<bool()>& condition, Millis timeout = TIMEOUT,
                       Millis interval = Millis(20))
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        if (Clock::now() >= deadline)
            return false;
        sleep_for(interval);
    }
}

} // namespace test_support
