/*
 * Copies what a frame depends on out of the live map into a plain value, and compares two such
 * values. The copy stays as it was while the map goes on changing.
 */
#include "editor/editor_scene.hpp"

#include <algorithm>

namespace heatloom {

namespace {

bool same_object(const std::pair<const std::pair<int, int>, Object>& a,
                 const std::pair<const std::pair<int, int>, Object>& b)
{
    // Kinds are compared by pointer, so an edit inside a kind does not make two objects differ.
    return a.first == b.first && a.second.x == b.second.x && a.second.y == b.second.y &&
           a.second.object_type == b.second.object_type;
}

} // namespace

bool EditorScene::operator==(const EditorScene& other) const
{
    // Both maps iterate in key order, so comparing pair by pair is enough; differing lengths are
    // unequal.
    return window_size == other.window_size && width == other.width && height == other.height &&
           look == other.look && wall_changes == other.wall_changes &&
           grid_view == other.grid_view && safest == other.safest && spread == other.spread &&
           std::equal(objects.begin(), objects.end(), other.objects.begin(), other.objects.end(),
                      same_object);
}

EditorScene editor_scene(const InfluenceMap& map, sf::Vector2u window_size, MapLook look,
                         const grid::GridView* grid_view)
{
    // What has no argument here, such as safest and spread, keeps its default.
    EditorScene scene;
    scene.window_size = window_size;
    scene.width = map.width;
    scene.height = map.height;
    scene.objects = map.objects;
    scene.look = look;
    scene.wall_changes = map.walls.changes();
    if (grid_view != nullptr)
        scene.grid_view = *grid_view;
    return scene;
}

} // namespace heatloom
