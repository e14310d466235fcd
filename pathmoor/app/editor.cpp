#include "app/editor.hpp"

#include "commands/usage.hpp"
#include "editor/editor_keys.hpp"
#include "frame/window_setup.hpp"
#include "panel/panel_font.hpp"
#include "panel/text_panel.hpp"
#include "viewer/a_star.hpp"
#include "viewer/markers.hpp"
#include "viewer/side_by_side.hpp"

#include <iostream>
#include <utility>

namespace pathmoor {

namespace {

grid::WindowFit grow_to_scenario(sf::RenderWindow& window, const Scenario& scenario)
{
    const files::CellExtent extent = scenario_extent(scenario);
    return grid::grow_to_cells(window, extent.columns, extent.rows, BLOCK_SIZE, PROGRAM.name,
                               extent_name(scenario), std::cerr, true);
}

} // namespace

Editor::Editor(sf::RenderWindow& window, OpenedScenario opened, bool on_file, AStar::MoveRule rule,
               AStar::SearchList searches)
    : window_(window),
      opened_(std::move(opened)),
      scenario_(opened_.scenario),
      rule_(rule),
      searches_(std::move(searches)),
      opened_size_(grow_to_scenario(window, scenario_)),
      frames_(window),
      kept_(scenario_.revision),
      quit_(PROGRAM.name, on_file, [this] { return scenario_.revision != kept_; }),
      edge_(PROGRAM.name, std::cerr),
      view_(BLOCK_SIZE, {opened_size_.width, opened_size_.height}),
      view_input_([this] { return fit_cells(scenario_); })
{
    // A scenario larger than the screen opens fitted into the window.
    if (!opened_size_.fits)
        view_.fit(fit_cells(scenario_));
}

const char* Editor::notice() const
{
    return grid::bottom_notice(quit_, edge_.shown_notice());
}

void Editor::start_pass()
{
    had_notice_ = notice();
    quit_.start_batch();
    key_help_.start_batch();
    live_key_.start_batch();
    picture_key_.start_batch();
    picture_asked_ = false;
}

void Editor::handle(const sf::Event& event)
{
    input_.feed(event);
    key_help_.feed(event);
    if (picture_key_.switches(event))
        picture_asked_ = true;
    view_input_.feed(event, view_);
    if (quit_.closes(event, std::cerr))
        window_.close();
    if (live_key_.switches(event))
        switch_live_search();
    switch (event.type) {
    case sf::Event::KeyPressed:
        handle_key(event.key);
        break;
    case sf::Event::MouseButtonPressed:
        handle_click(event.mouseButton);
        break;
    default:
        break;
    }
}

void Editor::handle_key(const sf::Event::KeyEvent& key)
{
    const std::optional<EditorAction> action = grid::key_action(editor_key_table(), key);
    if (!action)
        return;
    if (const int placement = placement_for(*action)) {
        scenario_.object_type = placement;
        return;
    }
    switch (*action) {
    case EditorAction::Save:
        save();
        break;
    case EditorAction::BrushUp:
    case EditorAction::BrushDown:
        if (scenario_.object_type == PLACE_COST)
            scenario_.scale_cost_brush(*action == EditorAction::BrushUp);
        break;
    case EditorAction::RunSearches:
    case EditorAction::RunSideBySide:
        ask_for_searches(*action == EditorAction::RunSideBySide);
        break;
    case EditorAction::NextEstimate:
        searches_.estimate = AStar::next_estimate(searches_.estimate);
        follow_searches();
        break;
    case EditorAction::NextTieRule:
        searches_.ties = AStar::next_tie_rule(searches_.ties);
        follow_searches();
        break;
    default:
        // F1, F12 and L act through their latches (KeyHelpSwitch,
        // picture_key_, live_key_).
        break;
    }
}

void Editor::save()
{
    if (save_scenario(scenario_, opened_.save_target, std::cerr)) {
        kept_ = scenario_.revision;
        quit_.saved();
    }
}

// Refused without a start or a target, with a line on the console. Keys
// released while the editor is hidden for the searches never reach it; no
// event reaches it until they have run.
void Editor::ask_for_searches(bool side_by_side)
{
    side_by_side_ = side_by_side;
    request_ = scenario_.viewer_request(std::cout);
    input_.release_all();
}

// The click acts on the cell the view shows under the pointer, if a file
// can hold that cell.
void Editor::handle_click(const sf::Event::MouseButtonEvent& click)
{
    const bool left = click.button == sf::Mouse::Left;
    if (!left && click.button != sf::Mouse::Right)
        return;
    const sf::Vector2i cell = view_.cell_at({click.x, click.y});
    if (!edge_.accepts(cell.x, cell.y))
        return;
    const AStar::Position click_pos(cell.x, cell.y);
    if (left)
        scenario_.left_click(click_pos);
    else
        scenario_.right_click(click_pos);
    texels_.edited(click_pos);
    if (live_)
        live_->edited(click_pos);
}

void Editor::switch_live_search()
{
    live_picture_.forget();
    if (live_)
        live_.reset();
    else
        live_.emplace(searches_[0], rule_);
}

// H and T changed the searches: the live search starts again as the first
// of them.
void Editor::follow_searches()
{
    if (live_)
        live_->change_settings(searches_[0]);
}

void Editor::update()
{
    if (request_) {
        run_searches();
        request_.reset();
        // The editor's picture is gone after it was hidden.
        frames_.contents_lost();
    }
    // The live search's slice of the pass: starting it again after an
    // edit counts as its work.
    if (live_) {
        const LiveSearch::Clock::time_point began = LiveSearch::Clock::now();
        live_->follow(scenario_);
        live_->advance(began + LiveSearch::SLICE);
    }
    if (!quit_.has_file() && input_.take_key_down(sf::Keyboard::Escape))
        window_.close();
}

// One viewer after the other, or all in one window side by side, the
// editor hidden meanwhile, each compared with another search of the list
// (with two, with the other).
void Editor::run_searches()
{
    const SearchRequest& request = *request_;
    if (side_by_side_) {
        grid::run_hidden(window_, [&] {
            AStar::side_by_side(request.start, request.target, request.N, request.M,
                                request.unwalkables_list, searches_, rule_, request.costs);
        });
        return;
    }
    grid::run_hidden(window_, [&] {
        for (std::size_t i = 0; i < searches_.size(); ++i)
            AStar::a_star(request.start, request.target, request.N, request.M,
                          request.unwalkables_list, searches_, i, rule_, request.costs);
    });
}

// The title names the cost brush while it is chosen.
void Editor::follow_title()
{
    std::string title = editor_title(scenario_.object_type, scenario_.cost_brush);
    if (title != shown_title_)
        window_.setTitle(shown_title_ = std::move(title));
}

void Editor::draw()
{
    const char* shown_notice = notice();
    if (shown_notice != had_notice_)
        frames_.contents_lost();
    EditorScene scene = editor_scene(scenario_, window_.getSize(), &view_);
    if (key_help_.on())
        scene.key_help = editor_key_lines(scenario_.object_type, scenario_.cost_brush, searches_);
    if (live_)
        scene.live = live_->scene(LiveSearch::Clock::now());
    follow_title();
    // A notice goes before the live search's line.
    const std::string bottom_line = shown_notice != nullptr ? shown_notice
                                    : live_                 ? live_->status()
                                                            : std::string();
    if (frames_.needs_frame(scene)) {
        draw_frame(window_, scene, bottom_line);
        window_.display();
        frames_.presented(scene);
    }
    // F12: the frame now on screen, drawn again off screen as a picture.
    if (picture_asked_) {
        grid::save_frame_picture(
            "pathmoor", window_.getSize(),
            [&](sf::RenderTarget& target) { draw_frame(target, scene, bottom_line); },
            grid::numbered_picture_name("pathmoor-editor"), std::cerr);
        picture_asked_ = false;
    }
    // A search running between frames gets the next pass at once.
    if (live_ && live_->running())
        frames_.end_busy_pass();
    else
        frames_.end_pass();
}

// The live search's frame while it has a search, else the editor's own.
void Editor::draw_frame(sf::RenderTarget& target, const EditorScene& scene,
                        const std::string& bottom_line)
{
    if (live_ && live_->state() != nullptr) {
        live_picture_.draw(target, *live_, view_);
    } else {
        // Without a search the live frame's texels are given back.
        live_picture_.forget();
        draw_editor_frame(target, markers_, scenario_, view_, texels_);
    }
    if (!scene.key_help.empty())
        draw_key_panel(target, scene.key_help);
    if (!bottom_line.empty() && grid::panel_font() != nullptr)
        grid::draw_bottom_notice(target, *grid::panel_font(), bottom_line);
}

} // namespace pathmoor
