#include "app/editor.hpp"

#include "commands/usage.hpp"
#include "editor/map_view.hpp"
#include "frame/window_grow.hpp"
#include "panel/text_panel.hpp"

#include <SFML/System/Sleep.hpp>

#include <iostream>
#include <utility>

namespace heatloom {

namespace {

// The most of a pass that spreading's steps take.
const sf::Time SPREAD_BUDGET = sf::milliseconds(30);

// Puts the opened objects on a field that first takes the window's size as
// it opens; then the window grows to show them, and a map larger than the
// screen opens fitted into it. Returns the view that shows them.
grid::GridView open_field(InfluenceMap& map, Kinds& kinds, const OpenedObjects& opened,
                          sf::RenderWindow& window)
{
    size_field(map, opened.map_size, window.getSize().x, window.getSize().y);
    put_objects(map, opened.placements, kinds);
    const files::CellExtent extent = opened_extent(opened);
    const grid::WindowFit opened_size =
        grid::grow_to_cells(window, extent.columns, extent.rows, BLOCK_SIZE, PROGRAM.name,
                            opened_extent_name(opened), std::cerr, true);
    grid::GridView view(BLOCK_SIZE, {opened_size.width, opened_size.height});
    if (!opened_size.fits)
        view.fit({0, 0, extent.columns, extent.rows});
    return view;
}

} // namespace

Editor::Editor(sf::RenderWindow& window, std::string file, Kinds kinds, OpenedObjects opened,
               const SpreadSettings& spreading)
    : window_(window),
      file_(std::move(file)),
      opened_(std::move(opened)),
      kinds_(std::move(kinds)),
      grid_view_(open_field(map_, kinds_, opened_, window_)),
      view_input_([this] {
          return grid::CellRect{0, 0, map_.width, map_.height};
      }),
      inspector_(grid::panel_font, grid::missing_font_notice(), std::cerr,
                 grid::key_for(field_key_table(), FieldAction::Inspector)),
      spread_keys_(spreading),
      frames_(window),
      kept_(file_.empty() ? "" : file_text()),
      quit_(PROGRAM.name, !file_.empty(),
            [this] { return presses_.pending() || file_text() != kept_; }),
      edge_(PROGRAM.name, std::cerr)
{
}

void Editor::start_pass()
{
    had_notice_ = grid::bottom_notice(quit_, edge_.shown_notice());
    quit_.start_batch();
    inspector_.start_batch();
    look_keys_.start_batch();
    safest_keys_.start_batch();
    spread_keys_.start_batch();
    key_help_key_.start_batch();
    picture_key_.start_batch();
    picture_asked_ = false;
}

void Editor::feed(const sf::Event& event)
{
    input_.feed(event);
    if (picture_key_.switches(event))
        picture_asked_ = true;
    presses_.feed(event);
    inspector_.feed(event);
    look_keys_.feed(event);
    safest_keys_.feed(event, pointer_cell());
    if (spread_keys_.feed(event))
        spread_settled_ = false;
    if (key_help_key_.switches(event))
        key_help_ = !key_help_;
    view_input_.feed(event, grid_view_);
    if (quit_.closes(event, std::cerr))
        window_.close();
    if (event.type == sf::Event::Resized)
        resized();
    else if (event.type == sf::Event::KeyPressed)
        key_pressed(event.key);
}

// The window's own size, not the event's: a later resize may already be
// under way. A map's field keeps its size.
void Editor::resized()
{
    size_field(map_, opened_.map_size, window_.getSize().x, window_.getSize().y);
    spread_stale_ = true;
}

// V, F and I switch through their latches (LookKeys, InspectorInput), F12
// through picture_key_.
void Editor::key_pressed(const sf::Event::KeyEvent& key)
{
    const std::optional<FieldAction> action = grid::key_action(field_key_table(), key);
    if (!action)
        return;
    if (ObjectType* kind = kind_for(*action, kinds_)) {
        brush_ = {kind, false};
        return;
    }
    switch (*action) {
    case FieldAction::Save:
        if (save_objects(map_, kinds_, opened_.map_size, opened_.save_target, std::cerr)) {
            kept_ = file_text();
            quit_.saved();
        }
        break;
    case FieldAction::PlaceWalls:
        brush_.wall = true;
        break;
    case FieldAction::WriteCosts:
        save_costs(map_, costs_file_name(file_), std::cerr);
        break;
    default:
        lab_key(*action);
        break;
    }
}

// The keys of spreading and of the question; T and Q switch through their
// latches (SpreadKeys, SafestKeys). A changed spread takes steps again.
void Editor::lab_key(FieldAction action)
{
    bool respread = false;
    switch (action) {
    case FieldAction::FadeSlower:
        respread = spread_keys_.fade_slower();
        break;
    case FieldAction::FadeFaster:
        respread = spread_keys_.fade_faster();
        break;
    case FieldAction::SpreadFaster:
        spread_keys_.faster();
        break;
    case FieldAction::SpreadSlower:
        spread_keys_.slower();
        break;
    case FieldAction::WalkShorter:
        safest_keys_.shorter();
        break;
    case FieldAction::WalkLonger:
        safest_keys_.longer();
        break;
    default:
        break;
    }
    if (respread)
        spread_settled_ = false;
}

void Editor::update()
{
    // Closing lets the pass finish: a press taken in this pass still counts.
    if (!quit_.has_file() && input_.take_key_down(sf::Keyboard::Escape))
        window_.close();
    spread_stale_ |= presses_.pending();
    sample_mouse(presses_, map_, brush_, std::cout, &grid_view_, &edge_);
    advance_spread();
    // A notice shown or put away changes the picture but not the scene.
    notice_ = grid::bottom_notice(quit_, edge_.shown_notice());
    if (notice_ != had_notice_)
        frames_.contents_lost();
}

void Editor::advance_spread()
{
    const SpreadLook& look = spread_keys_.look();
    const double seconds = spread_time_.restart().asSeconds();
    if (!look.on) {
        if (showing_spread_)
            map_.Update();
        showing_spread_ = false;
        spread_clock_.restart();
        return;
    }
    // A change of the objects, the walls or the field's size changes the
    // sources: the grids go on from where they are.
    if (spread_stale_)
        spread_settled_ = false;
    bool show = spread_stale_ || !showing_spread_;
    spread_stale_ = false;
    if (spread_settled_) {
        spread_clock_.restart();
    } else {
        // A large field's steps stop at a share of the pass, so that the
        // window keeps answering; the rest are not owed.
        const int due = spread_clock_.steps_due(seconds, look.rate);
        const sf::Clock pass_time;
        for (int i = 0; i < due && !spread_settled_ && pass_time.getElapsedTime() < SPREAD_BUDGET;
             ++i)
            spread_settled_ = spread_.step(map_, look.settings) <= SETTLED_CHANGE;
        show |= due > 0;
    }
    if (show)
        show_spread(map_, spread_);
    showing_spread_ = true;
}

FieldKeyState Editor::key_state() const
{
    const SpreadLook& spread = spread_keys_.look();
    return {&kinds_,
            brush_.wall ? nullptr : brush_.kind,
            spread.on,
            spread.settings.momentum,
            spread.settings.decay,
            spread.rate,
            safest_keys_.ask().radius};
}

std::optional<sf::Vector2i> Editor::pointer_cell() const
{
    const std::optional<sf::Vector2i> pointer = inspector_.pointer();
    if (!pointer)
        return std::nullopt;
    return grid_view_.cell_at(*pointer);
}

InspectedScene Editor::scene() const
{
    InspectedScene scene =
        inspected_scene(map_, window_.getSize(), inspector_, look_keys_.look(), &grid_view_);
    scene.editor.safest = safest_keys_.ask();
    scene.editor.spread = spread_keys_.look();
    scene.editor.spread.steps = spread_.steps();
    if (key_help_)
        scene.editor.key_help = field_key_lines(key_state());
    return scene;
}

void Editor::draw(const InspectedScene& scene)
{
    draw_frame(window_, scene);
    window_.display();
    frames_.presented(scene);
}

void Editor::draw_frame(sf::RenderTarget& target, const InspectedScene& scene)
{
    const MapLook look = look_keys_.look();
    target.clear(sf::Color::Black);
    draw_viewed_map(target, map_, grid_view_, sf::Color::Black, look);
    const std::optional<SafestMark> mark = safest_mark(map_, scene.editor.safest, safest_walk_);
    if (mark)
        draw_safest_mark(target, *mark, grid_view_);
    draw_corner_text(target, corner_label(look.view, scene.editor.spread), grid::panel_font());
    draw_inspector_panel(target, map_, kinds_, scene.panel_pointer, inspector_.font(), look.view,
                         &grid_view_, showing_spread_ ? &spread_ : nullptr);
    draw_key_panel(target, scene.editor.key_help,
                   scene.panel_pointer ? scene.panel_pointer : inspector_.pointer(),
                   grid::panel_font());
    // A notice waiting for an answer comes before the answer of Q.
    const std::string bottom_line = notice_ != nullptr ? notice_ : mark ? mark->text : "";
    if (!bottom_line.empty() && grid::panel_font() != nullptr)
        grid::draw_bottom_notice(target, *grid::panel_font(), bottom_line);
}

void Editor::end_pass()
{
    // The frame on screen is this pass's scene, drawn or kept.
    if (picture_asked_ && window_.isOpen()) {
        const InspectedScene shown = scene();
        grid::save_frame_picture(
            "heatloom", window_.getSize(),
            [&](sf::RenderTarget& target) { draw_frame(target, shown); },
            grid::numbered_picture_name("heatloom"), std::cerr);
    }
    picture_asked_ = false;
    frames_.end_pass();
    if (pause_after_frame(frame_clock_.restart().asSeconds()))
        sf::sleep(sf::seconds(PAUSE_SECONDS));
}

std::string Editor::file_text() const
{
    return write_objects(map_.objects, map_.walls, kinds_, opened_.map_size);
}

} // namespace heatloom
