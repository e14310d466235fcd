#pragma once

// Scenarios as files. The program's own format is plain text:
//
//   pathmoor scenario 1
//   S.#
//   .#T
//
// one line per grid row after the first, top row first, one character per
// cell from column 0: '.' free, '#' blocked, 'S' start, 'T' target. Rows may
// be shorter than others (the cells left out are free). write_scenario
// always gives the same bytes for the same scenario: each row ends at its
// last cell that is not free, and the rows end at the last row that holds
// anything.
//
// A scenario opened from a map is searched on the whole map, so its file
// says how large the map is, on a second line, under a header of its own:
//
//   pathmoor scenario 2
//   extent 512 512
//   S.#
//
// The area searched is the extent from (0, 0), widened to hold any cell
// beyond it. Files with the first header never carry an extent.
//
// A scenario whose cells cost more than 1 to enter has a header of its own,
// an extent line only for a scenario on a map, and after the rows a line
// "costs" and the rows of a costs file (see costs_file.hpp):
//
//   pathmoor scenario 3
//   S.#
//   costs
//   1 4
//
// A benchmark map in the octile format (a ".map" file) is read as blocked
// cells; its start and target come from one line of a ".scen" file, named
// on the command line as SCEN:LINE (see source_for_argument).

#include "editor/scenario.hpp"
#include "files/octile_map.hpp"
#include "files/text_file.hpp"
#include "formats/costs_file.hpp"

#include <string>
#include <string_view>

namespace pathmoor {

inline constexpr std::string_view SCENARIO_HEADER = "pathmoor scenario 1";
inline constexpr std::string_view SCENARIO_MAP_HEADER = "pathmoor scenario 2";
inline constexpr std::string_view SCENARIO_COSTS_HEADER = "pathmoor scenario 3";
inline constexpr std::string_view COSTS_KEYWORD = "costs";
inline constexpr std::string_view EXTENT_KEYWORD = "extent";
inline constexpr std::string_view SCENARIO_EXTENSION = ".pathmoor";

// The most rows and columns of a scenario or a map: bigger files are
// refused (a full map of this size takes some hundreds of megabytes to
// search).
constexpr int MAX_GRID_SIDE = files::MAX_MAP_SIDE;
// The lines of a scenario file: the rows of its cells and of its costs.
inline constexpr files::TextLimits SCENARIO_LIMITS{COSTS_LIMITS.max_line_length,
                                                   2 * static_cast<std::size_t>(MAX_GRID_SIDE) + 8};
// The longest line of a .scen file.
constexpr std::size_t MAX_SCEN_LINE = 4096;

// The scenario's file contents. Precondition: every cell lies in
// [0, MAX_GRID_SIDE) in both coordinates (fits_file_format).
std::string write_scenario(const Scenario& scenario);
// The first line that write_scenario gives the scenario.
std::string_view scenario_header(const Scenario& scenario);
bool fits_file_format(const Scenario& scenario);

// Readers of text already split into lines; `file` names it in errors.
files::Read<Scenario> parse_scenario(const files::TextLines& text, std::string_view file);

// An octile map's blocked cells as a scenario on that map, without start or
// target.
Scenario scenario_map(files::OctileMap map);

// One problem of a .scen file: the map's name as the line gives it, the
// map's size, and the start and target cells.
struct ScenProblem {
    std::string bucket; // the line's first field, as it spells it
    std::string map_name;
    int width = 0;
    int height = 0;
    AStar::Position start{0, 0};
    AStar::Position target{0, 0};
    // The published optimal length, as the line spells it, and its column.
    std::string length;
    std::size_t length_column = 0;
};
// The problem on line `line` (counting from 1, as editors do; line 1 is
// the version line).
files::Read<ScenProblem> parse_scen_line(const files::TextLines& text, std::string_view file,
                                         std::size_t line);
// Where the map that a line of the .scen file at `scen_path` names lies: in
// the .scen file's folder, under the name without its folders.
std::string map_path_for(const std::string& scen_path, std::string_view map_name);
// Why the problem cannot be placed on `map` (its size differs, a cell lies
// outside or is blocked, the start is the goal), or empty when it can.
std::string problem_fault(const files::OctileMap& map, const ScenProblem& problem);
// The problem's start and target on the map, as a scenario.
files::Read<Scenario> place_problem(files::OctileMap map, const ScenProblem& problem,
                                    std::string_view scen_file, std::size_t line);

// What a file argument names: a scenario in the program's own format (told
// by its first line), an octile map, or "SCEN:LINE", a line of a .scen file
// whose map lies in the same folder under the name that the line gives
// (without its folders).
struct ScenarioSource {
    std::string path;       // the file given (for SCEN:LINE, the .scen file)
    std::size_t scen_line;  // 0 unless a .scen line is named
    bool line_zero = false; // SCEN:0, a line refused as line 1 is

    bool names_line() const { return scen_line != 0 || line_zero; }
};
ScenarioSource source_for_argument(const std::string& argument);

// A scenario read from the files that `source` names, and whether it came
// from a file in the program's own format (which a save may replace).
struct LoadedScenario {
    Scenario scenario;
    bool own_format = false;
};
files::Read<LoadedScenario> load_scenario(const ScenarioSource& source);

} // namespace pathmoor
