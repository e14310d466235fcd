#pragma once

// The lines of the editor's key panel (F1): what each key and button of the
// editor does, and what a left click places now.

#include "search/search_list.hpp"

#include <string>
#include <vector>

namespace pathmoor {

// The editor's keys, the cost keys among them; `object_type` (PLACE_START,
// PLACE_TARGET, PLACE_UNWALKABLE or PLACE_COST) is what a left click places
// now, and with the cost brush chosen the lines say its value. The Return,
// H and T lines say what `searches` Return runs.
std::vector<std::string> editor_key_lines(int object_type, double cost_brush,
                                          const AStar::SearchList& searches = {});
// The same with the brush at its first value.
std::vector<std::string> editor_key_lines(int object_type);
// The editor's title: the brush's value beside the name while the cost
// brush is chosen.
std::string editor_title(int object_type, double cost_brush);
// A cost as the trace writes numbers.
std::string cost_text(double cost);

} // namespace pathmoor
