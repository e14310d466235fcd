#include "viewer/timeline.hpp"

namespace AStar {

Timeline::Timeline(SearchState& state, std::ostream& trace) : state_(state), trace_(trace) {}

void Timeline::apply(TimelineMove move)
{
    switch (move) {
    case TimelineMove::Forward:
        forward();
        break;
    case TimelineMove::Back:
        if (shown() > 0)
            restore(shown() - 1);
        break;
    case TimelineMove::First:
        if (shown() > 0)
            restore(0);
        break;
    case TimelineMove::Last:
        while (!state_.ended())
            forward();
        break;
    case TimelineMove::None:
        break;
    }
}

// One expansion: traced when it is new, replayed in silence when the search
// has been there before. The search is deterministic, so the replay makes
// exactly the state the traced expansion made.
void Timeline::forward()
{
    if (state_.ended())
        return;
    const bool new_step = shown() == furthest_;
    std::ostream& trace = new_step ? trace_ : silent_;
    state_.step(trace);
    if (new_step)
        ++furthest_;
    // The step that ends the search reports the end: in the trace the first
    // time, in silence (the path alone) when it is replayed.
    if (state_.ended())
        state_.run_to_end(trace);
}

// The state after `step` expansions: the search started again and replayed
// that far. Precondition: step <= furthest().
void Timeline::restore(int step)
{
    state_.restart();
    state_.run(step, silent_);
    if (state_.ended())
        state_.run_to_end(silent_);
}

} // namespace AStar
