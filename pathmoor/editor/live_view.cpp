/*
 * Draws the live search with viewer sprites kept from call to call. A generation number that
 * differs from the last one drawn means the search was restarted, and the sprites are then either
 * patched or begun again.
 */
#include "editor/live_view.hpp"

#include "frame/view_drawing.hpp"
#include "shapes/shape_batch.hpp"
#include "viewer/detail.hpp"
#include "viewer/markers.hpp"

#include <vector>

namespace pathmoor {

void LivePicture::draw(sf::RenderTarget& target, LiveSearch& live, const grid::GridView& view)
{
    const AStar::SearchState& state = *live.state();
    if (!sprites_) {
        sprites_.emplace(live.start(), live.target());
        // New sprites have nothing to patch, but the call is still needed: it empties the list and
        // starts the record of continued searches afresh from this one.
        live.take_changed_cells();
    } else if (generation_ != live.generation()) {
        // Read before take_changed_cells(), which sets it back to true.
        const bool continued = live.continued();
        const std::vector<AStar::Position> changed = live.take_changed_cells();
        if (continued)
            sprites_->continue_with(live.start(), live.target(), changed);
        else
            sprites_->start_again(live.start(), live.target());
    }
    generation_ = live.generation();
    target.clear(sf::Color::Black);
    target.setView(view.drawing_view());
    // Beyond the search area the editor shows its empty cells; within it
    // the area's own grid lands on the same pixels.
    std::vector<sf::Vertex> lines;
    grid::append_view_grid(lines, view, view.visible_cells(), grid_line_pixels(view.cell_pixels()));
    grid::draw_triangles(target, lines);
    const AStar::Position origin = live.origin();
    AStar::draw_search_area(target, *sprites_, {state, no_cells_}, state.ended(),
                            view.renumbered_from({origin.x, origin.y}));
    target.setView(sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(INIT_WINDOW_WIDTH),
                                          static_cast<float>(INIT_WINDOW_HEIGHT))));
}

} // namespace pathmoor
