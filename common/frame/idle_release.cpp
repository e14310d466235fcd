/*
 * Restarts the idle clock at each presented frame and signals once after a quiet second, a flag
 * blocking repeats.
 */
#include "idle_release.hpp"

namespace grid {

bool IdleRelease::pass_ended(bool presented, Clock::time_point now)
{
    if (presented) {
        last_frame_ = now;
        frames_since_release_ = true;
        return false;
    }
    if (!frames_since_release_ || now - last_frame_ < IDLE_TIME)
        return false;
    frames_since_release_ = false;
    return true;
}

} // namespace grid
