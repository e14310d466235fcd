// Sums up a batch run as its rows arrive and words the summary line.

#include "batch/batch_summary.hpp"

#include "batch/batch_csv.hpp"
#include "files/number_text.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pathmoor {

using files::number_text;

BatchTally::BatchTally(std::vector<double> weights)
{
    // One search has nothing to be compared with, so there is one ratio fewer than weights: three
    // weights give two ratios and three cost entries. `weights` is moved last because its size is
    // needed here.
    sums_.mean_expanded_ratios.assign(weights.empty() ? 0 : weights.size() - 1, 0.0);
    sums_.cost_ratios.assign(weights.size(), CostRatios{});
    sums_.weights = std::move(weights);
}

// Until summary() divides them, the `mean` fields hold plain sums. The row needs at least one
// figure and no more than there are weights, as figures[0] and the indices below aren't checked.
// The problem's address may be kept, so it must outlive the tally and its summaries.
void BatchTally::add(const BatchProblem& problem, const BatchRow& row)
{
    ++sums_.problems;
    const std::vector<SearchFigures>& figures = row.figures;
    // Adds one per problem, however many of its searches found no path.
    if (std::any_of(figures.begin(), figures.end(),
                    [](const SearchFigures& search) { return !search.cost; }))
        ++sums_.without_path;
    // With 200 cells for the first search and 50 for this one, 0.25 is added. The floor of 1
    // avoids dividing by zero when the first search expanded nothing.
    for (std::size_t i = 1; i < figures.size(); ++i)
        sums_.mean_expanded_ratios[i - 1] += static_cast<double>(figures[i].expanded) /
                                             static_cast<double>(std::max(1, figures[0].expanded));
    const std::optional<double>& first = figures[0].cost;
    // A missing path counts as differing, even though there is no cost to compare.
    if (!first || std::fabs(*first - problem.optimal_value) > OPTIMAL_TOLERANCE) {
        // The count goes on past DIFFERING_NAMED; only the list stops growing.
        if (++sums_.differing <= DIFFERING_NAMED)
            sums_.first_differing.push_back({&problem, first});
        if (first && *first < problem.optimal_value)
            ++sums_.differing_below;
    }
    // A length of 0 can't be divided by. Leaving only here keeps such problems in the counts
    // above.
    if (problem.optimal_value <= 0.0)
        return;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (!figures[i].cost)
            continue;
        // A cost of 11 against a length of 10 gives 1.1.
        const double ratio = *figures[i].cost / problem.optimal_value;
        CostRatios& ratios = sums_.cost_ratios[i];
        ratios.mean += ratio;
        ratios.worst = std::max(ratios.worst, ratio);
        ++ratios.count;
    }
}

BatchSummary BatchTally::summary() const
{
    auto mean = [](double sum, std::size_t count) {
        return count == 0 ? 0.0 : sum / static_cast<double>(count);
    };
    // Works on a copy, so the sums stay sums and more rows can be added after a summary has been
    // taken.
    BatchSummary summary = sums_;
    // Expanded ratios are averaged over the problems added, path or not; cost ratios below only
    // over those that were counted into them.
    for (double& ratio : summary.mean_expanded_ratios)
        ratio = mean(ratio, sums_.problems);
    for (CostRatios& ratios : summary.cost_ratios)
        ratios.mean = mean(ratios.mean, ratios.count);
    return summary;
}

namespace {

std::string tag(double weight)
{
    return "w" + weight_tag(weight);
}

// "; mean expanded w10/w1 0.5, w20/w1 0.25"; nothing for one search;
// "none" for each when no problem ran.
std::string expanded_part(const BatchSummary& summary)
{
    std::string text;
    // Ratio i belongs to the search after the first, so its weight is at i + 1.
    for (std::size_t i = 0; i < summary.mean_expanded_ratios.size(); ++i)
        text += (i == 0 ? "; mean expanded " : ", ") + tag(summary.weights[i + 1]) + "/" +
                tag(summary.weights[0]) + " " +
                (summary.problems == 0 ? std::string("none")
                                       : number_text(summary.mean_expanded_ratios[i]));
    return text;
}

// "; cost / optimal: w1 mean 1, worst 1; w10 none"
std::string cost_part(const BatchSummary& summary)
{
    std::string text = "; cost / optimal:";
    for (std::size_t i = 0; i < summary.cost_ratios.size(); ++i) {
        const CostRatios& ratios = summary.cost_ratios[i];
        text += (i == 0 ? " " : "; ") + tag(summary.weights[i]);
        // A count of 0 means no ratio was taken, so the zeros in `mean` and `worst` are not
        // figures to print.
        text += ratios.count == 0
                    ? std::string(" none")
                    : " mean " + number_text(ratios.mean) + ", worst " + number_text(ratios.worst);
    }
    return text;
}

} // namespace

std::string summary_line(const BatchSummary& summary, bool check_optimal)
{
    // The weights may be empty in a summary that no tally filled; the name then falls back to
    // "w1".
    const std::string first = summary.weights.empty() ? "w1" : tag(summary.weights[0]);
    return std::to_string(summary.problems) +
           (summary.problems == 1 ? " problem, " : " problems, ") +
           std::to_string(summary.without_path) + " without a path" + expanded_part(summary) +
           cost_part(summary) +
           (!check_optimal           ? std::string()
            : summary.differing == 1 ? "; 1 " + first + " cost differs from optimal"
                                     : "; " + std::to_string(summary.differing) + " " + first +
                                           " costs differ from optimal");
}

std::string corner_cutting_note(const BatchSummary& summary)
{
    // One differing cost that is above its length, or has no path, is enough to drop the note: 3
    // differing with 2 below gives nothing.
    if (summary.differing == 0 || summary.differing_below < summary.differing)
        return {};
    return std::string(summary.differing == 1 ? ", below its published length"
                                              : ", each below its published length") +
           ": that looks like corner cutting, which the published lengths do not count "
           "(--no-corner-cutting counts as they do)";
}

} // namespace pathmoor
