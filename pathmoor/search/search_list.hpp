#pragma once

// The searches that one request runs, in the order they run: the editor
// opens a viewer for each, --trace writes each one's trace, and --batch
// gives each its columns. A plain A* search, then a strongly greedy one on
// the same scenario.

#include <array>

namespace AStar {

struct SearchSettings {
    double weight; // the factor applied to every estimate of the remaining cost
};

inline constexpr std::array<SearchSettings, 2> SEARCH_LIST{{{1.0}, {10.0}}};

} // namespace AStar
