// Sums up a batch run as its rows arrive and words the summary line.

#include "batch/batch_summary.hpp"

#include "files/number_text.hpp"

#include <algorithm>
#include <cmath>

namespace pathmoor {

using files::number_text;

void BatchTally::add(const BatchProblem& problem, const BatchRow& row)
{
    ++sums_.problems;
    if (!row.w1.cost || !row.w10.cost)
        ++sums_.without_path;
    sums_.mean_expanded_ratio +=
        static_cast<double>(row.w10.expanded) / static_cast<double>(std::max(1, row.w1.expanded));
    if (!row.w1.cost || std::fabs(*row.w1.cost - problem.optimal_value) > OPTIMAL_TOLERANCE) {
        if (++sums_.differing <= DIFFERING_NAMED)
            sums_.first_differing.push_back({&problem, row.w1.cost});
        if (row.w1.cost && *row.w1.cost < problem.optimal_value)
            ++sums_.differing_below;
    }
    if (problem.optimal_value <= 0.0)
        return;
    if (row.w1.cost) {
        const double ratio = *row.w1.cost / problem.optimal_value;
        sums_.mean_cost_ratio_w1 += ratio;
        sums_.worst_cost_ratio_w1 = std::max(sums_.worst_cost_ratio_w1, ratio);
        ++sums_.ratios_w1;
    }
    if (row.w10.cost) {
        const double ratio = *row.w10.cost / problem.optimal_value;
        sums_.mean_cost_ratio_w10 += ratio;
        sums_.worst_cost_ratio_w10 = std::max(sums_.worst_cost_ratio_w10, ratio);
        ++sums_.ratios_w10;
    }
}

BatchSummary BatchTally::summary() const
{
    auto mean = [](double sum, std::size_t count) {
        return count == 0 ? 0.0 : sum / static_cast<double>(count);
    };
    BatchSummary summary = sums_;
    summary.mean_expanded_ratio = mean(sums_.mean_expanded_ratio, sums_.problems);
    summary.mean_cost_ratio_w1 = mean(sums_.mean_cost_ratio_w1, sums_.ratios_w1);
    summary.mean_cost_ratio_w10 = mean(sums_.mean_cost_ratio_w10, sums_.ratios_w10);
    return summary;
}

std::string summary_line(const BatchSummary& summary, bool check_optimal)
{
    auto ratios = [](const char* weight, std::size_t count, double mean, double worst) {
        if (count == 0)
            return std::string("; ") + weight + " none";
        return std::string("; ") + weight + " mean " + number_text(mean) + ", worst " +
               number_text(worst);
    };
    return std::to_string(summary.problems) +
           (summary.problems == 1 ? " problem, " : " problems, ") +
           std::to_string(summary.without_path) + " without a path; mean expanded w10/w1 " +
           (summary.problems == 0 ? std::string("none")
                                  : number_text(summary.mean_expanded_ratio)) +
           "; cost / optimal:" +
           ratios("w1", summary.ratios_w1, summary.mean_cost_ratio_w1, summary.worst_cost_ratio_w1)
               .substr(1) +
           ratios("w10", summary.ratios_w10, summary.mean_cost_ratio_w10,
                  summary.worst_cost_ratio_w10) +
           (!check_optimal ? std::string()
            : summary.differing == 1
                ? "; 1 w1 cost differs from optimal"
                : "; " + std::to_string(summary.differing) + " w1 costs differ from optimal");
}

std::string corner_cutting_note(const BatchSummary& summary)
{
    if (summary.differing == 0 || summary.differing_below < summary.differing)
        return {};
    return std::string(summary.differing == 1 ? ", below its published length"
                                              : ", each below its published length") +
           ": that looks like corner cutting, which the published lengths do not count "
           "(--no-corner-cutting counts as they do)";
}

} // namespace pathmoor
