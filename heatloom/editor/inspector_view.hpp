#pragma once

// The editor frame with the cell inspector's panel on top.

#include "editor/editor_scene.hpp"
#include "field/influence_map.hpp"
#include "field/spread.hpp"
#include "panel/inspector_input.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>

#include <optional>
#include <string>
#include <vector>

namespace heatloom {

// An editor frame with the cell inspector: the editor's scene, and the
// pointer the panel follows while the inspector is on (its content follows
// from the map and the cell under the pointer). With the inspector off,
// pointer moves change nothing.
struct InspectedScene {
    EditorScene editor;
    std::optional<sf::Vector2i> panel_pointer;

    bool operator==(const InspectedScene& other) const
    {
        return editor == other.editor && panel_pointer == other.panel_pointer;
    }
};

// The scene of one pass of the editor loop.
inline InspectedScene inspected_scene(const InfluenceMap& map, sf::Vector2u window_size,
                                      const grid::InspectorInput& inspector, MapLook look = {},
                                      const grid::GridView* grid_view = nullptr)
{
    return {editor_scene(map, window_size, look, grid_view), inspector.panel_pointer()};
}

// Draws the panel of the cell under the pointer (window pixels) on top of
// the frame; nothing without a pointer or a font.
// The panel gives the value of `view` beside the field's own.
void draw_inspector_panel(sf::RenderTarget& target, const InfluenceMap& map, const Kinds& kinds,
                          const std::optional<sf::Vector2i>& pointer, const sf::Font* font,
                          MapView view = MapView::Net, const grid::GridView* grid_view = nullptr,
                          const Spread* spread = nullptr);

// Names the view shown in the window's top-left corner; nothing for the net
// view or without a font.
void draw_view_label(sf::RenderTarget& target, MapView view, const sf::Font* font);
// The key panel's lines in a corner of the target clear of the pointer
// (window pixels); nothing for no lines or without a font.
void draw_key_panel(sf::RenderTarget& target, const std::vector<std::string>& lines,
                    const std::optional<sf::Vector2i>& pointer, const sf::Font* font);

// The same for any label; nothing for an empty one.
void draw_corner_text(sf::RenderTarget& target, const std::string& label, const sf::Font* font);

} // namespace heatloom
