#pragma once

// The steps of a search a viewer walks back and forth.

#include "search/search.hpp"

#include <ostream>

namespace AStar {

// What one batch of viewer events asks of the search's timeline.
enum class TimelineMove { None, Forward, Back, First, Last };

// Which step of a search a viewer shows, and how far the search has got.
// Step k is the state after k expansions; the last step is the search's end.
//
// The trace is the record of the search, not of the walk: an expansion's
// lines go to `trace` the first time the search reaches it, and the path and
// count lines the first time it ends. Steps already reached are shown again
// by replaying the search in silence, so the trace after any walk is the
// trace of a plain walk forward to the furthest step.
class Timeline {
public:
    // `state` must be fresh (no expansion yet); the timeline drives it from
    // then on, and the state is always the one of the step shown.
    Timeline(SearchState& state, std::ostream& trace);

    void apply(TimelineMove move);

    int shown() const { return state_.total_expanded(); }
    int furthest() const { return furthest_; }

private:
    void forward();
    void restore(int step);

    SearchState& state_;
    std::ostream& trace_;
    SilentTrace silent_;
    int furthest_ = 0;
};

} // namespace AStar
