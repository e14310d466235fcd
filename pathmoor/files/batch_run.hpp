#pragma once

// The searches of a batch run: both weights of every problem, spread over
// worker threads, each row handed on in the file's order.
//
// The searches are independent (each worker makes its search state once
// per map and resets it between searches; the maps are shared read-only),
// so the rows hold the same bytes whatever the number of workers, time
// columns aside.

#include "files/batch_set.hpp"

#include <cstddef>
#include <functional>
#include <optional>

namespace pathmoor {

// The most worker threads --jobs may ask for.
constexpr int MAX_BATCH_JOBS = 256;

// One search's outcome.
struct SearchOutcome {
    std::optional<double> cost; // the path's length; none without a path
    int expanded = 0;
    long long microseconds = 0;
};

struct BatchRow {
    SearchOutcome w1;
    SearchOutcome w10;
};

// Both searches of one problem.
BatchRow run_problem(const BatchProblem& problem, AStar::MoveRule rule);

// Runs every problem on `jobs` threads and hands each row to `write` in
// the file's order, as soon as it and every row before it are done.
void run_batch(const BatchSet& set, int jobs, AStar::MoveRule rule,
               const std::function<void(std::size_t, const BatchRow&)>& write);

// The default number of jobs: the machine's cores.
int default_jobs();

} // namespace pathmoor
