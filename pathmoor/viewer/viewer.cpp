#include "viewer/viewer.hpp"

#include "frame/window_grow.hpp"

#include "files/atomic_save.hpp"
#include "frame/grid_frame.hpp"
#include "frame/view_drawing.hpp"
#include "frame/window_fit.hpp"
#include "frame/window_grow.hpp"
#include "frame/window_setup.hpp"
#include "panel/text_panel.hpp"
#include "search/search_names.hpp"
#include "shapes/shape_batch.hpp"
#include "viewer/detail.hpp"
#include "viewer/inspector.hpp"
#include "viewer/key_help.hpp"
#include "viewer/markers.hpp"

#include <SFML/Window/Event.hpp>

#include <iostream>
#include <vector>

namespace AStar {

using pathmoor::BLOCK_SIZE;
using pathmoor::place_at_cell;

ViewerSprites::ViewerSprites(const Position& start_pos, const Position& target_pos)
    : open_sprite(pathmoor::make_cell_sprite(sf::Color(0, 0, 255, 175))),
      closed_sprite(pathmoor::make_cell_sprite(sf::Color(255, 0, 0, 175))),
      path_sprite(pathmoor::make_frame_sprite(sf::Color::Yellow)),
      min_sprite(pathmoor::make_frame_sprite(sf::Color::Green)),
      start_sprite(pathmoor::make_start_sprite()),
      target_sprite(pathmoor::make_target_sprite()),
      unwalkable_sprite(pathmoor::make_unwalkable_sprite()),
      parent_sprite(pathmoor::make_parent_sprite()),
      badge_rim_sprite(pathmoor::make_badge_rim_sprite()),
      both_closed_sprite(pathmoor::make_badge_sprite(sf::Color(255, 0, 255))),
      other_closed_sprite(pathmoor::make_badge_sprite(sf::Color(0, 255, 255))),
      this_closed_sprite(pathmoor::make_badge_sprite(sf::Color(255, 140, 0))),
      start(start_pos),
      target(target_pos)
{
    place_at_cell(start_sprite, start_pos);
    place_at_cell(target_sprite, target_pos);
}

namespace {

// The cells a frame draws: all of them, or those of a rectangle (the cells
// in view).
struct CellFilter {
    const grid::CellRect* shown = nullptr;
    bool operator()(const Position& cell) const
    {
        return shown == nullptr || pathmoor::holds(*shown, cell);
    }
};

// One layer: the shape at every given cell, as one batch of triangles.
template <class Cells, class CellOf>
void draw_at_cells(sf::RenderTarget& target, sf::Shape& sprite, const Cells& cells, CellOf cell_of,
                   std::vector<sf::Vertex>& triangles, CellFilter keep)
{
    const grid::ShapeTriangles shape(sprite);
    triangles.clear();
    for (const auto& entry : cells) {
        const Position& cell = cell_of(entry);
        if (!keep(cell))
            continue;
        place_at_cell(sprite, cell);
        shape.append(triangles, sprite.getTransform());
    }
    grid::draw_triangles(target, triangles);
}

template <class List>
void draw_list(sf::RenderTarget& target, sf::Shape& sprite, const List& list,
               std::vector<sf::Vertex>& triangles, CellFilter keep = {})
{
    draw_at_cells(
        target, sprite, list, [](const ListEntry& entry) { return entry.pos; }, triangles, keep);
}

void draw_cells(sf::RenderTarget& target, sf::Shape& sprite, const std::list<Position>& cells,
                std::vector<sf::Vertex>& triangles, CellFilter keep = {})
{
    draw_at_cells(
        target, sprite, cells, [](const Position& cell) { return cell; }, triangles, keep);
}

// Links are drawn shape by shape: the graphics library moves a shape's
// points itself, and on the diagonals a batch placed in advance would round
// a few edge pixels the other way.
template <class List>
void draw_parent_links(sf::RenderTarget& target, sf::Shape& sprite, const List& list,
                       CellFilter keep = {})
{
    for (const ListEntry& entry : list) {
        const Tile* tile = entry.tile;
        if (tile->parent == nullptr || !keep(tile->pos))
            continue;
        pathmoor::place_parent_link(sprite, tile->pos.x, tile->pos.y, tile->parent->pos.x,
                                    tile->parent->pos.y);
        target.draw(sprite);
    }
}

// The difference view: a badge on every cell closed by the step shown or by
// the other search's end, its colour telling which.
void draw_difference(sf::RenderTarget& target, ViewerSprites& sprites, const SearchState& state,
                     const std::set<Position>& other_closed, std::vector<sf::Vertex>& triangles,
                     CellFilter keep = {})
{
    const DifferenceCells cells = difference_cells(state, other_closed);
    std::list<Position> marked;
    for (const std::list<Position>* group : {&cells.both, &cells.other_only, &cells.this_only})
        marked.insert(marked.end(), group->begin(), group->end());
    draw_cells(target, sprites.badge_rim_sprite, marked, triangles, keep);
    draw_cells(target, sprites.both_closed_sprite, cells.both, triangles, keep);
    draw_cells(target, sprites.other_closed_sprite, cells.other_only, triangles, keep);
    draw_cells(target, sprites.this_closed_sprite, cells.this_only, triangles, keep);
}

// The tint of every costed cell `keep` lets through, as one layer; nothing
// without costs. Only the cells in view are visited.
void draw_cost_tints(sf::RenderTarget& target, const SearchState& state, CellFilter keep,
                     std::vector<sf::Vertex>& triangles)
{
    if (!state.has_costs())
        return;
    grid::CellRect cells{0, 0, state.N(), state.M()};
    if (keep.shown != nullptr)
        cells = grid::intersect(cells, *keep.shown);
    triangles.clear();
    for (long long x = cells.left; x < cells.left + cells.columns; ++x)
        for (long long y = cells.top; y < cells.top + cells.rows; ++y) {
            const Position cell(static_cast<int>(x), static_cast<int>(y));
            const double cost = state.cost_at(cell.x, cell.y);
            if (cost > 1.0)
                pathmoor::append_cost_tint(triangles, cell, pathmoor::cost_tint(cost));
        }
    grid::draw_triangles(target, triangles);
}

// Later drawing covers earlier drawing: the costs' tints, lists, then the frame of the next
// node or the path, blocked cells, start, target, the links and finally the
// difference view's badges, which only the tip of a link toward the cell's
// top-left corner runs under. Only the cells `keep` lets through; links and
// badges only with `links`.
void draw_layers(sf::RenderTarget& target, ViewerSprites& sprites, const ViewerScene& scene,
                 bool final_frame, CellFilter keep, bool links)
{
    const SearchState& state = scene.state;
    std::vector<sf::Vertex> triangles;
    draw_cost_tints(target, state, keep, triangles);
    draw_list(target, sprites.open_sprite, state.open_list(), triangles, keep);
    draw_list(target, sprites.closed_sprite, state.closed_list(), triangles, keep);
    if (final_frame) {
        draw_cells(target, sprites.path_sprite, state.path(), triangles, keep);
    } else {
        const Tile* next = state.next();
        if (next != nullptr && keep(next->pos)) {
            place_at_cell(sprites.min_sprite, next->pos);
            target.draw(sprites.min_sprite);
        }
    }
    draw_cells(target, sprites.unwalkable_sprite, scene.unwalkables, triangles, keep);
    target.draw(sprites.start_sprite);
    target.draw(sprites.target_sprite);
    if (!links)
        return;
    draw_parent_links(target, sprites.parent_sprite, state.open_list(), keep);
    draw_parent_links(target, sprites.parent_sprite, state.closed_list(), keep);
    if (scene.other_closed != nullptr)
        draw_difference(target, sprites, state, *scene.other_closed, triangles, keep);
}

// Cells too small for shapes: one texel each, in the colours the squares
// leave on black (a cell is in one list at most, and never both blocked
// and listed; a costed cell in neither shows its tint), then the path over
// them.
void draw_cell_texels(sf::RenderTarget& target, ViewerSprites& sprites, const ViewerScene& scene,
                      bool final_frame, const grid::CellRect& shown)
{
    grid::CellTexture& texels = sprites.cell_texels;
    if (!texels.reset(shown, sf::Color::Black))
        return;
    const SearchState& state = scene.state;
    const sf::Color open = pathmoor::over_black(sprites.open_sprite.getFillColor());
    const sf::Color closed = pathmoor::over_black(sprites.closed_sprite.getFillColor());
    const sf::Color blocked = pathmoor::over_black(sprites.unwalkable_sprite.getFillColor());
    texels.paint([&](long long x, long long y) {
        const Position cell(static_cast<int>(x), static_cast<int>(y));
        if (state.blocked(cell.x, cell.y))
            return blocked;
        if (state.closed_list().contains(cell))
            return closed;
        if (state.open_list().contains(cell))
            return open;
        return state.has_costs()
                   ? pathmoor::over_black(pathmoor::cost_tint(state.cost_at(cell.x, cell.y)))
                   : sf::Color::Black;
    });
    if (final_frame)
        for (const Position& cell : state.path())
            texels.set(cell.x, cell.y, sprites.path_sprite.getOutlineColor());
    texels.draw(target, BLOCK_SIZE);
}

// The frame through the view: the cells in view only, as shapes while they
// are large enough, else as texels with the marks that must stay visible on
// top. At the cells' own size, the grid and the shapes land on the very
// pixels of the frame drawn in the window's own units.
void draw_viewed_frame(sf::RenderTarget& target, ViewerSprites& sprites, const ViewerScene& scene,
                       bool final_frame, const grid::GridView& view)
{
    const SearchState& state = scene.state;
    const grid::CellRect area{0, 0, state.N(), state.M()};
    const grid::CellRect shown = grid::intersect(view.visible_cells(), area);
    const double cell_pixels = view.cell_pixels();
    target.clear(sf::Color::Black);
    target.setView(view.drawing_view());
    std::vector<sf::Vertex> lines;
    grid::append_view_grid(lines, view, area, pathmoor::grid_line_pixels(cell_pixels));
    if (cell_pixels >= pathmoor::TEXEL_CELLS_BELOW) {
        grid::draw_triangles(target, lines);
        draw_layers(target, sprites, scene, final_frame, CellFilter{&shown},
                    cell_pixels >= pathmoor::LINKS_FROM);
    } else {
        draw_cell_texels(target, sprites, scene, final_frame, shown);
        grid::draw_triangles(target, lines);
        if (!final_frame) {
            if (const Tile* next = state.next())
                pathmoor::draw_frame_mark(target, view, next->pos,
                                          sprites.min_sprite.getOutlineColor());
        }
        pathmoor::draw_disc_mark(target, view, sprites.start, sprites.start_sprite.getFillColor());
        pathmoor::draw_disc_mark(target, view, sprites.target,
                                 sprites.target_sprite.getFillColor());
    }
    // Panels go in window pixels.
    const sf::Vector2f size(target.getSize());
    target.setView(sf::View(sf::FloatRect(0.f, 0.f, size.x, size.y)));
}

// Whether the view shows the search area as the frame at the cells' own
// size does: not zoomed, not panned, in a window of the area's size.
bool own_picture(const grid::GridView& view, const SearchState& state)
{
    return view.at_own_size() &&
           view.window_size() == sf::Vector2u(static_cast<unsigned>(state.N() * BLOCK_SIZE),
                                              static_cast<unsigned>(state.M() * BLOCK_SIZE));
}

// Opens the window of a search area of N x M cells, at the cells' own size
// or, where the room the window has on the screen is smaller (the work area
// less the window's frame, under a window manager), at that room's size;
// returns the size it asked for (a window manager may take a moment to give
// it).
sf::Vector2u open_viewer_window(sf::RenderWindow& window, const SearchState& state)
{
    const sf::VideoMode screen = sf::VideoMode::getDesktopMode();
    const sf::Vector2u size =
        grid::window_for_cells(state.N(), state.M(), BLOCK_SIZE, {screen.width, screen.height});
    grid::open_window(window, size.x, size.y, "Pathmoor!", sf::Style::Titlebar | sf::Style::Close);
    // The frame around a window is known only once the window is there.
    const grid::WindowRoom room = grid::window_room(window);
    const sf::Vector2u fitted =
        grid::window_for_cells(state.N(), state.M(), BLOCK_SIZE, {room.width, room.height});
    if (fitted != size)
        grid::place_in_room(window, fitted, room);
    return fitted;
}

} // namespace

void draw_step_frame(sf::RenderTarget& target, ViewerSprites& sprites, const ViewerScene& scene)
{
    draw_viewer_frame(target, sprites, scene, false, nullptr);
}

void draw_final_frame(sf::RenderTarget& target, ViewerSprites& sprites, const ViewerScene& scene)
{
    draw_viewer_frame(target, sprites, scene, true, nullptr);
}

void draw_viewer_frame(sf::RenderTarget& target, ViewerSprites& sprites, const ViewerScene& scene,
                       bool final_frame, const ViewerPanel* panel, const CountersPanel* counters,
                       const grid::GridView* view)
{
    // Without a view of its own, the frame shows the area at the cells' own
    // size in a target of the area's size.
    const grid::GridView own(BLOCK_SIZE, target.getSize());
    draw_viewed_frame(target, sprites, scene, final_frame, view != nullptr ? *view : own);
    if (counters != nullptr)
        grid::draw_panel(target, counters->layout, counters->corner);
    if (panel == nullptr)
        return;
    const sf::Vector2i cell = view != nullptr
                                  ? view->cell_at(panel->pointer)
                                  : sf::Vector2i(grid::pixel_to_cell(panel->pointer.x, BLOCK_SIZE),
                                                 grid::pixel_to_cell(panel->pointer.y, BLOCK_SIZE));
    grid::draw_text_panel(target, panel->font,
                          describe_cell(scene.state, scene.unwalkables, panel->start,
                                        Position(cell.x, cell.y)),
                          panel->pointer);
}

ViewerFrameScene viewer_frame_scene(const SearchState& state, bool final_frame,
                                    const grid::InspectorInput& inspector,
                                    std::optional<CountersScene> counters, bool difference,
                                    const grid::GridView* view)
{
    ViewerFrameScene scene{state.total_expanded(), final_frame, inspector.panel_pointer(), counters,
                           difference};
    if (view != nullptr)
        scene.view = *view;
    return scene;
}

SearchViewer::SearchViewer(const SearchState& state, const Position& start_pos,
                           const Position& target_pos, const std::list<Position>& unwalkables,
                           ViewerComparison comparison)
    : scene_{state, unwalkables},
      start_(start_pos),
      comparison_(comparison),
      sprites_(start_pos, target_pos),
      inspector_(grid::panel_font, grid::missing_font_notice(), std::cerr,
                 grid::key_for(pathmoor::viewer_key_table(), pathmoor::ViewerAction::Inspector)),
      keys_(grid::panel_font, grid::missing_font_notice(), std::cerr),
      opened_size_(open_viewer_window(window_, state)),
      frames_(window_),
      view_(BLOCK_SIZE, opened_size_),
      view_input_([&state] {
          return grid::CellRect{0, 0, state.N(), state.M()};
      })
{
    // A search area larger than the screen opens fitted into it.
    if (!own_picture(view_, state))
        view_.fit({0, 0, state.N(), state.M()});
}

SearchViewer::StepRequest SearchViewer::show(const Timeline& timeline, const Play& play)
{
    show_frame(timeline, play);
    StepRequest request;
    request.closed = !take_events();
    request.keys = {keys_.move(), keys_.play_toggled(), keys_.rate_steps()};
    // The events have changed nothing yet: the picture is the frame they
    // came to.
    if (!request.closed && picture_asked_)
        save_picture();
    return request;
}

ViewerFrameScene SearchViewer::frame_scene(const Timeline& timeline, const Play& play)
{
    const bool difference = keys_.difference() && comparison_.other != nullptr;
    ViewerFrameScene scene = viewer_frame_scene(scene_.state, scene_.state.ended(), inspector_,
                                                counters_scene(timeline), difference, &view_);
    scene.key_help = key_help_lines(play);
    return scene;
}

void SearchViewer::show_frame(const Timeline& timeline, const Play& play)
{
    std::string title = viewer_title(play);
    if (title != title_) {
        title_ = std::move(title);
        window_.setTitle(title_);
    }
    const ViewerFrameScene scene = frame_scene(timeline, play);
    if (frames_.needs_frame(scene)) {
        draw_frame(window_, scene);
        window_.display();
        frames_.presented(scene);
        shown_ = scene;
    }
    frames_.end_pass();
}

void SearchViewer::draw_frame(sf::RenderTarget& target, const ViewerFrameScene& scene)
{
    std::optional<ViewerPanel> panel;
    if (scene.panel_pointer)
        panel.emplace(ViewerPanel{*inspector_.font(), start_, *scene.panel_pointer});
    std::optional<CountersPanel> counters;
    if (scene.counters)
        counters.emplace(CountersPanel{counters_layout_, scene.counters->corner});
    ViewerScene shown = scene_;
    shown.other_closed = scene.difference ? &comparison_.other->closed : nullptr;
    draw_viewer_frame(target, sprites_, shown, scene.final_frame, panel ? &*panel : nullptr,
                      counters ? &*counters : nullptr, &view_);
    if (!scene.key_help.empty())
        pathmoor::draw_key_panel(target, scene.key_help);
}

// The frame on screen, drawn again off screen and written as a picture.
void SearchViewer::save_picture()
{
    if (!shown_)
        return;
    grid::save_frame_picture(
        "pathmoor", window_.getSize(),
        [this](sf::RenderTarget& target) { draw_frame(target, *shown_); },
        viewer_picture_name(scene_.state.weight(), scene_.state.total_expanded()), std::cerr);
}

std::string viewer_picture_name(double weight, int step)
{
    return files::free_name("pathmoor-" + weight_label(weight) + "-step" + std::to_string(step),
                            ".png");
}

std::optional<sf::Image> final_frame_picture(const SearchState& state,
                                             const std::list<Position>& unwalkables,
                                             const Position& start_pos, const Position& target_pos)
{
    constexpr unsigned LARGEST = 2048;
    const sf::Vector2u size =
        grid::window_for_cells(state.N(), state.M(), BLOCK_SIZE, {LARGEST, LARGEST});
    grid::GridView view(BLOCK_SIZE, size);
    if (!own_picture(view, state))
        view.fit({0, 0, state.N(), state.M()});
    ViewerSprites sprites(start_pos, target_pos);
    const ViewerScene scene{state, unwalkables};
    return grid::draw_off_screen(size, [&](sf::RenderTarget& target) {
        draw_viewer_frame(target, sprites, scene, true, nullptr, nullptr, &view);
    });
}

// The panel of keys while it is on.
std::vector<std::string> SearchViewer::key_help_lines(const Play& play) const
{
    if (!keys_.key_help())
        return {};
    return pathmoor::viewer_key_lines(
        {comparison_.other != nullptr, play.playing(), play.rate(),
         comparison_.name_search ? search_label(scene_.state.settings()) : std::string()});
}

// The counters panel while it is on: its lines laid out again only when
// they change, its corner chosen for the pointer of this pass.
std::optional<CountersScene> SearchViewer::counters_scene(const Timeline& timeline)
{
    if (!keys_.counters())
        return std::nullopt;
    std::vector<std::string> lines = counter_lines(scene_.state, timeline.furthest(),
                                                   comparison_.baseline, comparison_.name_search);
    if (lines != counter_lines_ || counters_layout_.texts.empty()) {
        counter_lines_ = std::move(lines);
        counters_layout_ =
            grid::lay_out_panel(*grid::panel_font(), counter_lines_, window_.getSize());
    }
    return CountersScene{timeline.furthest(),
                         grid::place_in_corner(inspector_.pointer(), counters_layout_.size,
                                               window_.getSize())};
}

// Takes every waiting event; a close ends the batch at once. Returns false
// once the window is closed.
bool SearchViewer::take_events()
{
    keys_.start_batch();
    inspector_.start_batch();
    picture_key_.start_batch();
    picture_asked_ = false;
    sf::Event event{};
    while (window_.pollEvent(event)) {
        if (picture_key_.switches(event))
            picture_asked_ = true;
        inspector_.feed(event);
        keys_.feed(event);
        // The window is not resizable: should the window system resize it
        // anyway, the drawing area stays the creation size, as it always did.
        if (event.type != sf::Event::Resized)
            view_input_.feed(event, view_);
        if (event.type == sf::Event::Closed) {
            window_.close();
            return false;
        }
    }
    return true;
}

} // namespace AStar
