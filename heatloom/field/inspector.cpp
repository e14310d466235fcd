/*
 * Turns one cell of an influence map into text lines: its coordinates, net value and painted
 * shade, then either the two grids of a spread or the objects whose influence adds up to the
 * value. A cell outside the field or on a wall ends the list at its second line. Nothing is kept
 * between calls: each source is found again by walking from its object, so the cost grows with the
 * number of objects placed.
 */
#include "field/inspector.hpp"

#include "field/levels.hpp"
#include "files/cell_text.hpp"
#include "files/number_text.hpp"

namespace heatloom {

using files::cell_text;
using files::number_text;

namespace {

std::string kind_name(const ObjectType* kind, const Kinds& kinds)
{
    // A pointer that is not in the list, null included, makes index_of return size(), so kind is
    // dereferenced only once it is known to be listed.
    if (kinds.index_of(kind) == kinds.size())
        return "object";
    return kind->name;
}

// One object's part in a cell: the walk to it and the entry of its table
// the update adds there.
struct Share {
    // Points into map.objects, so a share is valid only while the map's objects stay as they are.
    const Object* object;
    Reach reach;
};

std::string level_text(double value, const InfluenceExtremes& extremes, bool magnitudes = false)
{
    const CellPaint paint = CellPainter(extremes, magnitudes).paint(value);
    switch (paint.shade) {
    case Shade::Magnitude:
        return "magenta level " + std::to_string(paint.level) + " of 255, max " +
               number_text(extremes.max_influence);
    case Shade::Positive:
        return "blue level " + std::to_string(paint.level) + " of 255, max " +
               number_text(extremes.max_influence);
    case Shade::Negative:
        return "red level " + std::to_string(paint.level) + " of 255, min " +
               number_text(extremes.min_influence);
    case Shade::None:
        break;
    }
    // Reached for values that truncate to 0, such as 0.7 or -0.7.
    return "not painted";
}

bool inside_field(const InfluenceMap& map, int x, int y)
{
    // The sign tests must precede the casts, which would turn -1 into a huge index. The sizes of
    // imap are tested too because width and height can be set before Update rebuilds it.
    return x >= 0 && y >= 0 && x < map.width && y < map.height &&
           static_cast<std::size_t>(x) < map.imap.size() &&
           static_cast<std::size_t>(y) < map.imap[static_cast<std::size_t>(x)].size();
}

} // namespace

std::vector<std::string> describe_cell(const InfluenceMap& map, const Kinds& kinds, int x, int y,
                                       MapView view, const Spread* spread)
{
    std::vector<std::string> lines{"cell " + cell_text(x, y)};
    if (!inside_field(map, x, y)) {
        lines.push_back("outside the field");
        return lines;
    }
    if (map.wall_cells.at(x, y)) {
        lines.push_back("wall: no influence");
        return lines;
    }
    const double value = map.imap[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    lines.push_back("value " + number_text(value));
    lines.push_back("truncated " + std::to_string(truncate_influence(value)));
    lines.push_back(level_text(value, find_extremes(map)));
    if (view != MapView::Net) {
        const double shown = view_value(map, view, x, y);
        lines.push_back(std::string(view_name(view)) + " " + number_text(shown) + ": " +
                        level_text(shown, find_extremes(map, view), !is_signed(view)));
    }

    if (spread != nullptr) {
        lines.push_back("spreading: allies " + number_text(spread->allies(x, y)) + ", enemies " +
                        number_text(spread->enemies(x, y)) + ", step " +
                        std::to_string(spread->steps()));
        return lines;
    }
    // Summed from 0 in key order, as the update sums the field.
    std::vector<Share> shares;
    double sum = 0.0;
    FieldWalk walk;
    // An ally one step away adds 32 and an enemy three steps away adds -8 with the preset tables
    // over open ground: two sources, sum 24.
    for (const auto& entry : map.objects) {
        if (const auto reach = reach_of(map, entry.second, x, y, walk)) {
            shares.push_back({&entry.second, *reach});
            sum += reach->amount;
        }
    }
    lines.push_back(std::to_string(shares.size()) + (shares.size() == 1 ? " source" : " sources") +
                    ", sum " + number_text(sum));
    // Over open ground the walk is columns plus rows away, which the
    // coordinates show; among walls each source says how far it walked.
    for (const Share& share : shares) {
        // One wall anywhere on the field turns the walk lengths on for each source, even where no
        // wall lies in its way.
        const std::string walked =
            map.wall_cells.any ? ", walk " + std::to_string(share.reach.steps) : "";
        lines.push_back(kind_name(share.object->object_type, kinds) + " at " +
                        cell_text(share.object->x, share.object->y) + walked + ", index " +
                        std::to_string(share.reach.index) + ": " + number_text(share.reach.amount));
    }
    return lines;
}

} // namespace heatloom
