#include "redraw.hpp"

#include <SFML/System/Sleep.hpp>

namespace grid {

void FramePacer::end_pass()
{
    // The same rule as the graphics library's frame-rate limit: sleep the
    // difference, then start timing the next pass.
    sf::sleep(FRAME_INTERVAL - clock_.getElapsedTime());
    clock_.restart();
}

} // namespace grid
