#pragma once

// The influence editor in its window: the state of one editing session, fed
// the window's events, updated once per pass, drawn only when its scene
// changed.

#include "editor/editor_input.hpp"
#include "editor/field_keys.hpp"
#include "editor/inspector_view.hpp"
#include "editor/look_keys.hpp"
#include "editor/safest_keys.hpp"
#include "editor/spread_keys.hpp"
#include "field/influence_map.hpp"
#include "files/grid_edge.hpp"
#include "formats/objects_document.hpp"
#include "frame/frame_picture.hpp"
#include "frame/frame_schedule.hpp"
#include "frame/grid_view.hpp"
#include "frame/key_toggle.hpp"
#include "frame/quit_guard.hpp"
#include "frame/view_input.hpp"
#include "frame/window_input.hpp"
#include "panel/inspector_input.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/Window/Event.hpp>

#include <optional>
#include <string>
#include <utility>

namespace heatloom {

// One editing session in `window`: the kinds, the map, the brush, the zoom
// and pan, the inspector, the look keys, the guard on unsaved work and the
// grid's edge. A pass of the window's loop goes
//
//     editor.start_pass();
//     while (window.pollEvent(event)) editor.feed(event);
//     editor.update();
//     if (!window.isOpen()) break;
//     const InspectedScene scene = editor.scene();
//     if (editor.needs_frame(scene)) editor.draw(scene);
//     editor.end_pass();
//
// The console echo of the presses goes to standard output, every notice to
// standard error.
class Editor {
public:
    // Puts the objects of `file` (empty: none), as `opened` holds them, of
    // the kinds among `kinds`, on a field sized to the window, and grows the
    // window to show them.
    // Spreading, once T turns it on, starts with `spreading`.
    Editor(sf::RenderWindow& window, std::string file, Kinds kinds, OpenedObjects opened,
           const SpreadSettings& spreading = {});
    // The same with the presets.
    Editor(sf::RenderWindow& window, std::string file, OpenedObjects opened)
        : Editor(window, std::move(file), preset_kinds(), std::move(opened))
    {
    }
    ~Editor() = default;
    // The session's callbacks point into it.
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;
    Editor(Editor&&) = delete;
    Editor& operator=(Editor&&) = delete;

    // Before the pass's events: each key acts once per press.
    void start_pass();
    // Every event taken from the window; the close button or Escape may
    // close it.
    void feed(const sf::Event& event);
    // After the events: Escape without a file closes the window, and the
    // mouse presses of the pass act, each echoed on the console.
    void update();

    // What a frame of this pass shows.
    InspectedScene scene() const;
    // Whether the pass draws `scene`: it differs from the frame on screen,
    // or that frame is gone.
    bool needs_frame(const InspectedScene& scene) { return frames_.needs_frame(scene); }
    // Draws and presents the frame of `scene`.
    void draw(const InspectedScene& scene);
    // Ends the pass: F12 pressed in it writes the frame on screen as a
    // picture; then the pass's pace, with a pause after a short one.
    void end_pass();

private:
    void resized();
    void key_pressed(const sf::Event::KeyEvent& key);
    void lab_key(FieldAction action);
    // What the key panel tells of the session now.
    FieldKeyState key_state() const;
    // The steps of spreading the pass owes, and the field showing them; the
    // tables' sums back once spreading is off.
    void advance_spread();
    // The cell a click at the pointer would reach; nothing while the
    // pointer is away.
    std::optional<sf::Vector2i> pointer_cell() const;
    void draw_frame(sf::RenderTarget& target, const InspectedScene& scene);
    // The objects as their file would hold them.
    std::string file_text() const;

    sf::RenderWindow& window_;
    std::string file_;
    OpenedObjects opened_;
    grid::WindowInput input_;
    MousePresses presses_;
    // The kinds outlive the map, whose objects point to them.
    Kinds kinds_;
    InfluenceMap map_;
    // Wheel, middle drag and Z: a field larger than the window can be seen.
    // Made once the map holds the objects and the window has grown.
    grid::GridView grid_view_;
    Brush brush_{&kinds_.at(0)};
    grid::ViewInput view_input_;
    grid::InspectorInput inspector_;
    LookKeys look_keys_;
    SafestKeys safest_keys_;
    SpreadKeys spread_keys_;
    // F1: the key panel, with what a left press places and how influence
    // spreads.
    grid::KeyToggle key_help_key_{grid::key_for(field_key_table(), FieldAction::KeyHelp)};
    bool key_help_ = false;
    // The grids of spreading influence, the steps they owe and the time
    // since the last pass; settled: the last step changed nothing that
    // counts, so no more are taken until something changes.
    Spread spread_;
    SpreadClock spread_clock_;
    sf::Clock spread_time_;
    bool spread_settled_ = false;
    // The field shows the spread; stale: the map's update put the tables'
    // sums back since.
    bool showing_spread_ = false;
    bool spread_stale_ = false;
    // Scratch of the walks that answer the question.
    FieldWalk safest_walk_;
    grid::FrameSchedule<InspectedScene> frames_;
    // Times the span between the last two passes.
    sf::Clock frame_clock_;
    // The objects as their file holds them, to tell an edit from none; a
    // press not yet sampled may be one.
    std::string kept_;
    grid::QuitGuard quit_;
    files::GridEdge edge_;
    // The line at the bottom of the window at the pass's start, and after
    // its update.
    const char* had_notice_ = nullptr;
    const char* notice_ = nullptr;
    grid::KeyToggle picture_key_{grid::key_for(field_key_table(), FieldAction::Picture)};
    bool picture_asked_ = false; // F12 in this pass's events
};

} // namespace heatloom
