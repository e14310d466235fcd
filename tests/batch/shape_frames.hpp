#pragma once

// Frames drawn the way the programs drew them before they batched their
// layers: one shape moved from cell to cell (or line to line) and drawn once
// per cell. They are the reference the batched drawing must reproduce pixel
// for pixel, and the "one draw per cell" side of the benchmark.
//
// Every function draws for a window of window_size pixels into a target
// whose view is that window's drawing area; the target itself may have any
// size (the benchmark uses a small one so that rasterising stays cheap).

#include "editor/editor_view.hpp"
#include "field/influence_map.hpp"
#include "frame/grid_frame.hpp"
#include "viewer/viewer.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

namespace shape_frames {

void draw_grid(sf::RenderTarget& target, const grid::GridSpec& layout, sf::Vector2u window_size);

// heatloom: the field (one square per non-zero cell), then one disc per object.
void draw_influence_map(sf::RenderTarget& target, const heatloom::InfluenceMap& map,
                        sf::Vector2u window_size);
// heatloom: a whole frame, cleared to black, field, discs, then the grid.
void draw_heatloom_frame(sf::RenderTarget& target, const heatloom::InfluenceMap& map,
                         sf::Vector2u window_size);

// pathmoor: a viewer frame (the step frame, or the final frame).
void draw_viewer_frame(sf::RenderTarget& target, AStar::ViewerSprites& sprites,
                       const AStar::ViewerScene& scene, bool final_frame);

// pathmoor: an editor frame, in a window of the target's size.
// Scales the markers by the scale factors, so that they keep their pixel
// size in a frame of the creation size's drawing units.
void scale_markers(pathmoor::EditorMarkers& markers, const grid::ScaleFactors& adj);
void draw_editor_frame(sf::RenderTarget& target, pathmoor::EditorMarkers& markers,
                       const pathmoor::Scenario& scenario, const grid::ScaleFactors& adj);

} // namespace shape_frames
