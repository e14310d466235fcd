#pragma once

// The searches that one request runs, in the order they run: the editor
// opens a viewer for each, --trace writes each one's trace, and --batch
// gives each its columns. Each search is a weight, an estimate of the cost
// left and a rule that breaks ties between open tiles of equal F; by
// default a plain A* search, then a strongly greedy one on the same
// scenario, both with the straight-line estimate and ties broken by
// position.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace AStar {

// How the search estimates the distance left from a cell to the target,
// in cell units, before the cheapest cost and the weight scale it.
enum class Estimate {
    Euclidean, // the straight line
    Octile,    // diagonal steps then straight ones: the least 8-connected distance
    Chebyshev, // the larger of the two offsets
    Manhattan, // the sum of the offsets: more than a diagonal step costs
    Zero,      // none: every weight gives a uniform-cost search
};

// Which of the open tiles of the smallest F is expanded next.
enum class TieRule {
    Position, // the smallest column, then row
    HighG,    // the largest G, then position
    LowG,     // the smallest G, then position
    Lifo,     // the one placed or given a new parent most recently
    Fifo,     // the one placed or given a new parent longest ago
};

inline const double OCTILE_DIAGONAL_EXTRA = std::sqrt(2.0) - 1.0;

// The distance `estimate` gives for offsets dx and dy from the target.
// The octile sum is the product and the sum each rounded, in that order,
// so that it reads the same wherever it is worked out (the build keeps
// multiply-adds from fusing).
inline double estimated_distance(Estimate estimate, double dx, double dy)
{
    dx = std::fabs(dx);
    dy = std::fabs(dy);
    switch (estimate) {
    case Estimate::Euclidean:
        return std::sqrt(dx * dx + dy * dy);
    case Estimate::Octile: {
        const double extra = OCTILE_DIAGONAL_EXTRA * std::min(dx, dy);
        return std::max(dx, dy) + extra;
    }
    case Estimate::Chebyshev:
        return std::max(dx, dy);
    case Estimate::Manhattan:
        return dx + dy;
    case Estimate::Zero:
        break;
    }
    return 0.0;
}

// The names the command line, the panels and the summary use.
const char* estimate_name(Estimate estimate);
const char* tie_rule_name(TieRule ties);
std::optional<Estimate> estimate_named(std::string_view name);
std::optional<TieRule> tie_rule_named(std::string_view name);
// All names, in the order H and T cycle through them: "euclidean, octile, ...".
std::string estimate_names();
std::string tie_rule_names();
// The next in that order, the last followed by the first.
Estimate next_estimate(Estimate estimate);
TieRule next_tie_rule(TieRule ties);

// A weight as the user names it: "1.0", "10.0", "2.5".
std::string weight_text(double weight);

// One search of the list. A weight alone stands for a search with the
// default estimate and tie rule, so that a search is made from a weight as
// it always was.
struct SearchSettings {
    constexpr SearchSettings(double weight_ = 1.0, Estimate estimate_ = Estimate::Euclidean,
                             TieRule ties_ = TieRule::Position)
        : weight(weight_), estimate(estimate_), ties(ties_)
    {
    }

    double weight; // the factor applied to every estimate of the remaining cost
    Estimate estimate;
    TieRule ties;
};

// The most searches one request runs.
constexpr std::size_t MAX_SEARCHES = 8;

// The list: one search per weight, in order, all with the same estimate
// and tie rule. The member initialisers are the default list.
struct SearchList {
    std::vector<double> weights{1.0, 10.0};
    Estimate estimate = Estimate::Euclidean;
    TieRule ties = TieRule::Position;

    std::size_t size() const { return weights.size(); }
    SearchSettings operator[](std::size_t index) const { return {weights[index], estimate, ties}; }
    // The estimate and the tie rule are the default ones.
    bool default_rules() const;
    bool operator==(const SearchList& other) const
    {
        return weights == other.weights && estimate == other.estimate && ties == other.ties;
    }
};

// The weights that `text` lists, comma-separated: one to MAX_SEARCHES
// finite numbers of 0 or more, written as plain decimals or as %g writes
// them. Nothing for any other text.
std::optional<std::vector<double>> weights_listed(std::string_view text);

} // namespace AStar
