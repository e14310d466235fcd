#include "window_system/window_system.hpp"

#include "own_display.hpp"

#include <cstdlib>

namespace grid {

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
