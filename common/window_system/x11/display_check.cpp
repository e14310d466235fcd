#include "display_check.hpp"

#include "own_display.hpp"

#include <cstdlib>

namespace grid {

std::string display_failure(const std::string& program, const char* display_name)
{
    if (display_name == nullptr || *display_name == '\0')
        return program + ": cannot open a window: DISPLAY is not set (no X display to show it on)";
    return program + ": cannot open a window: cannot open the X display '" + display_name
        + "' named by DISPLAY";
}

bool display_reachable(const std::string& program, std::ostream& err)
{
    const char* display_name = std::getenv("DISPLAY");
    // Xlib treats an empty name as unset too. The connection stays open.
    if (display_name == nullptr || *display_name == '\0' || own_display() == nullptr) {
        err << display_failure(program, display_name) << std::endl;
        return false;
    }
    return true;
}

} // namespace grid
