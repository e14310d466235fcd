#pragma once

// The summary of a batch run: running totals over its rows, and the one
// line that reports them.

#include "batch/batch_run.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pathmoor {

// How one search's costs compare with the published lengths: over the
// problems with a path and a published length above 0.
struct CostRatios {
    double mean = 0.0;
    double worst = 0.0;
    std::size_t count = 0;
};

// The figures of the summary line.
struct BatchSummary {
    std::vector<double> weights; // of the searches, in order
    std::size_t problems = 0;
    std::size_t without_path = 0; // at any weight
    // Per search after the first: its cells expanded over the first's,
    // averaged over the problems.
    std::vector<double> mean_expanded_ratios;
    // Per search: its cost over the published length.
    std::vector<CostRatios> cost_ratios;
    // Problems whose cost at the first weight (none without a path) is more
    // than OPTIMAL_TOLERANCE from the published length, and the first few.
    std::size_t differing = 0;
    // Of those, the costs below the published length, as cutting corners
    // makes them where the benchmark's lengths count no corner cutting.
    std::size_t differing_below = 0;
    struct Differing {
        const BatchProblem* problem = nullptr;
        std::optional<double> cost;
    };
    std::vector<Differing> first_differing;
};

constexpr double OPTIMAL_TOLERANCE = 1e-4;
constexpr std::size_t DIFFERING_NAMED = 5;
class BatchTally {
public:
    // The weights of the searches each row holds, in order.
    explicit BatchTally(std::vector<double> weights = AStar::SearchList().weights);
    void add(const BatchProblem& problem, const BatchRow& row);
    BatchSummary summary() const;

private:
    BatchSummary sums_;
};
// The summary in one line; with `check_optimal`, it counts the problems
// whose cost at the first weight differs from the published length.
std::string summary_line(const BatchSummary& summary, bool check_optimal = false);
// For a run that cut corners: when every differing cost is below its
// published length, the words that add so to the summary line and name the
// option that counts as the benchmarks do; else nothing.
std::string corner_cutting_note(const BatchSummary& summary);

} // namespace pathmoor
