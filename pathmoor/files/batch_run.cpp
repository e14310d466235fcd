// Runs the searches of a batch: both weights of each problem, without a
// trace, on worker threads that take the next problem as they finish one.

#include "files/batch_run.hpp"

#include "search/search.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace pathmoor {

namespace {

SearchOutcome search_once(const BatchProblem& problem, double weight, AStar::MoveRule rule)
{
    const auto begin = std::chrono::steady_clock::now();
    AStar::SearchState state(problem.start, problem.target, problem.map->width, problem.map->height,
                             problem.map->blocked, weight, rule);
    AStar::SilentTrace silent;
    while (!state.ended())
        state.expand(silent);
    SearchOutcome outcome;
    outcome.expanded = state.total_expanded;
    if (state.found)
        outcome.cost = state.target_tile->G;
    outcome.microseconds = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now() - begin)
                               .count();
    return outcome;
}

} // namespace

BatchRow run_problem(const BatchProblem& problem, AStar::MoveRule rule)
{
    return {search_once(problem, 1.0, rule), search_once(problem, 10.0, rule)};
}

void run_batch(const BatchSet& set, int jobs, AStar::MoveRule rule,
               const std::function<void(std::size_t, const BatchRow&)>& write)
{
    const std::size_t count = set.problems.size();
    std::vector<BatchRow> rows(count);
    std::vector<char> done(count, 0);
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<std::size_t> next{0};

    auto work = [&] {
        for (std::size_t index = next++; index < count; index = next++) {
            BatchRow row = run_problem(set.problems[index], rule);
            const std::lock_guard<std::mutex> lock(mutex);
            rows[index] = row;
            done[index] = 1;
            finished.notify_one();
        }
    };
    const auto threads = static_cast<std::size_t>(std::max(1, jobs));
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < std::min(threads, count); ++i)
        workers.emplace_back(work);

    // Rows go out in the file's order as soon as they are ready.
    for (std::size_t index = 0; index < count; ++index) {
        std::unique_lock<std::mutex> lock(mutex);
        finished.wait(lock, [&] { return done[index] != 0; });
        const BatchRow row = rows[index];
        lock.unlock();
        write(index, row);
    }
    for (std::thread& worker : workers)
        worker.join();
}

int default_jobs()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1U, static_cast<unsigned>(MAX_BATCH_JOBS)));
}

} // namespace pathmoor
