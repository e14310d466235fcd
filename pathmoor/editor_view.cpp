/*
 * Draws the editor's frame from a scenario and takes the snapshot that tells whether two frames
 * would differ. The snapshot owns copies of the positions, so later edits to the scenario do not
 * reach it. Drawing moves the shared markers from cell to cell but does not scale them, so
 * set_scale() has to be given the same factors beforehand.
 */
#include "editor_view.hpp"

#include "markers.hpp"

namespace pathmoor {

EditorMarkers::EditorMarkers()
    : start_sprite(make_start_sprite()),
      target_sprite(make_target_sprite()),
      unwalkable_sprite(make_unwalkable_sprite())
{
}

void EditorMarkers::set_scale(const grid::ScaleFactors& adj)
{
    const sf::Vector2f scale(static_cast<float>(adj.window_width_adj),
                             static_cast<float>(adj.window_height_adj));
    start_sprite.setScale(scale);
    target_sprite.setScale(scale);
    unwalkable_sprite.setScale(scale);
}

bool EditorScene::operator==(const EditorScene& other) const
{
    // The blocked cells are compared after the window size and the two positions, so a difference
    // in those settles the answer without walking the set.
    return window_size == other.window_size && start == other.start && target == other.target &&
           unwalkables == other.unwalkables && key_help == other.key_help;
}

EditorScene editor_scene(const Scenario& scenario, sf::Vector2u window_size)
{
    // key_help stays empty here; a caller that shows the panel fills it in before comparing
    // scenes.
    EditorScene scene{window_size, std::nullopt, std::nullopt, scenario.unwalkables};
    if (scenario.pstart != nullptr)
        scene.start = *scenario.pstart;
    if (scenario.ptarget != nullptr)
        scene.target = *scenario.ptarget;
    return scene;
}

void draw_editor_frame(sf::RenderTarget& target, EditorMarkers& markers, const Scenario& scenario,
                       const grid::ScaleFactors& adj)
{
    target.clear(sf::Color::Black);
    grid::drawGrid(target, {BLOCK_SIZE, INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT, 2.f});
    if (scenario.pstart != nullptr) {
        place_at_cell(markers.start_sprite, *scenario.pstart, adj.window_width_adj,
                      adj.window_height_adj);
        target.draw(markers.start_sprite);
    }
    if (scenario.ptarget != nullptr) {
        place_at_cell(markers.target_sprite, *scenario.ptarget, adj.window_width_adj,
                      adj.window_height_adj);
        target.draw(markers.target_sprite);
    }
    // One sprite serves all the blocked cells: it is moved and drawn once per cell, which is why
    // the markers are passed as non-const.
    for (const AStar::Position& cell : scenario.unwalkables) {
        place_at_cell(markers.unwalkable_sprite, cell, adj.window_width_adj, adj.window_height_adj);
        target.draw(markers.unwalkable_sprite);
    }
}

} // namespace pathmoor
