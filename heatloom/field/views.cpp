#include "field/views.hpp"

namespace heatloom {

namespace {

// Everything a view is, one row a view, in the order V steps through them:
// its name, whether its values carry a sign, and where its values are kept
// among the side fields (none for net, which is the field itself).
struct ViewRow {
    MapView view;
    const char* name;
    bool is_signed;
    std::vector<double> SideFields::*values;
};

constexpr ViewRow VIEWS[] = {
    {MapView::Net, "net", true, nullptr},
    {MapView::Allies, "allies", true, &SideFields::allies},
    {MapView::Enemies, "enemies", true, &SideFields::enemies},
    {MapView::Buildings, "buildings", true, &SideFields::buildings},
    {MapView::Tension, "tension", false, &SideFields::tension},
    {MapView::Vulnerability, "vulnerability", false, &SideFields::vulnerability},
};

constexpr std::size_t VIEW_COUNT = sizeof VIEWS / sizeof VIEWS[0];

constexpr bool rows_in_view_order()
{
    for (std::size_t i = 0; i < VIEW_COUNT; ++i)
        if (static_cast<std::size_t>(VIEWS[i].view) != i)
            return false;
    return true;
}
static_assert(rows_in_view_order(), "a view's row sits at its place in MapView");

std::size_t row_index(MapView view)
{
    return static_cast<std::size_t>(view);
}

const ViewRow& row_of(MapView view)
{
    return VIEWS[row_index(view)];
}

// Tests the stored columns as well as width and height, since the two can disagree. The signs go
// first: cast to size_t, -1 would become a huge index.
bool inside_field(const InfluenceMap& map, int x, int y)
{
    return x >= 0 && y >= 0 && x < map.width && y < map.height &&
           static_cast<std::size_t>(x) < map.imap.size() &&
           static_cast<std::size_t>(y) < map.imap[static_cast<std::size_t>(x)].size();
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
    return VIEWS[(row_index(view) + 1) % VIEW_COUNT].view;
}

const char* view_name(MapView view)
{
    return row_of(view).name;
}

std::optional<MapView> parse_view(const std::string& name)
{
    for (const ViewRow& row : VIEWS)
        if (name == row.name)
            return row.view;
    return std::nullopt;
}

std::string view_names()
{
    std::string names;
    for (const ViewRow& row : VIEWS)
        names += (names.empty() ? "" : ", ") + std::string(row.name);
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
    return row_of(view).is_signed;
}

double view_value(const InfluenceMap& map, MapView view, int x, int y)
{
    if (!inside_field(map, x, y))
        return 0.0;
    if (view == MapView::Net)
        return map.imap[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    const SideFields& sides = map.sides;
    // Side fields of another size than the field (the size changed without
    // an Update) hold nothing for this cell.
    if (x >= sides.columns || y >= sides.rows)
        return 0.0;
    return (sides.*row_of(view).values)[sides.at(x, y)];
}

std::vector<FrontEdge> front_line(const InfluenceMap& map)
{
    std::vector<FrontEdge> edges;
    for (int x = 0; x < map.width; ++x) {
        for (int y = 0; y < map.height; ++y) {
            if (!inside_field(map, x, y))
                continue;
            const double here = map.imap[x][y];
            if (inside_field(map, x + 1, y) && opposite(here, map.imap[x + 1][y]))
                edges.push_back({x, y, FrontEdge::VERTICAL});
            if (inside_field(map, x, y + 1) && opposite(here, map.imap[x][y + 1]))
                edges.push_back({x, y, FrontEdge::HORIZONTAL});
        }
    }
    return edges;
}

} // namespace heatloom
