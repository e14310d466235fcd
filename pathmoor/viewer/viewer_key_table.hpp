#pragma once

// A viewer's keys as one table: what the dispatch runs for each key, the
// lines of the key panel (F1) and the viewer's part of --help.

#include "frame/key_table.hpp"
#include "viewer/timeline.hpp"

#include <string>
#include <vector>

namespace pathmoor {

// What a key of a viewer asks for.
enum class ViewerAction {
    StepForward,
    StepBack,
    FirstFrame,
    LastFrame,
    Play,
    Faster,
    Slower,
    Counters,
    Difference,
    Inspector,
    KeyHelp,
    Picture,
};

// What a viewer's key panel tells beyond the keys themselves: whether the
// viewer has another search to compare with (else D does nothing), and the
// play's state and rate.
struct ViewerKeyState {
    bool compared = false;
    bool playing = false;
    long long rate = 0;
    std::string search = {}; // the search's name, on a last line; empty: no such line
};

using ViewerKeyTable = grid::KeyTable<ViewerAction, ViewerKeyState>;

// A viewer's keys and buttons, in the order the panel and --help list them.
const ViewerKeyTable& viewer_key_table();

// The move along the timeline an action asks for: Space and Right one step
// forward, Left one back, Home to the first frame and End to the final
// one; none for the other actions.
AStar::TimelineMove timeline_move(ViewerAction action);

std::vector<std::string> viewer_key_lines(const ViewerKeyState& state);

} // namespace pathmoor
