#pragma once

// A window loop's pass reduced to its redraw decision, for tests of which
// passes draw a frame.

#include "frame/redraw.hpp"

namespace test_support {

// Whether a pass showing `scene` draws a frame; a frame drawn counts as
// presented, as the loop presents it.
template <class Scene>
bool draws_frame(grid::RedrawGate<Scene>& gate, const Scene& scene)
{
    if (!gate.needs_frame(scene))
        return false;
    gate.presented(scene);
    return true;
}

} // namespace test_support
