#pragma once

// What the command line asks pathmoor to do:
//
//   pathmoor                    the editor, empty
//   pathmoor FILE               the editor on FILE's scenario
//   pathmoor --trace FILE [--posthoc PREFIX] [--png PREFIX]
//                               no window: FILE's search trace; with
//                               --posthoc each search as a trace file too,
//                               with --png its final frame as a picture
//   pathmoor --batch FILE.scen... [--jobs N] [--shard I/N] [--check-optimal]
//                [--plot FILE.svg]
//                               no window: every problem of .scen files (a
//                               folder stands for its .scen files)
//   pathmoor --help | --version
//
// --costs COSTS, with the editor, --trace or --batch (every map), gives every
// cell the cost that the costs file COSTS says (see costs_file.hpp).
// --no-corner-cutting, after the mode, forbids the searches a diagonal step
// past a blocked cell. FILE is a scenario, an octile map, or SCEN:LINE (see
// scenario_file.hpp).

#include "batch/batch.hpp"
#include "search/astar_records.hpp"

#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace pathmoor {

struct Launch {
    bool trace = false;
    std::string file; // empty: none
    bool batch = false;
    // --trace's files beside the console: the PREFIX of --posthoc (trace
    // files and a map), empty for none.
    std::string posthoc;
    // --png's PREFIX of each search's final frame, empty for none.
    std::string png;
    // The options as read: the movement rule and the costs of every mode,
    // and --batch's own, which its run takes whole (with --batch, `files`
    // holds the FILEs after the first).
    BatchOptions options;
};

// What --batch runs, from the launch that asks for it.
BatchOptions batch_options(const Launch& launch, bool progress);

// The launch, or the status to end with once --help or --version has
// answered or a wrong command line has been reported.
std::variant<Launch, int> read_command_line(int argc, const char* const argv[], std::ostream& out,
                                            std::ostream& err);

} // namespace pathmoor
