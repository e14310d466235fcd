#pragma once

// pathmoor --trace FILE --png PREFIX: each search's final frame, drawn off
// screen by the viewer's own drawing, as PREFIX-wW.png.

#include "commands/trace.hpp"

#include <ostream>
#include <string>

namespace pathmoor {

// What a --trace run does with each search at its end to write its
// picture; failures are one line each on `err` (the missing display once).
SearchEnded final_frame_pictures(const std::string& prefix, std::ostream& err);

} // namespace pathmoor
