#pragma once

// Makes sure the program can reach its X display before the windowing
// library tries: the library prints its own message and aborts when it
// cannot, which leaves a core dump instead of a plain failure.

#include <ostream>
#include <string>

namespace grid {

// The one line that tells why no window can open: no display named (null
// or empty `display_name`, the value of DISPLAY), or the one named cannot
// be opened.
std::string display_failure(const std::string& program, const char* display_name);

// Opens the program's own connection to the display named by DISPLAY and
// keeps it (own_display). When that fails, writes display_failure on `err`
// and returns false.
bool display_reachable(const std::string& program, std::ostream& err);

} // namespace grid
