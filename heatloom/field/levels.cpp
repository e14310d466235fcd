/*
 * Turns cell values into colours: a value is truncated to an int, its magnitude is set on a
 * logarithmic scale against the extreme of its sign, and the shade and level that result become a
 * colour. The extremes have to be found first, over the same values that will be painted, because
 * CellPainter takes their logarithms when it is built.
 */
#include "field/levels.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace heatloom {

int truncate_influence(double value)
{
    // NaN fails both range checks below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    // -INT_MAX rather than INT_MIN keeps the magnitude representable.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= -static_cast<double>(INT_MAX))
        return -INT_MAX;
    // In range by now, so the cast is defined. It drops the fraction: 0.9 and -0.9 both become 0,
    // and -2.7 becomes -2.
    return static_cast<int>(value);
}

namespace {

// Extremes only move outward from their starting 1 and -1, so an all-zero field keeps those.
void widen(InfluenceExtremes& extremes, double value)
{
    const int cur_influence = truncate_influence(value);
    if (cur_influence > extremes.max_influence)
        extremes.max_influence = cur_influence;
    if (cur_influence < extremes.min_influence)
        extremes.min_influence = cur_influence;
}

} // namespace

InfluenceExtremes find_extremes(const InfluenceMap& map)
{
    InfluenceExtremes extremes;
    // A negative width is raised to 0 before it turns unsigned, where it would become huge and
    // lift the limit.
    const std::size_t columns = std::min<std::size_t>(std::max(map.width, 0), map.imap.size());
    for (std::size_t i = 0; i < columns; ++i) {
        const auto& column = map.imap[i];
        const std::size_t rows = std::min<std::size_t>(std::max(map.height, 0), column.size());
        for (std::size_t j = 0; j < rows; ++j)
            widen(extremes, column[j]);
    }
    return extremes;
}

InfluenceExtremes find_extremes(const InfluenceMap& map, MapView view)
{
    if (view == MapView::Net)
        return find_extremes(map);
    InfluenceExtremes extremes;
    const int columns = std::min(map.width, map.sides.columns);
    const int rows = std::min(map.height, map.sides.rows);
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            widen(extremes, view_value(map, view, i, j));
    return extremes;
}

namespace {

// Brightness 0..255 of a cell whose truncated magnitude is `magnitude`
// (at least 1) against the extreme magnitude of its sign (at least
// `magnitude`): trunc(ln(magnitude) / ln(extreme) * 255), with
// `log_extreme` = ln(extreme) taken by the caller once per frame. An extreme
// of 1 leaves nothing to divide by; its cells (all of value 1) get level 0.
int level_against(double magnitude, double extreme, double log_extreme)
{
    if (extreme <= 1.0)
        return 0;
    const double influence_fraction = std::log(magnitude) / log_extreme;
    // Magnitude 8 against 64 gives 0.5 * 255 = 127.5, so 127. Magnitude 1 gives level 0, as its
    // logarithm is 0.
    const int level = static_cast<int>(influence_fraction * 255);
    return std::clamp(level, 0, 255);
}

} // namespace

// Needs a maximum of at least 1 and a minimum of at most -1, as find_extremes gives, or the
// logarithms turn negative or undefined.
CellPainter::CellPainter(const InfluenceExtremes& extremes, bool magnitudes)
    : extremes_(extremes),
      positive_(magnitudes ? Shade::Magnitude : Shade::Positive),
      log_max_(std::log(extremes.max_influence)),
      log_min_(std::log(-extremes.min_influence))
{
}

CellPaint CellPainter::paint(double value) const
{
    const int cur_influence = truncate_influence(value);
    if (cur_influence > 0)
        return {positive_, level_against(cur_influence, extremes_.max_influence, log_max_)};
    // Negative values stay red even in a painter of magnitudes.
    if (cur_influence < 0)
        return {Shade::Negative, level_against(-static_cast<double>(cur_influence),
                                               -extremes_.min_influence, log_min_)};
    return {};
}

CellPaint paint_cell(double value, const InfluenceExtremes& extremes)
{
    return CellPainter(extremes).paint(value);
}

sf::Color paint_color(const CellPaint& paint)
{
    const auto v = static_cast<sf::Uint8>(paint.level);
    switch (paint.shade) {
    case Shade::Positive:
        return sf::Color(0, 0, v, 255);
    case Shade::Negative:
        return sf::Color(v, 0, 0, 255);
    case Shade::Magnitude:
        // Multiplies before dividing, in int: 255 * 127 / 255 is 127, while dividing first would
        // give 0 for each level below 255.
        return sf::Color(MAGNITUDE_COLOR.r * v / 255, MAGNITUDE_COLOR.g * v / 255,
                         MAGNITUDE_COLOR.b * v / 255, 255);
    case Shade::None:
        break;
    }
    return sf::Color::Black;
}

} // namespace heatloom
