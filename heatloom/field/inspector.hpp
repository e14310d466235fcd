#pragma once

// The lines of the cell inspector's panel, read from the map.

#include "field/influence_map.hpp"
#include "field/spread.hpp"
#include "field/views.hpp"

#include <string>
#include <vector>

namespace heatloom {

// What the inspector panel of the editor says about cell (x, y), one string
// per line, read from the map and never changing it:
//
//   cell (5, 6)
//   value 24                   the field's value
//   truncated 24               what the colours use
//   blue level 212 of 255, max 64
//                              the brightness and the extreme of its sign it
//                              is relative to ("red ... min -256"; "not
//                              painted" for a value that truncates to 0)
//   tension 48: magenta level 255 of 255, max 96
//                              only while a view other than net is shown:
//                              the view's value in the cell and its
//                              brightness against that view's extremes
//   2 sources, sum 24          added in the field's own order: the sum is
//                              the value
//   ally at (4, 6), index 1: 32
//   enemy at (7, 6), index 2: -16
//                              every object whose table reaches the cell, in
//                              the map's key order: kind, cell, the table
//                              index used, the amount it adds; while the
//                              field has walls, the walking steps from the
//                              object too ("ally at (4, 6), walk 5, index
//                              5: 2")
//
// A cell outside the field gets its coordinates and "outside the field", a
// wall "wall: no influence".
// While the field shows a spread, the last line gives the two grids
// instead of the sources: "spreading: allies 12.5, enemies 3, step 40".
// Kinds are named by their names among `kinds`.
std::vector<std::string> describe_cell(const InfluenceMap& map, const Kinds& kinds, int x, int y,
                                       MapView view = MapView::Net, const Spread* spread = nullptr);

} // namespace heatloom
