#pragma once

// heatloom --field FILE --png OUT.png: the field drawn off screen by the
// window's own drawing, at the cells' own size.

#include "field/influence_map.hpp"
#include "field/views.hpp"

#include <ostream>
#include <string>

namespace heatloom {

// Writes `view` of `map` as the window draws it with the cells at their own
// size (the label of a view other than the net field included, no panel)
// to `path`, a new file or a PNG file written over. A failure, the missing
// display among them, is one line on `err`. Returns whether it was written.
bool write_field_picture(const InfluenceMap& map, MapView view, const std::string& path,
                         std::ostream& err);

} // namespace heatloom
