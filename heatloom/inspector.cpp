/*
 * Explains one cell of the influence map as lines of text. describe_cell reads the stored value,
 * adds its truncated form and colour level, then works out again from the objects which of them
 * reach the cell and by how much. That second part repeats the update's distance rule in share_of,
 * so the two must change together or the listed sum will stop matching the field. The map is only
 * read, and its field must be up to date with its objects.
 */
#include "inspector.hpp"

#include "levels.hpp"

#include <cstdlib>
#include <sstream>

namespace heatloom {

namespace {

// Doubles in the stream's default format, as the console writes numbers.
std::string number_text(double value)
{
    // The default format keeps six significant digits: 0.0625 prints in full, 1234567 as
    // 1.23457e+06.
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string cell_text(long long x, long long y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

const char* kind_name(const ObjectType* kind, const Presets& presets)
{
    // Kinds are told apart by address, not by content, so a copy of a preset, or a null kind, is
    // called "object".
    if (kind == &presets.ot_ally)
        return "ally";
    if (kind == &presets.ot_enemy)
        return "enemy";
    if (kind == &presets.ot_building)
        return "building";
    return "object";
}

// One object's part in a cell: the entry of its table the update adds there.
struct Share {
    // Points into the map's objects, so a Share must not outlive a change to them.
    const Object* object;
    long long index;
    double amount;
};

// The update's rule: columns plus rows away, one less on the exact
// diagonals for any propagation type but 0; entries beyond the table and
// cells beyond the square get nothing.
bool share_of(const Object& object, long long x, long long y, Share& share)
{
    const ObjectType* kind = object.object_type;
    if (kind == nullptr)
        return false;
    // Integer division: sizes 4 and 5 both give 2, a square five cells wide.
    const long long h = kind->influence_size / 2;
    // x and y are 64-bit, so the subtraction cannot overflow even for an object at the edge of the
    // int range.
    const long long abs_i = std::llabs(x - object.x);
    const long long abs_j = std::llabs(y - object.y);
    if (abs_i > h || abs_j > h)
        return false;
    long long index = abs_i + abs_j;
    // With a nonzero propagation type, offset (2, 2) uses entry 3 instead of 4, while (2, 1) stays
    // at 3. The object's own cell is left out, as its index would become -1.
    if (kind->influence_prop_type != 0 && abs_i == abs_j && abs_i != 0)
        index -= 1;
    if (index >= static_cast<long long>(kind->influence_value.size()))
        return false;
    // Written only on success. An entry of zero still counts as a source.
    share = {&object, index, kind->influence_value[static_cast<std::size_t>(index)]};
    return true;
}

std::string level_text(double value, const InfluenceExtremes& extremes, bool magnitudes = false)
{
    // The extremes must come from the same view as the value, since they set the scale of the
    // level and are printed beside it.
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
    return "not painted";
}

bool inside_field(const InfluenceMap& map, int x, int y)
{
    // The negative tests come before the casts, and the column test before the column is indexed.
    // The containers are checked too because width and height can be set before the field is
    // rebuilt.
    return x >= 0 && y >= 0 && x < map.width && y < map.height &&
           static_cast<std::size_t>(x) < map.imap.size() &&
           static_cast<std::size_t>(y) < map.imap[static_cast<std::size_t>(x)].size();
}

} // namespace

std::vector<std::string> describe_cell(const InfluenceMap& map, const Presets& presets, int x,
                                       int y, MapView view)
{
    std::vector<std::string> lines{"cell " + cell_text(x, y)};
    if (!inside_field(map, x, y)) {
        lines.push_back("outside the field");
        return lines;
    }
    const double value = map.imap[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    lines.push_back("value " + number_text(value));
    lines.push_back("truncated " + std::to_string(truncate_influence(value)));
    lines.push_back(level_text(value, find_extremes(map)));
    // The net value is described above in any case; another view adds one line, scaled by its own
    // extremes.
    if (view != MapView::Net) {
        const double shown = view_value(map, view, x, y);
        lines.push_back(std::string(view_name(view)) + " " + number_text(shown) + ": " +
                        level_text(shown, find_extremes(map, view), !is_signed(view)));
    }

    // Summed from 0 in key order, as the update sums the field.
    std::vector<Share> shares;
    double sum = 0.0;
    for (const auto& entry : map.objects) {
        Share share{};
        if (share_of(entry.second, x, y, share)) {
            shares.push_back(share);
            sum += share.amount;
        }
    }
    // The shares are collected first because this line, with their count and sum, precedes the
    // list.
    lines.push_back(std::to_string(shares.size()) + (shares.size() == 1 ? " source" : " sources") +
                    ", sum " + number_text(sum));
    for (const Share& share : shares) {
        lines.push_back(std::string(kind_name(share.object->object_type, presets)) + " at " +
                        cell_text(share.object->x, share.object->y) + ", index " +
                        std::to_string(share.index) + ": " + number_text(share.amount));
    }
    return lines;
}

} // namespace heatloom
