#include "viewer/a_star.hpp"

#include "files/block_output.hpp"
#include "search/search.hpp"
#include "viewer/comparison.hpp"
#include "viewer/play.hpp"
#include "viewer/timeline.hpp"
#include "viewer/viewer.hpp"

#include <iostream>
#include <optional>
#include <unistd.h>

namespace AStar {

namespace {

// The search in its viewer until the window is closed. The trace goes to
// standard output as the search first reaches each step; closing the window
// before the end prints nothing more.
void watch_search(Position start_pos, Position target_pos, int N, int M,
                  const std::list<Position>& unwalkables, SearchSettings search,
                  ViewerComparison comparison, MoveRule rule, const CostGrid& costs)
{
    SearchState state(start_pos, target_pos, N, M, unwalkables, search, rule, costs);
    // The trace of one pass goes out at the end of the pass, in blocks: a
    // pass of play can make thousands of steps, and a write per line would
    // cost more than the steps. The lines are the same, as soon as before.
    std::cout.flush();
    files::BlockOutput console(STDOUT_FILENO);
    Timeline timeline(state, console.stream());
    SearchViewer viewer(state, start_pos, target_pos, unwalkables, comparison);
    Play play;

    for (;;) {
        const SearchViewer::StepRequest request = viewer.show(timeline, play);
        if (request.closed)
            return;
        apply_keys(request.keys, timeline, play, state, Play::Clock::now());
        console.finish();
    }
}

} // namespace

void a_star(Position start_pos, Position target_pos, int N, int M,
            const std::list<Position>& unwalkables, double weight, MoveRule rule)
{
    watch_search(start_pos, target_pos, N, M, unwalkables, weight, {}, rule, {});
}

void a_star(Position start_pos, Position target_pos, int N, int M,
            const std::list<Position>& unwalkables, const SearchList& searches, std::size_t index,
            MoveRule rule, const CostGrid& costs)
{
    const std::optional<std::size_t> other_index = compared_search(index, searches.size());
    std::optional<SearchOutcome> other;
    ViewerComparison comparison;
    if (other_index) {
        other = run_to_end(start_pos, target_pos, N, M, unwalkables, searches[*other_index], rule,
                           costs);
        comparison.other = &*other;
        // The counters set every search beside the first, never the first
        // beside another: its viewer would give away how the others end.
        if (*other_index == 0)
            comparison.baseline = &*other;
    }
    comparison.name_search = !(searches == SearchList{});
    watch_search(start_pos, target_pos, N, M, unwalkables, searches[index], comparison, rule,
                 costs);
}

} // namespace AStar
