#pragma once

// What the command line asks pathmoor to do:
//
//   pathmoor                    the editor, empty
//   pathmoor FILE               the editor on FILE's scenario
//   pathmoor --trace FILE       no window: FILE's search trace
//   pathmoor --batch FILE.scen [--jobs N]
//                               no window: every problem of a .scen file
//   pathmoor --help | --version
//
// --no-corner-cutting, after the mode, forbids the searches a diagonal step
// past a blocked cell. FILE is a scenario, an octile map, or SCEN:LINE (see
// scenario_file.hpp).

#include "search/astar_records.hpp"

#include <ostream>
#include <string>
#include <variant>

namespace pathmoor {

struct Launch {
    bool trace = false;
    std::string file; // empty: none
    bool batch = false;
    int jobs = 0; // 0: one per core
    AStar::MoveRule rule = AStar::MoveRule::CornerCutting;
};

// The launch, or the status to end with once --help or --version has
// answered or a wrong command line has been reported.
std::variant<Launch, int> read_command_line(int argc, const char* const argv[], std::ostream& out,
                                            std::ostream& err);

} // namespace pathmoor
