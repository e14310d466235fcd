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
    return std::string("P: play or pause (") + (state.playing ? "playing" : "paused") + ")";
}

std::string rate_line(const ViewerKeyState& state)
{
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
    static const ViewerKeyTable table = {
        {"Space, Right",
         "one step forward: expand one node (holding it repeats)",
         "Space, Right: one step forward (holding it repeats)",
         {{Key::Space, ViewerAction::step_forward}, {Key::Right, ViewerAction::step_forward}}},
        {"Left", "one step back", "Left: one step back", {{Key::Left, ViewerAction::step_back}}},
        {"Home, End",
         "back to the first frame, forward to the end",
         "Home / End: the first frame / the end of the search",
         {{Key::Home, ViewerAction::first_frame}, {Key::End, ViewerAction::last_frame}}},
        {"P",
         "play or pause: expand on its own, printing as Space does",
         nullptr,
         {{Key::P, ViewerAction::play}},
         KeyModifiers::any,
         play_line},
        {"+, -",
         "play twice or half as fast (1 to 1048576 a second)",
         nullptr,
         {{Key::Add, ViewerAction::faster},
          {Key::Equal, ViewerAction::faster},
          {Key::Subtract, ViewerAction::slower},
          {Key::Hyphen, ViewerAction::slower}},
         KeyModifiers::any,
         rate_line},
        {"C",
         "show or hide the counters of the step shown",
         "C: counters on / off",
         {{Key::C, ViewerAction::counters}}},
        {"D",
         "show or hide where the two searches closed different cells",
         nullptr,
         {{Key::D, ViewerAction::difference}},
         KeyModifiers::any,
         difference_line},
        {"I",
         "show or hide the numbers of the cell under the pointer",
         "I: cell inspector on / off",
         {{Key::I, ViewerAction::inspector}}},
        // The view's input takes zoom, pan and fit.
        {"wheel", nullptr, grid::WHEEL_KEY_LINE},
        {"middle drag", nullptr, grid::MIDDLE_DRAG_KEY_LINE},
        {"Z", nullptr, "Z: fit the search area into the window / cells at their own size"},
        {"F1", "show or hide the keys", nullptr, {{Key::F1, ViewerAction::key_help}}},
        {"F12", grid::PICTURE_KEY_HELP, nullptr, {{Key::F12, ViewerAction::picture}}},
        {"close window", "end that search", "close button: end this search"},
    };
    return table;
}

AStar::TimelineMove timeline_move(ViewerAction action)
{
    switch (action) {
    case ViewerAction::step_forward:
        return AStar::TimelineMove::forward;
    case ViewerAction::step_back:
        return AStar::TimelineMove::back;
    case ViewerAction::first_frame:
        return AStar::TimelineMove::first;
    case ViewerAction::last_frame:
        return AStar::TimelineMove::last;
    default:
        return AStar::TimelineMove::none;
    }
}

std::vector<std::string> viewer_key_lines(const ViewerKeyState& state)
{
    std::vector<std::string> lines =
        grid::key_panel_lines(viewer_key_table(), "Viewer keys (F1 hides this)", state);
    if (!state.search.empty())
        lines.push_back("This search: " + state.search);
    return lines;
}

} // namespace pathmoor
