/*
 * Reads single values out of an InfluenceMap for a chosen view, and traces where its net field
 * changes sign. Net values come from imap and the rest from the side fields, whose size can
 * differ, so view_value checks the cell against both. parse_view, view_names and view_label take
 * their names from view_name, which keeps what is typed, listed and shown in step.
 */
#include "field/views.hpp"

namespace heatloom {

namespace {

// In the order next_view steps through. A view left out here could be neither typed nor listed.
const MapView ALL_VIEWS[] = {MapView::Net,       MapView::Allies,  MapView::Enemies,
                             MapView::Buildings, MapView::Tension, MapView::Vulnerability};

// Tests the stored columns as well as width and height, since the two can disagree. The signs go
// first: cast to size_t, -1 would become a huge index.
bool inside_field(const InfluenceMap& map, int x, int y)
{
    return x >= 0 && y >= 0 && x < map.width && y < map.height &&
           static_cast<std::size_t>(x) < map.imap.size() &&
           static_cast<std::size_t>(y) < map.imap[static_cast<std::size_t>(x)].size();
}

const std::vector<double>& side_values(const SideFields& sides, MapView view)
{
    // Net has no side field and would get vulnerability here; view_value deals with it before
    // calling.
    switch (view) {
    case MapView::Allies:
        return sides.allies;
    case MapView::Enemies:
        return sides.enemies;
    case MapView::Buildings:
        return sides.buildings;
    case MapView::Tension:
        return sides.tension;
    case MapView::Vulnerability:
    case MapView::Net:
        break;
    }
    return sides.vulnerability;
}

// Opposite signs; a zero has none.
bool opposite(double a, double b)
{
    // Signs are compared one by one because a product of tiny values, such as 1e-200 and -1e-200,
    // underflows to zero.
    return (a > 0 && b < 0) || (a < 0 && b > 0);
}

} // namespace

MapView next_view(MapView view)
{
    switch (view) {
    case MapView::Net:
        return MapView::Allies;
    case MapView::Allies:
        return MapView::Enemies;
    case MapView::Enemies:
        return MapView::Buildings;
    case MapView::Buildings:
        return MapView::Tension;
    case MapView::Tension:
        return MapView::Vulnerability;
    case MapView::Vulnerability:
        break;
    }
    return MapView::Net;
}

const char* view_name(MapView view)
{
    switch (view) {
    case MapView::Net:
        return "net";
    case MapView::Allies:
        return "allies";
    case MapView::Enemies:
        return "enemies";
    case MapView::Buildings:
        return "buildings";
    case MapView::Tension:
        return "tension";
    case MapView::Vulnerability:
        break;
    }
    return "vulnerability";
}

std::optional<MapView> parse_view(const std::string& name)
{
    for (const MapView view : ALL_VIEWS)
        if (name == view_name(view))
            return view;
    return std::nullopt;
}

std::string view_names()
{
    std::string names;
    for (const MapView view : ALL_VIEWS)
        names += (names.empty() ? "" : ", ") + std::string(view_name(view));
    return names;
}

std::string view_label(MapView view)
{
    if (view == MapView::Net)
        return "";
    return "view: " + std::string(view_name(view));
}

bool is_signed(MapView view)
{
    return view != MapView::Tension && view != MapView::Vulnerability;
}

double view_value(const InfluenceMap& map, MapView view, int x, int y)
{
    // Has to precede the net read below, which indexes imap unchecked.
    if (!inside_field(map, x, y))
        return 0.0;
    if (view == MapView::Net)
        return map.imap[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    const SideFields& sides = map.sides;
    // Side fields of another size than the field (the size changed without
    // an Update) hold nothing for this cell.
    if (x >= sides.columns || y >= sides.rows)
        return 0.0;
    return side_values(sides, view)[sides.at(x, y)];
}

std::vector<FrontEdge> front_line(const InfluenceMap& map)
{
    std::vector<FrontEdge> edges;
    for (int x = 0; x < map.width; ++x) {
        for (int y = 0; y < map.height; ++y) {
            if (!inside_field(map, x, y))
                continue;
            const double here = map.imap[x][y];
            // Looking just right and down finds an edge once: 2 at (3, 1) and -1 at (4, 1) give
            // (3, 1) Vertical, not repeated from x = 4.
            if (inside_field(map, x + 1, y) && opposite(here, map.imap[x + 1][y]))
                edges.push_back({x, y, FrontEdge::Vertical});
            if (inside_field(map, x, y + 1) && opposite(here, map.imap[x][y + 1]))
                edges.push_back({x, y, FrontEdge::Horizontal});
        }
    }
    return edges;
}

} // namespace heatloom
