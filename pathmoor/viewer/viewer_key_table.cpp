/*
 * Defines the viewer's keys in one table, so that the dispatch, the key panel and the help text
 * draw on the same rows. A row pairs its wording with the keys and actions it binds. Where the
 * wording depends on the play or on a compared search, the row carries a function that makes the
 * line from a ViewerKeyState. The action found for a key can then be narrowed by timeline_move,
 * while viewer_key_lines renders the whole table for the state it is given.
 */
#include "viewer/viewer_key_table.hpp"

#include "frame/frame_picture.hpp"
#include "frame/view_input.hpp"
#include "viewer/play.hpp"

namespace pathmoor {

namespace {

using Key = sf::Keyboard;
using grid::KeyModifiers;

std::string play_line(const ViewerKeyState& state)
{
    // The std::string around the first literal is needed: two plain character pointers cannot be
    // joined with +. The word in brackets is the present state, not what a press would lead to.
    return std::string("P: play or pause (") + (state.playing ? "playing" : "paused") + ")";
}

std::string rate_line(const ViewerKeyState& state)
{
    // The rate shown is the one in force before a press: at 8, + asks for 16 and - for 4.
    return "+ / -: play twice / half as fast (" + AStar::grouped_thousands(state.rate) +
           " expansions/s)";
}

// D does nothing without another search to compare with.
std::string difference_line(const ViewerKeyState& state)
{
    return state.compared ? "D: difference view on / off" : "";
}

} // namespace

const ViewerKeyTable& viewer_key_table()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Fields are positional: a row with a line function must also spell out its modifiers, which
    // come before it.
    static const ViewerKeyTable table = {
        {"Space, Right",
         "one step forward: expand one node (holding it repeats)",
         "Space, Right: one step forward (holding it repeats)",
         {{Key::Space, ViewerAction::StepForward}, {Key::Right, ViewerAction::StepForward}}},
        {"Left", "one step back", "Left: one step back", {{Key::Left, ViewerAction::StepBack}}},
        {"Home, End",
         "back to the first frame, forward to the end",
         "Home / End: the first frame / the end of the search",
         {{Key::Home, ViewerAction::FirstFrame}, {Key::End, ViewerAction::LastFrame}}},
        {"P",
         "play or pause: expand on its own, printing as Space does",
         nullptr,
         {{Key::P, ViewerAction::Play}},
         KeyModifiers::Any,
         play_line},
        {"+, -",
         "play twice or half as fast (1 to 1048576 a second)",
         nullptr,
         {{Key::Add, ViewerAction::Faster},
          {Key::Equal, ViewerAction::Faster},
          {Key::Subtract, ViewerAction::Slower},
          {Key::Hyphen, ViewerAction::Slower}},
         KeyModifiers::Any,
         rate_line},
        {"C",
         "show or hide the counters of the step shown",
         "C: counters on / off",
         {{Key::C, ViewerAction::Counters}}},
        {"D",
         "show or hide where the two searches closed different cells",
         nullptr,
         {{Key::D, ViewerAction::Difference}},
         KeyModifiers::Any,
         difference_line},
        {"I",
         "show or hide the numbers of the cell under the pointer",
         "I: cell inspector on / off",
         {{Key::I, ViewerAction::Inspector}}},
        // The view's input takes zoom, pan and fit.
        {"wheel", nullptr, grid::WHEEL_KEY_LINE},
        {"middle drag", nullptr, grid::MIDDLE_DRAG_KEY_LINE},
        {"Z", nullptr, "Z: fit the search area into the window / cells at their own size"},
        {"F1", "show or hide the keys", nullptr, {{Key::F1, ViewerAction::KeyHelp}}},
        {"F12", grid::PICTURE_KEY_HELP, nullptr, {{Key::F12, ViewerAction::Picture}}},
        {"close window", "end that search", "close button: end this search"},
    };
    return table;
}

AStar::TimelineMove timeline_move(ViewerAction action)
{
    switch (action) {
    case ViewerAction::StepForward:
        return AStar::TimelineMove::Forward;
    case ViewerAction::StepBack:
        return AStar::TimelineMove::Back;
    case ViewerAction::FirstFrame:
        return AStar::TimelineMove::First;
    case ViewerAction::LastFrame:
        return AStar::TimelineMove::Last;
    // Play, the rate and the panels land here. A new timeline action needs its own case above, or
    // its key will silently move nothing.
    default:
        return AStar::TimelineMove::None;
    }
}

std::vector<std::string> viewer_key_lines(const ViewerKeyState& state)
{
    // The lines are a snapshot of the state passed in, so they must be built again once the play
    // or its rate changes.
    std::vector<std::string> lines =
        grid::key_panel_lines(viewer_key_table(), "Viewer keys (F1 hides this)", state);
    if (!state.search.empty())
        lines.push_back("This search: " + state.search);
    return lines;
}

} // namespace pathmoor
