/*
 * Turns a Scenario into one editor frame by one of two routes, chosen by how many pixels a cell
 * takes. Large cells get shapes batched into triangles; small ones get a texture that EditorTexels
 * keeps between frames. That texture relies on being told of changes: edited() lists single cells
 * or marks the whole stale, and draw() then patches the listed cells or repaints from the scenario
 * before drawing. placed_cells() gives the rectangle the texture is built for, and fit_cells()
 * widens the same rectangle by a map's extent.
 */
#include "editor/editor_view.hpp"

#include "shapes/shape_batch.hpp"
#include "viewer/detail.hpp"
#include "viewer/markers.hpp"

#include <algorithm>

namespace pathmoor {

EditorMarkers::EditorMarkers()
    : start_sprite(make_start_sprite()),
      target_sprite(make_target_sprite()),
      unwalkable_sprite(make_unwalkable_sprite())
{
}

bool EditorScene::operator==(const EditorScene& other) const
{
    return window_size == other.window_size && start == other.start && target == other.target &&
           revision == other.revision && key_help == other.key_help && view == other.view;
}

EditorScene editor_scene(const Scenario& scenario, sf::Vector2u window_size,
                         const grid::GridView* view)
{
    // The positions are copied, so a kept scene can still be compared after the scenario's markers
    // move or go; a missing marker stays nullopt.
    EditorScene scene{window_size, std::nullopt, std::nullopt, scenario.revision};
    if (scenario.pstart != nullptr)
        scene.start = *scenario.pstart;
    if (scenario.ptarget != nullptr)
        scene.target = *scenario.ptarget;
    if (view != nullptr)
        scene.view = *view;
    return scene;
}

grid::CellRect placed_cells(const Scenario& scenario)
{
    const auto box = scenario.placed_bounds();
    if (!box)
        return {};
    // Both corners belong to the box, hence the + 1: columns 3 to 7 make 5. Widening to long long
    // before the subtraction keeps corners far apart from overflowing int.
    return {box->first.x, box->first.y, static_cast<long long>(box->last.x) - box->first.x + 1,
            static_cast<long long>(box->last.y) - box->first.y + 1};
}

grid::CellRect fit_cells(const Scenario& scenario)
{
    const grid::CellRect placed = placed_cells(scenario);
    if (!scenario.map_extent)
        return placed;
    const grid::CellRect map{0, 0, scenario.map_extent->columns, scenario.map_extent->rows};
    if (placed.empty())
        return map;
    // The smallest rectangle around both. With a map 10 columns wide and placed cells in columns
    // -2 to 2, left is -2, the right edge is max(3, 10) = 10 and the width is 12. The map starts
    // at 0, so its column count is also its right edge.
    const long long left = std::min(placed.left, map.left);
    const long long top = std::min(placed.top, map.top);
    return {left, top, std::max(placed.left + placed.columns, map.columns) - left,
            std::max(placed.top + placed.rows, map.rows) - top};
}

namespace {

// Calls visit(cell) for every blocked cell inside `cells`.
template <class Visit>
void for_blocked_in(const BlockedCells& blocked, const grid::CellRect& cells, Visit visit)
{
    if (cells.empty() || blocked.empty())
        return;
    blocked.for_each_in(cells.left, cells.top, cells.columns, cells.rows, visit);
}

// The tint of every costed cell inside `cells`, as one layer in world
// units, like the markers; nothing without costs. Looked up cell by cell:
// only the cells on screen at a size that shows shapes, a few thousand at
// most.
void draw_cost_tints(sf::RenderTarget& target, const Scenario& scenario,
                     const grid::CellRect& cells)
{
    if (scenario.costs.empty() || cells.empty())
        return;
    // One square is moved from cell to cell and its triangles are collected, so that the whole
    // layer goes out in a single draw.
    sf::RectangleShape square = make_cell_sprite(sf::Color::White);
    const grid::ShapeFan fan(square);
    std::vector<sf::Vertex> triangles;
    for (long long x = cells.left; x < cells.left + cells.columns; ++x)
        for (long long y = cells.top; y < cells.top + cells.rows; ++y) {
            const AStar::Position cell(static_cast<int>(x), static_cast<int>(y));
            const double cost = scenario.cost_at(cell);
            if (cost <= MIN_CELL_COST)
                continue;
            place_at_cell(square, cell);
            fan.append(triangles, square.getTransform(), cost_tint(cost));
        }
    grid::draw_triangles(target, triangles);
}

} // namespace

void EditorTexels::edited(const AStar::Position& cell)
{
    // Past a few thousand edits between two frames, painting all is as quick.
    if (edits_.size() > 4096)
        stale_ = true;
    // A stale texture needs no list, since the repaint reads the scenario itself. The size is
    // tested before the push, so the list stops at 4097 cells: the next edit marks the texture
    // stale and adds nothing.
    if (!stale_)
        edits_.push_back(cell);
}

namespace {

// A texture side the texels may take: enough for the largest benchmark
// maps, small enough to fill quickly.
const long long MAX_TEXEL_SIDE = 4096;

const sf::Color BLOCKED_TEXEL = over_black(sf::Color(255, 255, 255, 175));

} // namespace

void EditorTexels::repaint(const Scenario& scenario, const grid::GridView& view)
{
    placed_ = placed_cells(scenario);
    // One side over the limit is enough: for placed cells 5000 wide and 10 high the texture covers
    // only the part in view, which draw() then has to compare with the view at each call.
    follows_view_ = placed_.columns > MAX_TEXEL_SIDE || placed_.rows > MAX_TEXEL_SIDE;
    const grid::CellRect cells =
        follows_view_ ? grid::intersect(placed_, view.visible_cells()) : placed_;
    edits_.clear();
    stale_ = false;
    if (!texture_.reset(cells, sf::Color::Black))
        return;
    // All costs are walked, so those outside a texture cut to the view are passed over here.
    for (const auto& [cell, cost] : scenario.costs)
        if (texture_.holds(cell.x, cell.y))
            texture_.set(cell.x, cell.y, over_black(cost_tint(cost)));
    // Blocked cells come after the costs, so that a cell with both shows as blocked, as it does
    // when draw() patches it.
    for_blocked_in(scenario.unwalkables, cells, [this](const AStar::Position& cell) {
        texture_.set(cell.x, cell.y, BLOCKED_TEXEL);
    });
}

void EditorTexels::draw(sf::RenderTarget& target, const Scenario& scenario,
                        const grid::GridView& view)
{
    // Pan, zoom or a new window size can change which placed cells are in view, and a texture cut
    // to the view must then be repainted. One that covers all the placed cells does not depend on
    // the view.
    if (follows_view_ && !stale_ &&
        !(texture_.cells() == grid::intersect(placed_, view.visible_cells())))
        stale_ = true;
    // An edit outside the texels' cells moves the edge of the placed cells.
    for (const AStar::Position& cell : edits_)
        if (!texture_.holds(cell.x, cell.y) && !(follows_view_ && pathmoor::holds(placed_, cell)))
            stale_ = true;
    if (stale_) {
        repaint(scenario, view);
    } else {
        // The scenario is read now, not at the time of the edit, so a cell listed twice gets its
        // latest state both times and the order of the list does not matter.
        for (const AStar::Position& cell : edits_)
            texture_.set(cell.x, cell.y,
                         scenario.unwalkables.count(cell) != 0
                             ? BLOCKED_TEXEL
                             : over_black(cost_tint(scenario.cost_at(cell))));
        edits_.clear();
    }
    texture_.draw(target, BLOCK_SIZE);
}

namespace {

// The markers at their pixel size in world units, which the view zooms.
void draw_marker_shapes(sf::RenderTarget& target, EditorMarkers& markers, const Scenario& scenario,
                        const grid::CellRect& shown)
{
    std::vector<sf::Vertex> triangles;
    if (scenario.pstart != nullptr) {
        place_at_cell(markers.start_sprite, *scenario.pstart);
        target.draw(markers.start_sprite);
    }
    if (scenario.ptarget != nullptr) {
        place_at_cell(markers.target_sprite, *scenario.ptarget);
        target.draw(markers.target_sprite);
    }
    // The square's triangles are taken once; each blocked cell then adds them under its own
    // transform.
    const grid::ShapeTriangles square(markers.unwalkable_sprite);
    for_blocked_in(scenario.unwalkables, shown, [&](const AStar::Position& cell) {
        place_at_cell(markers.unwalkable_sprite, cell);
        square.append(triangles, markers.unwalkable_sprite.getTransform());
    });
    grid::draw_triangles(target, triangles);
}

} // namespace

void draw_editor_frame(sf::RenderTarget& target, EditorMarkers& markers, const Scenario& scenario,
                       const grid::GridView& view, EditorTexels& texels)
{
    const grid::CellRect shown = view.visible_cells();
    const double cell_pixels = view.cell_pixels();
    target.clear(sf::Color::Black);
    target.setView(view.drawing_view());
    std::vector<sf::Vertex> lines;
    grid::append_view_grid(lines, view, shown, grid_line_pixels(cell_pixels));
    if (cell_pixels >= TEXEL_CELLS_BELOW) {
        grid::draw_triangles(target, lines);
        draw_cost_tints(target, scenario, shown);
        draw_marker_shapes(target, markers, scenario, shown);
    } else {
        // The texture is black where nothing is placed and would hide lines drawn before it, so
        // here the grid follows. The shapes of the other route cover only cells that hold
        // something, so there the grid can go first.
        texels.draw(target, scenario, view);
        grid::draw_triangles(target, lines);
        // The marks come last, over texels and lines, and take the sprites' colours so that both
        // routes agree.
        if (scenario.pstart != nullptr)
            draw_disc_mark(target, view, *scenario.pstart, markers.start_sprite.getFillColor());
        if (scenario.ptarget != nullptr)
            draw_disc_mark(target, view, *scenario.ptarget, markers.target_sprite.getFillColor());
    }
    // A view set on an SFML target stays in force; without this the zoom and pan would also apply
    // to whatever is drawn next.
    target.setView(sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(INIT_WINDOW_WIDTH),
                                          static_cast<float>(INIT_WINDOW_HEIGHT))));
}

} // namespace pathmoor
