#pragma once

// The scenario editor in its window: events in, the scenario and the view
// updated, a frame out when the picture changed. A key asks for the searches
// of a request; the editor's loop runs them once it has stopped taking
// events, each in a viewer window of its own.

#include "editor/editor_keys.hpp"
#include "editor/editor_view.hpp"
#include "editor/scenario.hpp"
#include "files/grid_edge.hpp"
#include "formats/scenario_document.hpp"
#include "frame/frame_picture.hpp"
#include "frame/frame_schedule.hpp"
#include "frame/grid_frame.hpp"
#include "frame/grid_view.hpp"
#include "frame/key_toggle.hpp"
#include "frame/quit_guard.hpp"
#include "frame/view_input.hpp"
#include "frame/window_grow.hpp"
#include "frame/window_input.hpp"
#include "search/astar_records.hpp"
#include "search/search_list.hpp"
#include "viewer/key_help.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace pathmoor {

class Editor {
public:
    // Takes the window just opened, grows it to show the scenario when the
    // screen has room (or fits the scenario into it), and holds the
    // scenario until the window closes. `on_file`: the scenario was opened
    // from a file, so that quitting with unsaved edits asks first.
    // `searches`: what Return runs, one viewer per search; H and T change
    // its estimate and tie rule.
    Editor(sf::RenderWindow& window, OpenedScenario opened, bool on_file, AStar::MoveRule rule,
           AStar::SearchList searches = {});
    // The view's fit and the quit guard look at the scenario it holds.
    ~Editor() = default;
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;
    Editor(Editor&&) = delete;
    Editor& operator=(Editor&&) = delete;

    // Call before the events of each pass.
    void start_pass();
    // Feeds one event of the editor window.
    void handle(const sf::Event& event);
    // Whether a key has asked for searches that have not run yet: the pass
    // takes no more events until they have, so that the events behind the
    // key act on the editor as it is after the searches.
    bool searches_asked() const { return request_.has_value(); }
    // After the events: runs the searches asked for, hiding the editor
    // meanwhile, then takes Escape.
    void update();
    // Draws and presents a frame if the picture changed, then ends the pass.
    void draw();

private:
    void handle_key(const sf::Event::KeyEvent& key);
    void handle_click(const sf::Event::MouseButtonEvent& click);
    void save();
    void ask_for_searches();
    void run_searches();
    const char* notice() const;
    void follow_title();
    void draw_frame(sf::RenderTarget& target, const EditorScene& scene, const char* shown_notice);

    sf::RenderWindow& window_;
    OpenedScenario opened_;
    Scenario& scenario_;
    AStar::MoveRule rule_;
    AStar::SearchList searches_;
    grid::WindowInput input_;
    grid::WindowFit opened_size_;
    EditorMarkers markers_;
    EditorTexels texels_;
    grid::FrameSchedule<EditorScene> frames_;
    // The scenario's count of changes when it was last read or saved.
    std::uint64_t kept_;
    grid::QuitGuard quit_;
    files::GridEdge edge_;
    KeyHelpSwitch key_help_{grid::key_for(editor_key_table(), EditorAction::KeyHelp)};
    std::string shown_title_ = "Pathmoor!";
    grid::GridView view_;
    grid::ViewInput view_input_;
    // The notice the pass began with: a change of it loses the picture.
    const char* had_notice_ = nullptr;
    // The searches a key asked for, until they run.
    std::optional<SearchRequest> request_;
    grid::KeyToggle picture_key_{grid::key_for(editor_key_table(), EditorAction::Picture)};
    bool picture_asked_ = false; // F12 in this pass's events
};

} // namespace pathmoor
