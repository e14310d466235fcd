#pragma once

// The searches of a batch run: every search of the list on every problem,
// spread over worker threads, each row handed on in the file's order.
//
// The searches are independent (each worker makes its search state once
// per map and resets it between searches; the maps are shared read-only),
// so the rows hold the same bytes whatever the number of workers, time
// columns aside.

#include "batch/batch_set.hpp"
#include "search/search_list.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace pathmoor {

// The most worker threads --jobs may ask for.
constexpr int MAX_BATCH_JOBS = 256;

// What a batch row keeps of one search: the least cost it found, the cells
// it expanded and the time it took (the viewers' comparison keeps more, in
// AStar::SearchOutcome).
struct SearchFigures {
    std::optional<double> cost; // the path's length; none without a path
    int expanded = 0;
    long long microseconds = 0;
};

// One problem's figures, one per search of the list, in its order.
struct BatchRow {
    std::vector<SearchFigures> figures;
};

// What every problem of a run is searched with: the movement rule and the
// list of searches. A rule alone stands for the default list.
struct ProblemSearches {
    ProblemSearches(AStar::MoveRule rule_, AStar::SearchList list_ = {})
        : rule(rule_), list(std::move(list_))
    {
    }

    AStar::MoveRule rule;
    AStar::SearchList list;
};

// Every search of one problem.
BatchRow run_problem(const BatchProblem& problem, const ProblemSearches& searches);

// Every `count`-th problem of a run, from the `index`-th (counting from 0
// over all its files), so that machines can share a run.
struct Shard {
    std::size_t index = 0;
    std::size_t count = 1;
};
std::vector<std::size_t> shard_problems(std::size_t problems, Shard shard);

// Starts a worker thread; throws std::system_error when it cannot.
using ThreadStart = std::function<std::thread(std::function<void()>)>;
std::thread start_thread(std::function<void()> work);

// How a run went besides its rows.
struct RunReport {
    std::size_t threads_asked = 0;
    std::size_t threads_started = 0;
    std::string thread_failure; // why the rest did not start; empty: all did
    // The problem whose search could not allocate its memory: the rows
    // stop before it.
    std::optional<std::size_t> out_of_memory;
};

// Runs the `chosen` problems (indices into set.problems, ascending) on up
// to `jobs` threads and hands each row to `write` with its problem's index,
// in order, as soon as it and every row before it are done. A thread that
// cannot start leaves the work to those that did; with none, the calling
// thread does it all.
// `before_search`, when set, is called with each problem's index before
// its searches, on the thread that runs them: what may throw there
// (std::bad_alloc) is what a search may throw.
using RowWriter = std::function<void(std::size_t, const BatchRow&)>;
using SearchStart = std::function<void(std::size_t)>;
RunReport run_batch(const BatchSet& set, const std::vector<std::size_t>& chosen, int jobs,
                    const ProblemSearches& searches, const RowWriter& write,
                    const ThreadStart& start = start_thread,
                    const SearchStart& before_search = nullptr);
// Every problem of the set.
RunReport run_batch(const BatchSet& set, int jobs, const ProblemSearches& searches,
                    const RowWriter& write);

// The default number of jobs: the CPUs this process may run on.
int default_jobs();

} // namespace pathmoor
