// Runs the searches of a batch: every search of the list on each problem,
// without a trace, on worker threads that take the next problem as they finish one.

#include "batch/batch_run.hpp"

#include "search/search.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <sched.h>
#include <thread>
#include <vector>

namespace pathmoor {

namespace {

// The search alone is timed: the state is made ready before the clock
// starts.
SearchFigures search_once(AStar::SearchState& state, const BatchProblem& problem,
                          AStar::SearchSettings search)
{
    state.reset(problem.start, problem.target, search);
    const auto begin = std::chrono::steady_clock::now();
    AStar::SilentTrace silent;
    // Every expansion, and no path: a row gives the target's G alone.
    state.run(std::numeric_limits<int>::max(), silent);
    SearchFigures outcome;
    outcome.expanded = state.total_expanded();
    if (state.found())
        outcome.cost = state.target_tile().G;
    outcome.microseconds = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now() - begin)
                               .count();
    return outcome;
}

// What entering each cell of the problem's map costs, column first as the
// search keeps it; empty when every cell costs 1. The costs read for a map
// of this size are its grid, which every worker's search reads in place.
AStar::CostGrid map_costs(const BatchProblem& problem)
{
    if (problem.costs == nullptr)
        return {};
    return problem.costs->area(AStar::Position(0, 0), problem.map->width, problem.map->height);
}

// A worker's search state: made once for a map and reset between searches
// in time proportional to what the last search reached.
class SearchSlot {
public:
    BatchRow run(const BatchProblem& problem, const ProblemSearches& searches)
    {
        if (!state_ || map_ != problem.map || state_->rule() != searches.rule) {
            state_.reset(); // the old map's state goes before the new one is made
            state_ = std::make_unique<AStar::SearchState>(problem.start, problem.target,
                                                          problem.map->blocked, searches.list[0],
                                                          searches.rule, map_costs(problem));
            map_ = problem.map;
        }
        BatchRow row;
        row.figures.reserve(searches.list.size());
        for (std::size_t i = 0; i < searches.list.size(); ++i)
            row.figures.push_back(search_once(*state_, problem, searches.list[i]));
        return row;
    }

private:
    const BatchMap* map_ = nullptr;
    std::unique_ptr<AStar::SearchState> state_;
};

} // namespace

BatchRow run_problem(const BatchProblem& problem, const ProblemSearches& searches)
{
    return SearchSlot().run(problem, searches);
}

std::vector<std::size_t> shard_problems(std::size_t problems, Shard shard)
{
    std::vector<std::size_t> chosen;
    for (std::size_t index = shard.index; index < problems; index += shard.count)
        chosen.push_back(index);
    return chosen;
}

std::thread start_thread(std::function<void()> work)
{
    return std::thread(std::move(work));
}

namespace {

// The rows of one run as the workers fill them in, in the order of the
// chosen problems, and the next problem a worker takes.
class RowBoard {
public:
    RowBoard(const BatchSet& set, const std::vector<std::size_t>& chosen,
             const ProblemSearches& searches, const SearchStart& before_search)
        : set_(set),
          chosen_(chosen),
          searches_(searches),
          before_search_(before_search),
          rows_(chosen.size()),
          state_(chosen.size(), PENDING)
    {
    }

    // A worker's loop: the next problem until none is left or the run stops.
    void work()
    {
        SearchSlot searches;
        for (std::size_t slot = next_++; slot < chosen_.size() && !stop_; slot = next_++)
            run_slot(searches, slot);
    }
    // One problem on the calling thread, when no worker started.
    void run_next(SearchSlot& searches) { run_slot(searches, next_++); }

    // Waits for the row of `slot`; nothing if its searches ran out of memory.
    std::optional<BatchRow> wait_row(std::size_t slot)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        finished_.wait(lock, [&] { return state_[slot] != PENDING; });
        if (state_[slot] == FAILED)
            return std::nullopt;
        return rows_[slot];
    }
    void stop() { stop_ = true; }

private:
    enum : char { PENDING, DONE, FAILED };

    // One problem's searches; a search that cannot allocate ends the run at
    // that problem instead of the program.
    void run_slot(SearchSlot& searches, std::size_t slot)
    {
        BatchRow row;
        char outcome = DONE;
        try {
            if (before_search_)
                before_search_(chosen_[slot]);
            row = searches.run(set_.problems[chosen_[slot]], searches_);
        } catch (const std::bad_alloc&) {
            outcome = FAILED;
            stop_ = true;
        }
        const std::lock_guard<std::mutex> lock(mutex_);
        rows_[slot] = row;
        state_[slot] = outcome;
        finished_.notify_all();
    }

    const BatchSet& set_;
    const std::vector<std::size_t>& chosen_;
    const ProblemSearches& searches_;
    const SearchStart& before_search_;
    std::vector<BatchRow> rows_;
    std::vector<char> state_;
    std::mutex mutex_;
    std::condition_variable finished_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stop_{false};
};

// Starts up to the threads the report asks for; a thread that cannot start
// leaves the work to the others, or to the caller.
std::vector<std::thread> start_workers(RunReport& report, const ThreadStart& start,
                                       const std::function<void()>& work)
{
    std::vector<std::thread> workers;
    try {
        workers.reserve(report.threads_asked);
        while (workers.size() < report.threads_asked)
            workers.push_back(start(work));
    } catch (const std::exception& error) {
        report.thread_failure = error.what();
    }
    report.threads_started = workers.size();
    return workers;
}

} // namespace

RunReport run_batch(const BatchSet& set, const std::vector<std::size_t>& chosen, int jobs,
                    const ProblemSearches& searches, const RowWriter& write,
                    const ThreadStart& start, const SearchStart& before_search)
{
    const std::size_t count = chosen.size();
    RowBoard board(set, chosen, searches, before_search);
    RunReport report;
    report.threads_asked = std::min(static_cast<std::size_t>(std::max(1, jobs)), count);
    std::vector<std::thread> workers = start_workers(report, start, [&board] { board.work(); });

    SearchSlot caller_searches; // for the calling thread, when no worker started
    // Rows go out in order as soon as they are ready.
    for (std::size_t slot = 0; slot < count; ++slot) {
        if (workers.empty())
            board.run_next(caller_searches);
        const std::optional<BatchRow> row = board.wait_row(slot);
        if (!row) {
            report.out_of_memory = chosen[slot];
            break;
        }
        try {
            write(chosen[slot], *row);
        } catch (const std::bad_alloc&) {
            report.out_of_memory = chosen[slot];
            break;
        }
    }
    board.stop();
    for (std::thread& worker : workers)
        worker.join();
    return report;
}

RunReport run_batch(const BatchSet& set, int jobs, const ProblemSearches& searches,
                    const RowWriter& write)
{
    return run_batch(set, shard_problems(set.problems.size(), Shard{}), jobs, searches, write);
}

int default_jobs()
{
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int usable = sched_getaffinity(0, sizeof cpus, &cpus) == 0
                           ? CPU_COUNT(&cpus)
                           : static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(usable, 1, MAX_BATCH_JOBS);
}

} // namespace pathmoor
