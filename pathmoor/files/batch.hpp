#pragma once

// pathmoor --batch: every problem of a .scen file searched at weight 1.0
// and 10.0 without a trace, one CSV row per problem in the file's order,
// and a summary on standard error.
//
// The whole file and every map it names are read and checked before any
// search, so a bad line costs no output.

#include "files/batch_csv.hpp"
#include "files/batch_run.hpp"
#include "files/batch_set.hpp"
#include "files/batch_summary.hpp"

#include <ostream>
#include <string>

namespace pathmoor {

// pathmoor --batch FILE on `jobs` threads (0: default_jobs()): CSV on
// standard output, a progress line on `err`
// when `progress` (standard error is a terminal), the summary on `err`;
// returns the exit status.
int run_batch_command(const std::string& scen_path, int jobs, AStar::MoveRule rule, bool progress,
                      std::ostream& err);

} // namespace pathmoor
