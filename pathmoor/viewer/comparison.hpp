#pragma once

// The two weights' searches side by side: the figures the counters compare
// and the cells the difference view marks.

#include "search/search.hpp"

#include <cstddef>
#include <list>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace AStar {

// What a search run to its end leaves: the figures the counters compare and
// the cells the difference view marks.
struct SearchOutcome {
    double weight = 1.0;
    int total_expanded = 0;
    bool found = false;
    int path_cells = 0;
    double path_cost = 0.0;
    std::set<Position> closed;
};

// The sum of the step lengths along the path, from the start to the target;
// 0 for a path of one cell or none.
double path_cost(const std::list<Position>& path);

// The outcome of an ended search.
SearchOutcome outcome_of(const SearchState& ended_state);

// The search of the same request with another weight, run to its end
// without a window and without printing.
SearchOutcome run_to_end(Position start_pos, Position target_pos, int N, int M,
                         const std::list<Position>& unwalkables, SearchSettings search,
                         MoveRule rule = MoveRule::CornerCutting, const CostGrid& costs = {});

// Which search of a list of `count` the viewer of search `index` compares
// with: every search with the first, the first with the second; none in a
// list of one.
std::optional<std::size_t> compared_search(std::size_t index, std::size_t count);

// A search as the panels name it: "weight 2.5, octile, ties high-g".
std::string search_label(const SearchSettings& search);

// What the counters panel says about the step shown, one string per line:
//
//   weight 1.0, octile, ties lifo  with `name_search`: the search shown
//   step 3 (furthest 5)            the step shown, the furthest reached
//   open 4, closed 3               list sizes at the step shown
//   path 3 cells, cost 2.41421     once the step shown is the end ("no path")
//   nodes expanded 5
//   weight 1.0: 7 expanded,        the plain search, when `baseline` is given
//     cost 2.41421                 ("no path")
//   expanded ratio 0.714286        at the end: this search over the baseline
//   cost ratio 1                   (only when both found a path of some length)
//
// Numbers are written as the trace writes them; weights with one decimal
// when they are whole.
std::vector<std::string> counter_lines(const SearchState& shown, int furthest,
                                       const SearchOutcome* baseline, bool name_search = false);

// The cells the difference view marks: closed by the step shown and by the
// other search's end, by the other search only, by this one only. Each in
// position order.
struct DifferenceCells {
    std::list<Position> both;
    std::list<Position> other_only;
    std::list<Position> this_only;
};

DifferenceCells difference_cells(const SearchState& shown, const std::set<Position>& other_closed);

} // namespace AStar
