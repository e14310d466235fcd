#pragma once

// When a window's loop draws: only when its picture changed or was exposed,
// at a steady pace, giving memory back when idle.

#include "idle_release.hpp"
#include "redraw.hpp"
#include "window_setup.hpp"
#include "window_system/window_system.hpp"

namespace grid {

// What one window's loop needs to draw only when its picture changes: the
// decision (RedrawGate), the window's exposures, the pace of 60 passes a
// second, and giving the frames' memory back once the loop goes idle.
//
//     if (frames.needs_frame(scene)) { draw...; window.display(); frames.presented(scene); }
//     frames.end_pass();
template <class Scene>
class FrameSchedule {
public:
    explicit FrameSchedule(const sf::Window& window) : exposures_(window) {}

    // Whether this pass draws and presents a frame showing `scene`.
    bool needs_frame(const Scene& scene)
    {
        if (exposures_.take_exposures())
            gate_.contents_lost();
        return gate_.needs_frame(scene);
    }

    void presented(const Scene& scene)
    {
        gate_.presented(scene);
        presented_this_pass_ = true;
    }

    // The window's picture is gone (it was hidden): the next pass draws.
    void contents_lost() { gate_.contents_lost(); }

    // Ends the pass: sleeps out its 1/60 s, and gives kept memory back once
    // no frame has been presented for a while.
    void end_pass() { end_pass(true); }

    // Ends a pass that leaves work for the next one (a search run a slice
    // per pass): the next pass starts at once, so that the work is not
    // spread over more time than it takes.
    void end_busy_pass() { end_pass(false); }

private:
    void end_pass(bool paced)
    {
        if (paced)
            pacer_.end_pass();
        else
            pacer_.end_pass_at_once();
        if (idle_memory_.pass_ended(presented_this_pass_))
            release_kept_memory();
        presented_this_pass_ = false;
    }

    ExposureWatch exposures_;
    RedrawGate<Scene> gate_;
    FramePacer pacer_;
    IdleRelease idle_memory_;
    bool presented_this_pass_ = false;
};

} // namespace grid
