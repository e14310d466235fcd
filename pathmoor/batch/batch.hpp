#pragma once

// pathmoor --batch: every problem of one or more .scen files searched at
// weight 1.0 and 10.0 without a trace, one CSV row per problem in the
// files' order, a summary on standard error, and a chart if asked for.
//
// Every file and every map they name are read and checked before any
// search, so a bad line costs no output.

#include "batch/batch_csv.hpp"
#include "batch/batch_plot.hpp"
#include "batch/batch_run.hpp"
#include "batch/batch_set.hpp"
#include "batch/batch_summary.hpp"
#include "formats/costs_file.hpp"
#include "search/search_list.hpp"

#include <ostream>
#include <string>
#include <vector>

namespace pathmoor {

struct BatchOptions {
    std::vector<std::string> files; // .scen files and folders of them
    int jobs = 0;                   // 0: default_jobs()
    AStar::MoveRule rule = AStar::MoveRule::CornerCutting;
    AStar::SearchList searches; // every problem's searches, in order
    Shard shard;
    bool shard_given = false; // the summary then names its shard
    bool check_optimal = false;
    std::string plot;       // the chart's SVG file; empty: none
    std::string costs_file; // a costs file for every map; empty: every cell costs 1
    bool progress = false;  // a progress line on `err` (standard error is a terminal)
};

// The costs of `path` for every map of the set (each problem then points
// at them); no costs for an empty path. A cost beyond any map is an error.
files::Read<CellCosts> read_set_costs(const BatchSet& set, const std::string& path);

// pathmoor --batch: CSV on standard output, notices and the summary on
// `err`; returns the exit status. The output is complete only with status
// 0 (or cli::EXIT_COSTS_DIFFER).
int run_batch_command(const BatchOptions& options, std::ostream& err);

} // namespace pathmoor
