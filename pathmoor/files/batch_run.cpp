// Runs the searches of a batch: both weights of each problem, without a
// trace, on worker threads that take the next problem as they finish one.

#include "files/batch_run.hpp"

#include "search/search.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace pathmoor {

namespace {

// The search alone is timed: the state is made ready before the clock
// starts.
SearchOutcome search_once(AStar::SearchState& state, const BatchProblem& problem, double weight)
{
    state.reset(problem.start, problem.target, weight);
    const auto begin = std::chrono::steady_clock::now();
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

// A worker's search state: made once for a map and reset between searches
// in time proportional to what the last search reached.
class SearchSlot {
public:
    BatchRow run(const BatchProblem& problem, AStar::MoveRule rule)
    {
        if (!state_ || map_ != problem.map || state_->rule != rule) {
            state_.reset(); // the old map's state goes before the new one is made
            state_ = std::make_unique<AStar::SearchState>(problem.start, problem.target,
                                                          problem.map->blocked, 1.0, rule);
            map_ = problem.map;
        }
        return {search_once(*state_, problem, 1.0), search_once(*state_, problem, 10.0)};
    }

private:
    const BatchMap* map_ = nullptr;
    std::unique_ptr<AStar::SearchState> state_;
};

} // namespace

BatchRow run_problem(const BatchProblem& problem, AStar::MoveRule rule)
{
    return SearchSlot().run(problem, rule);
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
        SearchSlot slot;
        for (std::size_t index = next++; index < count; index = next++) {
            BatchRow row = slot.run(set.problems[index], rule);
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
