#pragma once

// The summary of a batch run: running totals over its rows, and the one
// line that reports them.

#include "batch/batch_run.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pathmoor {

// The figures of the summary line.
struct BatchSummary {
    std::size_t problems = 0;
    std::size_t without_path = 0;     // at either weight
    double mean_expanded_ratio = 0.0; // expanded at 10.0 over expanded at 1.0
    double mean_cost_ratio_w1 = 0.0;  // cost over the published length
    double worst_cost_ratio_w1 = 0.0;
    double mean_cost_ratio_w10 = 0.0;
    double worst_cost_ratio_w10 = 0.0;
    // How many problems each cost ratio covers: those with a path and a
    // published length above 0.
    std::size_t ratios_w1 = 0;
    std::size_t ratios_w10 = 0;
    // Problems whose weight-1.0 cost (none without a path) is more than
    // OPTIMAL_TOLERANCE from the published length, and the first few.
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
    void add(const BatchProblem& problem, const BatchRow& row);
    BatchSummary summary() const;

private:
    BatchSummary sums_;
};
// The summary in one line; with `check_optimal`, it counts the problems
// whose weight-1.0 cost differs from the published length.
std::string summary_line(const BatchSummary& summary, bool check_optimal = false);
// For a run that cut corners: when every differing cost is below its
// published length, the words that add so to the summary line and name the
// option that counts as the benchmarks do; else nothing.
std::string corner_cutting_note(const BatchSummary& summary);

} // namespace pathmoor
