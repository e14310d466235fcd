#pragma once

// What one editor frame shows and how it is drawn.

#include "editor/live_search.hpp"
#include "editor/scenario.hpp"
#include "frame/grid_frame.hpp"
#include "frame/grid_view.hpp"
#include "frame/view_drawing.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pathmoor {

// The editor's three markers, built once, at their pixel size: the view
// keeps them so in any window size.
struct EditorMarkers {
    EditorMarkers();

    sf::CircleShape start_sprite;
    sf::CircleShape target_sprite;
    sf::RectangleShape unwalkable_sprite;
};

// Everything an editor frame shows: two equal scenes draw the same frame.
// The panel of keys shows its lines; none while it is off.
struct EditorScene {
    sf::Vector2u window_size;
    std::optional<AStar::Position> start;
    std::optional<AStar::Position> target;
    // The scenario's count of changes stands for its blocked cells.
    std::uint64_t revision = 0;
    std::vector<std::string> key_help = {};
    std::optional<grid::GridView> view = std::nullopt;
    // The live search's frame while it is on.
    std::optional<LiveScene> live = std::nullopt;

    bool operator==(const EditorScene& other) const;
};

EditorScene editor_scene(const Scenario& scenario, sf::Vector2u window_size,
                         const grid::GridView* view = nullptr);

// The cells a scenario places on (costs above 1 among them), from its
// smallest to its largest column and row; empty when nothing is placed.
grid::CellRect placed_cells(const Scenario& scenario);

// What the fitted view shows: a map's whole extent (and any cell placed
// beyond it), or the cells placed on a drawn scenario.
grid::CellRect fit_cells(const Scenario& scenario);

// The blocked cells as texels, for cells too small on screen for their
// squares: kept between frames and repainted only where the editor says
// it changed a cell.
class EditorTexels {
public:
    // The scenario changed in this cell.
    void edited(const AStar::Position& cell);
    // The scenario changed as a whole (read from a file, say).
    void invalidate() { stale_ = true; }
    void draw(sf::RenderTarget& target, const Scenario& scenario, const grid::GridView& view);

private:
    void repaint(const Scenario& scenario, const grid::GridView& view);

    grid::CellTexture texture_;
    std::vector<AStar::Position> edits_;
    bool stale_ = true;
    // The cells the texels cover: the placed cells, or of those only the
    // ones in view when they spread too far for one texture.
    grid::CellRect placed_;
    bool follows_view_ = false;
};

// Clears to black and draws the grid, the cost tints, then the start, the
// target and the blocked cells through the view: the cells in view only,
// as squares while they are large enough, else as texels, with the start
// and the target kept visible. Without zoom or pan the cells keep their
// pixel size in any window size. Does not present; leaves the target's
// view at the window's drawing area.
void draw_editor_frame(sf::RenderTarget& target, EditorMarkers& markers, const Scenario& scenario,
                       const grid::GridView& view, EditorTexels& texels);

} // namespace pathmoor
