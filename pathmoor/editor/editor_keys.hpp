#pragma once

// The editor's keys and buttons as one table: what the dispatch runs for
// each key, the lines of the key panel (F1) and the editor's part of
// --help.

#include "frame/key_table.hpp"
#include "search/search_list.hpp"

#include <string>
#include <vector>

namespace pathmoor {

// What a key of the editor asks for.
enum class EditorAction {
    PlaceStart,
    PlaceTarget,
    PlaceBlocked,
    PaintCosts,
    BrushUp,
    BrushDown,
    RunSearches,
    NextEstimate,
    NextTieRule,
    Save,
    KeyHelp,
    Picture,
};

// What the editor's panel tells beyond its keys: what a left click places
// now (PLACE_START, PLACE_TARGET, PLACE_UNWALKABLE or PLACE_COST), the
// cost brush's value, and the searches Return runs.
struct EditorKeyState {
    int object_type = 0;
    double cost_brush = 0.0;
    AStar::SearchList searches = {};
};

using EditorKeyTable = grid::KeyTable<EditorAction, EditorKeyState>;

// The editor's keys and buttons, in the order the panel and --help list
// them.
const EditorKeyTable& editor_key_table();

// What a left click places after the action, or 0 for an action that
// chooses none.
int placement_for(EditorAction action);

// The panel's lines; the cost keys are listed whatever is chosen, so that
// a user finds them before pressing 4, and with the cost brush chosen the
// lines say its value. The Return, H and T lines say what `searches`
// Return runs.
std::vector<std::string> editor_key_lines(int object_type, double cost_brush,
                                          const AStar::SearchList& searches = {});
// The same with the brush at its first value.
std::vector<std::string> editor_key_lines(int object_type);
// The editor's title: the brush's value beside the name while the cost
// brush is chosen.
std::string editor_title(int object_type, double cost_brush);
// A cost as the trace writes numbers.
std::string cost_text(double cost);

} // namespace pathmoor
