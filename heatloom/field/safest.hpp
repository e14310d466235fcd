#pragma once

// The question a bot asks of the map: where, within a short walk of a unit,
// is the best cell for its side?

#include "field/influence_map.hpp"

#include <optional>
#include <string>

namespace heatloom {

// The cell a query found: its net value and the steps of the walk to it.
struct SafestCell {
    int x = 0;
    int y = 0;
    double value = 0.0;
    long long steps = 0;
};

// Among the free cells of the field within a 4-connected walk of at most
// `radius` steps from (x, y) through free cells, the one with the largest
// net value for the allies (the smallest for the enemies); ties go to the
// fewer steps, then the smaller column, then the smaller row. Nothing when
// (x, y) is outside the field or a wall. `walk` is scratch.
std::optional<SafestCell> safest_cell(const InfluenceMap& map, int x, int y, long long radius,
                                      Side side, FieldWalk& walk);

// "safest (3, 4): value 24, 2 steps away" (the value as the inspector
// writes it; "1 step away" for one).
std::string safest_text(const SafestCell& cell);

// Why a query from (x, y) has no answer: "cell (x, y) is a wall" or "cell
// (x, y) is outside the 17 x 13 field".
std::string no_safest_text(const InfluenceMap& map, int x, int y);

} // namespace heatloom
