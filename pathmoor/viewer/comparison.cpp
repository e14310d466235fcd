// What the counters and the difference view compare: a search run to its end
// without a window, its figures beside those of the search shown, and the
// cells either one closed.

#include "viewer/comparison.hpp"

#include "files/number_text.hpp"

#include <algorithm>
#include <cmath>

namespace AStar {

namespace {

// Weights are labelled as the user names them: 1.0, 10.0, 2.5.
std::string weight_label(double weight)
{
    return "weight " + weight_text(weight);
}

std::string cost_text(bool found, double cost)
{
    return found ? "cost " + files::number_text(cost) : "no path";
}

} // namespace

// Only the geometry of consecutive cells counts here, not cell costs: a straight step adds 1 and a
// diagonal one the root of 2, so one of each gives 2.41421.
double path_cost(const std::list<Position>& path)
{
    double cost = 0.0;
    const Position* previous = nullptr;
    for (const Position& pos : path) {
        if (previous != nullptr) {
            const int dx = pos.x - previous->x;
            const int dy = pos.y - previous->y;
            cost += std::sqrt(static_cast<double>(dx * dx + dy * dy));
        }
        previous = &pos;
    }
    return cost;
}

SearchOutcome outcome_of(const SearchState& state)
{
    SearchOutcome outcome;
    outcome.weight = state.weight();
    outcome.total_expanded = state.total_expanded();
    outcome.found = state.found();
    outcome.path_cells = static_cast<int>(state.path().size());
    // With costs, a path's cost is what its steps cost: the target's G.
    outcome.path_cost =
        state.has_costs() && state.found() ? state.target_tile().G : path_cost(state.path());
    // The set puts the cells in position order, which the merge in difference_cells relies on.
    for (const ListEntry& entry : state.closed_list())
        outcome.closed.insert(entry.pos);
    return outcome;
}

SearchOutcome run_to_end(Position start_pos, Position target_pos, int N, int M,
                         const std::list<Position>& unwalkables, SearchSettings search,
                         MoveRule rule, const CostGrid& costs)
{
    SearchState state(start_pos, target_pos, N, M, unwalkables, search, rule, costs);
    SilentTrace silent;
    state.run_to_end(silent);
    // The figures and closed cells are copied out, because the state is destroyed on return.
    return outcome_of(state);
}

// A lone search has nothing to be compared with, so the result is empty; with 3 searches, indices
// 0, 1 and 2 give 1, 0 and 0.
std::optional<std::size_t> compared_search(std::size_t index, std::size_t count)
{
    if (count < 2)
        return std::nullopt;
    return index == 0 ? 1 : 0;
}

std::string search_label(const SearchSettings& search)
{
    return weight_label(search.weight) + ", " + estimate_name(search.estimate) + ", ties " +
           tie_rule_name(search.ties);
}

// Builds the lines in display order and returns early where later ones do not apply: after this
// search's own figures without a baseline, and ahead of the ratios before the end.
std::vector<std::string> counter_lines(const SearchState& shown, int furthest,
                                       const SearchOutcome* baseline, bool name_search)
{
    std::vector<std::string> lines;
    if (name_search)
        lines.push_back(search_label(shown.settings()));
    lines.push_back("step " + std::to_string(shown.total_expanded()) + " (furthest " +
                    std::to_string(furthest) + ")");
    lines.push_back("open " + std::to_string(shown.open_list().size()) + ", closed " +
                    std::to_string(shown.closed_list().size()));
    const bool ended = shown.ended();
    const double cost = path_cost(shown.path());
    if (ended) {
        lines.push_back(shown.found() ? "path " + std::to_string(shown.path().size()) + " cells, " +
                                            cost_text(true, cost)
                                      : "no path");
        lines.push_back("nodes expanded " + std::to_string(shown.total_expanded()));
    }
    if (baseline == nullptr)
        return lines;
    lines.push_back(weight_label(baseline->weight) + ": " +
                    std::to_string(baseline->total_expanded) + " expanded,");
    lines.push_back("  " + cost_text(baseline->found, baseline->path_cost));
    // The ratios need final counts, so a search still under way stops here. The cast below keeps
    // the division from being an integer one: 5 over 7 gives 0.714286, not 0.
    if (!ended)
        return lines;
    // A search always expands its start, so the baseline's count is never 0.
    lines.push_back(
        "expanded ratio " +
        files::number_text(static_cast<double>(shown.total_expanded()) / baseline->total_expanded));
    // Both paths must exist, and a baseline cost of 0, as for a one-cell path, would mean dividing
    // by zero.
    if (shown.found() && baseline->found && baseline->path_cost > 0.0)
        lines.push_back("cost ratio " + files::number_text(cost / baseline->path_cost));
    return lines;
}

DifferenceCells difference_cells(const SearchState& shown, const std::set<Position>& other_closed)
{
    DifferenceCells cells;
    // The closed list runs in the order of closing: sorted by position, then
    // one merge pass with the other search's cells.
    std::vector<Position> closed;
    closed.reserve(shown.closed_list().size());
    for (const ListEntry& entry : shown.closed_list())
        closed.push_back(entry.pos);
    std::sort(closed.begin(), closed.end());
    auto mine = closed.begin();
    auto other = other_closed.begin();
    // Both sequences are walked once in the same order, taking the smaller front cell first. With
    // a, b closed here and b, c by the other search, a goes to this_only, b to both and c to
    // other_only.
    while (mine != closed.end() || other != other_closed.end()) {
        // The end checks come before the comparisons so that neither iterator is dereferenced past
        // its last cell.
        if (other == other_closed.end() || (mine != closed.end() && *mine < *other)) {
            cells.this_only.push_back(*mine);
            ++mine;
        } else if (mine == closed.end() || *other < *mine) {
            cells.other_only.push_back(*other);
            ++other;
        } else {
            // Neither cell is less, so they are the same; both iterators move on, or the cell
            // would turn up again as one side's own.
            cells.both.push_back(*other);
            ++mine;
            ++other;
        }
    }
    return cells;
}

} // namespace AStar
