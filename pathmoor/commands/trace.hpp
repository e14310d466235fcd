#pragma once

// pathmoor --trace: the searches of a scenario run to their end with no
// window, their trace on standard output.

#include "editor/scenario.hpp"
#include "search/astar_records.hpp"
#include "search/search_list.hpp"

#include <ostream>
#include <string>

namespace pathmoor {

// Writes what the console shows after the banner when the user presses
// Return and walks the viewer of each search of `searches` (by default
// weight 1.0, then 10.0) to its end, its diagonal steps as `rule` allows.
// Returns false when the search was refused ("no starting point" or "no
// target point", written likewise).
bool write_trace(const Scenario& scenario, std::ostream& trace,
                 AStar::MoveRule rule = AStar::MoveRule::CornerCutting,
                 const AStar::SearchList& searches = {});

// pathmoor --trace FILE: the trace on standard output, errors on `err`;
// returns the exit status (1 for a bad file or a refused search).
int run_trace(const std::string& file, std::ostream& err,
              AStar::MoveRule rule = AStar::MoveRule::CornerCutting,
              const std::string& costs_file = "", const AStar::SearchList& searches = {});

} // namespace pathmoor
