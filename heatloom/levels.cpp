/*
 * Turns influence values into colours. Values are cut to whole numbers, find_extremes takes the
 * largest and smallest of these over the field, and paint_cell places a value between 1 and the
 * extreme of its sign on a logarithmic scale that paint_color maps to blue or red.
 */
#include "levels.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace heatloom {

int truncate_influence(double value)
{
    // NaN fails both comparisons below, and casting it to int is undefined.
    if (std::isnan(value))
        return 0;
    // -INT_MAX rather than INT_MIN keeps the magnitude representable.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= -static_cast<double>(INT_MAX))
        return -INT_MAX;
    // Rounds toward zero, so 0.9 and -0.9 both become 0 and stay unpainted.
    return static_cast<int>(value);
}

InfluenceExtremes find_extremes(const InfluenceMap& map)
{
    InfluenceExtremes extremes;
    const std::size_t columns = std::min<std::size_t>(std::max(map.width, 0), map.imap.size());
    for (std::size_t i = 0; i < columns; ++i) {
        const auto& column = map.imap[i];
        const std::size_t rows = std::min<std::size_t>(std::max(map.height, 0), column.size());
        for (std::size_t j = 0; j < rows; ++j) {
            const int cur_influence = truncate_influence(column[j]);
            if (cur_influence > extremes.max_influence)
                extremes.max_influence = cur_influence;
            if (cur_influence < extremes.min_influence)
                extremes.min_influence = cur_influence;
        }
    }
    return extremes;
}

int influence_level(double magnitude, double extreme)
{
    // log(1) is 0 and would be divided by.
    if (extreme <= 1.0)
        return 0;
    // magnitude must be at least 1, which paint_cell's whole numbers ensure. With extreme 256,
    // magnitude 16 gives 0.5 and level 127; magnitude 1 gives level 0, which looks black.
    const double influence_fraction = std::log(magnitude) / std::log(extreme);
    const int level = static_cast<int>(influence_fraction * 255);
    return std::clamp(level, 0, 255);
}

CellPaint paint_cell(double value, const InfluenceExtremes& extremes)
{
    const int cur_influence = truncate_influence(value);
    if (cur_influence > 0)
        return {Shade::Positive, influence_level(cur_influence, extremes.max_influence)};
    if (cur_influence < 0)
        return {Shade::Negative,
                influence_level(-static_cast<double>(cur_influence), -extremes.min_influence)};
    return {};
}

sf::Color paint_color(const CellPaint& paint)
{
    const auto v = static_cast<sf::Uint8>(paint.level);
    switch (paint.shade) {
    case Shade::Positive:
        return sf::Color(0, 0, v, 255);
    case Shade::Negative:
        return sf::Color(v, 0, 0, 255);
    case Shade::None:
        break;
    }
    return sf::Color::Black;
}

} // namespace heatloom
