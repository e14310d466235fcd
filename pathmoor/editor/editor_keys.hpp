#pragma once

// The lines of the editor's key panel (F1): what each key and button of the
// editor does, and what a left click places now.

#include <string>
#include <vector>

namespace pathmoor {

// The editor's keys; `object_type` (PLACE_START, PLACE_TARGET or
// PLACE_UNWALKABLE) is what a left click places now.
std::vector<std::string> editor_key_lines(int object_type);

} // namespace pathmoor
