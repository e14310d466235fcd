#pragma once

// The maps the editor can show in place of the net field, named as a user
// types them, and the front line where the net field changes sign: plain
// reads of an InfluenceMap, tested without a window.

#include "field/influence_map.hpp"

#include <optional>
#include <string>
#include <vector>

namespace heatloom {

// The map shown. Net is the field itself; Allies, Enemies and Buildings are
// what the objects of each side add to it; Tension and Vulnerability are
// magnitudes derived from the two sides (see SideFields).
// In the order V steps through them; views.cpp keeps one row of its table
// per view, in this order.
enum class MapView { Net, Allies, Enemies, Buildings, Tension, Vulnerability };

// The order V steps through, back to Net after Vulnerability.
MapView next_view(MapView view);

// "net", "allies", "enemies", "buildings", "tension", "vulnerability".
const char* view_name(MapView view);

// The view a user names, by the names above, exactly; nothing for any other
// text.
std::optional<MapView> parse_view(const std::string& name);

// The names parse_view takes, in the order V shows them, separated by ", ":
// for a message that says what a name should have been.
std::string view_names();

// Signed views are drawn blue and red like the field; the two magnitudes,
// never negative, in a colour of their own.
bool is_signed(MapView view);

// The value the view shows in cell (x, y); 0 outside the field.
double view_value(const InfluenceMap& map, MapView view, int x, int y);

// The label the editor shows while a view other than net is shown, such as
// "view: tension"; empty for net, whose picture carries no label.
std::string view_label(MapView view);

// What the map is drawn as: which view fills the cells, and whether the
// front line is drawn over them. The default is the plain net field.
struct MapLook {
    MapView view = MapView::Net;
    bool front_line = false;

    bool operator==(const MapLook& other) const
    {
        return view == other.view && front_line == other.front_line;
    }
};

// One stretch of the front line: the edge between cell (x, y) and its
// neighbour to the right (Vertical) or below (Horizontal).
struct FrontEdge {
    enum Direction { VERTICAL, HORIZONTAL };
    int x;
    int y;
    Direction direction;

    bool operator==(const FrontEdge& other) const
    {
        return x == other.x && y == other.y && direction == other.direction;
    }
};

// Every edge inside the field whose two cells hold net values of opposite
// signs (a zero has no sign), column by column, the right edge of a cell
// before its bottom edge.
std::vector<FrontEdge> front_line(const InfluenceMap& map);

} // namespace heatloom
