#pragma once

// Frames are drawn only when the picture changes. A loop describes what its
// frame would show as a small value (a scene) every pass; a frame is drawn
// and presented only when that value differs from the one of the frame on
// screen, or when the window system has lost the window's contents. Every
// other pass takes its events and keeps its pace without drawing anything.

#include <SFML/System/Clock.hpp>
#include <SFML/System/Time.hpp>

#include <optional>

namespace grid {

// Remembers the scene of the frame on screen. Scene needs operator==.
template <class Scene>
class RedrawGate {
public:
    // Whether a frame showing `scene` must be drawn: nothing presented yet,
    // a different scene, or the window's contents lost since.
    bool needs_frame(const Scene& scene) const
    {
        return contents_lost_ || !shown_ || !(*shown_ == scene);
    }

    // A frame showing `scene` has just been presented.
    void presented(const Scene& scene)
    {
        shown_ = scene;
        contents_lost_ = false;
    }

    // The window's contents are gone (exposed, shown again): the next pass
    // draws whatever its scene is.
    void contents_lost() { contents_lost_ = true; }

private:
    std::optional<Scene> shown_;
    bool contents_lost_ = true;
};

// Keeps a loop at no more than 60 passes a second, whether a pass presented
// a frame or not: each pass ends at least 1/60 s after the previous one.
// Presenting used to pace the loops; a pass that presents nothing must not
// spin a core instead.
class FramePacer {
public:
    // Sleeps out the rest of the pass's 1/60 s.
    void end_pass();
    // Ends a pass without sleeping: work is waiting for the next one.
    void end_pass_at_once() { clock_.restart(); }

private:
    sf::Clock clock_;
};

const sf::Time FRAME_INTERVAL = sf::microseconds(1000000 / 60);

} // namespace grid
