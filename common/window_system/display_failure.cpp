/*
 * Words the message for a display that cannot be opened; a null or empty name is reported as
 * DISPLAY not being set.
 */
#include "window_system/window_system.hpp"

namespace grid {

std::string display_failure(const std::string& program, const char* display_name)
{
    if (display_name == nullptr || *display_name == '\0')
        return program + ": cannot open a window: DISPLAY is not set (no X display to show it on)";
    return program + ": cannot open a window: cannot open the X display '" + display_name +
           "' named by DISPLAY";
}

} // namespace grid
