#pragma once

// How a cell's value becomes the brightness it is drawn with.

#include "field/influence_map.hpp"
#include "field/views.hpp"

#include <SFML/Graphics/Color.hpp>

namespace heatloom {

// A cell's value as the rendering counts it: truncated toward zero. Values
// beyond the int range saturate (and NaN counts as 0) instead of overflowing.
int truncate_influence(double value);

// The extremes the brightness is relative to: the largest and smallest
// truncated cell values, never closer to zero than 1 and -1.
struct InfluenceExtremes {
    double max_influence = 1.0;
    double min_influence = -1.0;
};

// Scans the field's width x height cells (only those the field holds).
InfluenceExtremes find_extremes(const InfluenceMap& map);

// The same over the values `view` shows: each view is scaled to its own
// extremes.
InfluenceExtremes find_extremes(const InfluenceMap& map, MapView view);

enum class Shade { None, Positive, Negative, Magnitude };

// How one cell is painted: not at all (value 0 after truncation), or as a
// blue (positive) or red (negative) square of the given level; in the views
// of magnitudes, as a magenta square.
struct CellPaint {
    Shade shade = Shade::None;
    int level = 0;
};

CellPaint paint_cell(double value, const InfluenceExtremes& extremes);

// paint_cell for the many cells of one frame: the logarithms of the two
// extremes are taken once instead of once per cell (the same values, so the
// same levels).
// A painter for a view of magnitudes paints positive values magenta.
class CellPainter {
public:
    explicit CellPainter(const InfluenceExtremes& extremes, bool magnitudes = false);
    CellPaint paint(double value) const;

private:
    InfluenceExtremes extremes_;
    Shade positive_;
    double log_max_;
    double log_min_;
};

// The colour of the views of magnitudes (tension and vulnerability) at full
// level: apart from the field's blue and red and from the objects' green,
// yellow and white.
const sf::Color MAGNITUDE_COLOR(255, 0, 255);

// The square's fill: blue, red or magenta scaled down to the level, fully
// opaque.
sf::Color paint_color(const CellPaint& paint);

} // namespace heatloom
