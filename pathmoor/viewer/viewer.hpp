#pragma once

// What one viewer frame shows and how it is drawn.

#include "frame/frame_picture.hpp"
#include "frame/frame_schedule.hpp"
#include "frame/grid_view.hpp"
#include "frame/key_toggle.hpp"
#include "frame/view_drawing.hpp"
#include "frame/view_input.hpp"
#include "panel/inspector_input.hpp"
#include "panel/text_panel.hpp"
#include "search/search.hpp"
#include "viewer/comparison.hpp"
#include "viewer/play.hpp"
#include "viewer/timeline.hpp"
#include "viewer/viewer_keys.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <list>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace AStar {

// The shapes of the viewer, made once per search and moved from cell to cell.
struct ViewerSprites {
    ViewerSprites(const Position& start_pos, const Position& target_pos);

    sf::RectangleShape open_sprite;
    sf::RectangleShape closed_sprite;
    sf::RectangleShape path_sprite;
    sf::RectangleShape min_sprite;
    sf::CircleShape start_sprite;
    sf::CircleShape target_sprite;
    sf::RectangleShape unwalkable_sprite;
    sf::RectangleShape parent_sprite;
    // The difference view's badges: the rim of every badge, then closed by
    // both searches, by the other one only, by this one only.
    sf::RectangleShape badge_rim_sprite;
    sf::RectangleShape both_closed_sprite;
    sf::RectangleShape other_closed_sprite;
    sf::RectangleShape this_closed_sprite;
    // Cells too small on screen for the squares, one texel each.
    grid::CellTexture cell_texels;
    Position start;
    Position target;
};

// Everything a viewer frame shows, read from the search and never changed.
// With `other_closed`, the difference view marks the cells closed by this
// search and by the other one.
struct ViewerScene {
    const SearchState& state;
    const std::list<Position>& unwalkables;
    const std::set<Position>* other_closed = nullptr;
};

// The frame shown while the search runs: lists, next node, blocked cells,
// start and target, parent links.
void draw_step_frame(sf::RenderTarget& target, ViewerSprites& sprites, const ViewerScene& scene);
// The frame shown once it has ended: the path in place of the next node.
void draw_final_frame(sf::RenderTarget& target, ViewerSprites& sprites, const ViewerScene& scene);

// The cell inspector's panel on a viewer frame: what the search says about
// the cell under the pointer (window pixels), beside the pointer.
struct ViewerPanel {
    const sf::Font& font;
    Position start{0, 0};
    sf::Vector2i pointer;
};

// The counters panel, laid out, and the corner it goes in (window pixels).
struct CountersPanel {
    grid::PanelLayout& layout;
    sf::Vector2i corner;
};

// The step or the final frame, with the counters panel and then the
// inspector's panel on top when there are; without, exactly draw_step_frame
// or draw_final_frame. Through `view` (none: the cells' own size in a
// target of the search area's size): the cells in view, in as much detail
// as their size on screen leaves room for; the panels stay in window
// pixels, and the inspector names the cell the view shows under the
// pointer.
void draw_viewer_frame(sf::RenderTarget& target, ViewerSprites& sprites, const ViewerScene& scene,
                       bool final_frame, const ViewerPanel* panel,
                       const CountersPanel* counters = nullptr,
                       const grid::GridView* view = nullptr);

// The counters panel as a frame shows it: it says the furthest step, and it
// keeps to a corner clear of the pointer.
struct CountersScene {
    int furthest = 0;
    sf::Vector2i corner;

    bool operator==(const CountersScene& other) const
    {
        return furthest == other.furthest && corner == other.corner;
    }
};

// Everything a viewer frame shows beyond what never changes during one
// search (the grid, the blocked cells, the start and the target): the lists
// change only with the step shown, and the final frame replaces the step
// frame. With the inspector on, its panel shows the cell under the pointer
// beside the pointer, so the pointer counts too; with it off, it does not.
// The counters panel, the difference view and the panel of keys (its
// lines; none while it is off) count while they are on.
struct ViewerFrameScene {
    int total_expanded = 0;
    bool final_frame = false;
    std::optional<sf::Vector2i> panel_pointer = std::nullopt;
    std::optional<CountersScene> counters = std::nullopt;
    bool difference = false;
    std::vector<std::string> key_help = {};
    std::optional<grid::GridView> view = std::nullopt;

    bool operator==(const ViewerFrameScene& other) const
    {
        return total_expanded == other.total_expanded && final_frame == other.final_frame &&
               panel_pointer == other.panel_pointer && counters == other.counters &&
               difference == other.difference && key_help == other.key_help && view == other.view;
    }
};

// The scene of one pass of the viewer loop: the step frame while the search
// runs, the final frame once it has ended, with the panels that are on,
// through the view.
ViewerFrameScene viewer_frame_scene(const SearchState& state, bool final_frame,
                                    const grid::InspectorInput& inspector,
                                    std::optional<CountersScene> counters = std::nullopt,
                                    bool difference = false, const grid::GridView* view = nullptr);

// What a viewer compares its search with: the other weight's search run to
// its end, for the difference view, and the plain search whose figures the
// counters set beside this one's (none in the plain search's own viewer).
struct ViewerComparison {
    const SearchOutcome* other = nullptr;
    const SearchOutcome* baseline = nullptr;
    // The counters and the panel of keys name the search's weight, estimate
    // and tie rule: the user chose searches other than the default ones.
    bool name_search = false;
};

// The window in which one search is watched, step by step, forward and back.
class SearchViewer {
public:
    SearchViewer(const SearchState& state, const Position& start_pos, const Position& target_pos,
                 const std::list<Position>& unwalkables, ViewerComparison comparison = {});

    // What one batch of events asks for (see ViewerKeys).
    struct StepRequest {
        bool closed = false;
        BatchKeys keys;
    };

    // Shows the frame of the step shown, the step frame or, once the search
    // has ended there, the final frame (drawn and presented only if the
    // picture on screen is not that frame already), with the play's rate in
    // the title while it plays, then takes every waiting event.
    StepRequest show(const Timeline& timeline, const Play& play = Play());

private:
    void show_frame(const Timeline& timeline, const Play& play);
    ViewerFrameScene frame_scene(const Timeline& timeline, const Play& play);
    void draw_frame(sf::RenderTarget& target, const ViewerFrameScene& scene);
    void save_picture();
    std::vector<std::string> key_help_lines(const Play& play) const;
    std::optional<CountersScene> counters_scene(const Timeline& timeline);
    bool take_events();

    ViewerScene scene_;
    Position start_;
    ViewerComparison comparison_;
    ViewerSprites sprites_;
    sf::RenderWindow window_;
    grid::InspectorInput inspector_;
    ViewerKeys keys_;
    std::vector<std::string> counter_lines_;
    grid::PanelLayout counters_layout_;
    std::string title_ = "Pathmoor!";
    sf::Vector2u opened_size_; // the window's size when it opened
    grid::FrameSchedule<ViewerFrameScene> frames_;
    grid::GridView view_;
    grid::ViewInput view_input_;
    grid::KeyToggle picture_key_{
        grid::key_for(pathmoor::viewer_key_table(), pathmoor::ViewerAction::Picture)};
    bool picture_asked_ = false;            // F12 in the batch of events just taken
    std::optional<ViewerFrameScene> shown_; // the frame on screen
};

// The name of a viewer's picture: pathmoor-wW-stepS.png (W as %g writes the
// weight, S the step shown), or the first of pathmoor-wW-stepS-2.png, ...
// that no file has.
std::string viewer_picture_name(double weight, int step);

// The final frame of the search `state` has ended, as its viewer draws it
// with no panel on: at the cells' own size, or fitted into 2048 x 2048
// pixels for a larger area, as a viewer fits it into a smaller screen.
// Drawn off screen; nothing when the graphics driver cannot.
std::optional<sf::Image> final_frame_picture(const SearchState& state,
                                             const std::list<Position>& unwalkables,
                                             const Position& start_pos, const Position& target_pos);

} // namespace AStar
