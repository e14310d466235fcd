#pragma once

// What the command line asks pathmoor to do:
//
//   pathmoor                    the editor, empty
//   pathmoor FILE               the editor on FILE's scenario
//   pathmoor --trace FILE       no window: FILE's search trace
//   pathmoor --help | --version
//
// FILE is a scenario, an octile map, or SCEN:LINE (see scenario_file.hpp).

#include <ostream>
#include <string>
#include <variant>

namespace pathmoor {

struct Launch {
    bool trace = false;
    std::string file; // empty: none
};

// The launch, or the status to end with once --help or --version has
// answered or a wrong command line has been reported.
std::variant<Launch, int> read_command_line(int argc, const char* const argv[], std::ostream& out,
                                            std::ostream& err);

} // namespace pathmoor
