#pragma once

// The editor's link to files: the scenario it opens with, where Ctrl+S
// saves it, and the window size that shows it.

#include "editor/scenario.hpp"
#include "files/atomic_save.hpp"
#include "files/cell_extent.hpp"
#include "files/save_report.hpp"

#include <optional>
#include <ostream>
#include <string>

namespace pathmoor {

struct OpenedScenario {
    Scenario scenario;
    files::SaveTarget save_target;
};

// The scenario named by `file` (empty: an empty scenario, saved to a new
// file in the current folder). On a bad file writes one line on `err` and
// returns nothing. A `costs_file` puts its costs on the scenario in place of
// its own (a save keeps them in the scenario's file).
std::optional<OpenedScenario> open_scenario(const std::string& file, std::ostream& err,
                                            const std::string& costs_file = "");

// Saves to the target; one line on `err` says where, or what failed.
// Returns whether it was saved.
bool save_scenario(const Scenario& scenario, files::SaveTarget& target, std::ostream& err);

// How many columns and rows, from cell (0, 0), hold the whole scenario.
files::CellExtent scenario_extent(const Scenario& scenario);
// What those cells are, for a notice about them: "the map" when they are
// exactly a map's, else "the scenario" (drawn, or a map that cells placed
// beyond its edge widened).
const char* extent_name(const Scenario& scenario);

} // namespace pathmoor
