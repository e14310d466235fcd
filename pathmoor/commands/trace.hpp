#pragma once

// pathmoor --trace: the searches of a scenario run to their end with no
// window, their trace on standard output; with --posthoc, each search also
// as a trace file for the field's search-trace viewer, beside a map of the
// search area.

#include "editor/scenario.hpp"
#include "search/astar_records.hpp"
#include "search/search.hpp"
#include "search/search_list.hpp"

#include <functional>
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

// Told of each search of a --trace run at its end, with the request it
// searched; returns whether what it did with it succeeded (it says why not on
// standard error itself).
using SearchEnded = std::function<bool(const AStar::SearchState&, const SearchRequest&)>;

// What a --trace run writes beside the console.
struct TraceOutputs {
    AStar::MoveRule rule = AStar::MoveRule::CornerCutting;
    AStar::SearchList searches; // run in order
    std::string costs_file;     // empty: every cell costs 1
    // PREFIX of the trace files (PREFIX-wW.trace.yaml) and the map
    // (PREFIX.map); empty: none.
    std::string posthoc;
    SearchEnded search_ended; // empty: no one
};

// write_trace, with each search also written as `outputs` asks. A file that
// cannot be saved is one line on `err` and makes `files_failed` true; the
// console is written whole all the same.
bool write_trace_and_files(const Scenario& scenario, std::ostream& trace,
                           const TraceOutputs& outputs, std::ostream& err, bool& files_failed);

// pathmoor --trace FILE: the trace on standard output, errors on `err`;
// returns the exit status (1 for a bad file, a refused search or a file
// that could not be saved).
int run_trace(const std::string& file, std::ostream& err, const TraceOutputs& outputs = {});

} // namespace pathmoor
