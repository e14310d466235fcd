#pragma once

// The editor's frame while the live search is on: the search as its viewer
// draws it, in the scenario's own cells, at the editor's zoom and pan.

#include "editor/live_search.hpp"
#include "frame/grid_view.hpp"
#include "viewer/viewer.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

#include <cstdint>
#include <list>
#include <optional>

namespace pathmoor {

class LivePicture {
public:
    // Clears to black, draws the editor's grid over the cells in view, then
    // the search area through the editor's view moved to the area's cells:
    // the step frame while the search runs, the final frame once it has
    // ended. Does not present; leaves the target's view as the editor's
    // frame does. A search that went on from the last one in the same area
    // repaints only the cells it names as changed. Precondition:
    // live.state() is not null.
    void draw(sf::RenderTarget& target, LiveSearch& live, const grid::GridView& view);
    // The live search was switched off: the next one starts afresh.
    void forget() { sprites_.reset(); }

private:
    std::optional<AStar::ViewerSprites> sprites_;
    std::uint64_t generation_ = 0;
    // The frame reads the blocked cells from the search; no list is kept.
    const std::list<AStar::Position> no_cells_{};
};

} // namespace pathmoor
