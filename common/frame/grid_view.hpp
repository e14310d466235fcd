#pragma once

// The one transform between a window's pixels and the cells it shows: zoom
// and pan. Positions on the grid ("world" positions) are in pixels of the
// cells' own size, so that cell (x, y) covers x * block_size to
// (x + 1) * block_size; the view says which world position the window's
// top-left pixel shows and how many window pixels one world pixel takes.
// Every mapping from a pointer to a cell, and every drawing of cells,
// goes through it.
//
// The default view (zoom 1, the world's origin at the window's top-left) is
// the cells' own size: there a window pixel is a world pixel, and a larger
// window shows more cells, never larger ones. A resize keeps the zoom and
// the world position at the window's top-left at every zoom, so the same
// holds for a zoomed view.

#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

#include <optional>

namespace grid {

// A rectangle of cells: columns left .. left + columns - 1, rows top ..
// top + rows - 1. Empty when either count is zero or less.
struct CellRect {
    long long left = 0;
    long long top = 0;
    long long columns = 0;
    long long rows = 0;

    bool empty() const { return columns <= 0 || rows <= 0; }
    bool operator==(const CellRect& other) const
    {
        return left == other.left && top == other.top && columns == other.columns &&
               rows == other.rows;
    }
};

// The cells both rectangles hold.
CellRect intersect(const CellRect& a, const CellRect& b);

// How far a view zooms: at most 4 window pixels per pixel of a cell's own
// size, and out to 1/256 (a 2048-cell side of 70-pixel cells takes 560
// pixels), or further if fitting needed it.
constexpr double MAX_ZOOM = 4.0;
constexpr double MIN_ZOOM = 1.0 / 256.0;
// One notch of the wheel zooms by this factor.
constexpr double WHEEL_STEP = 1.25;
// Window pixels left free around the cells that fit() shows.
constexpr int FIT_MARGIN = 12;

class GridView {
public:
    GridView(int block_size, sf::Vector2u window_size);

    int block_size() const { return block_size_; }
    sf::Vector2u window_size() const { return window_size_; }
    // Window pixels per world pixel.
    double zoom() const { return zoom_; }
    // The world position at the window's top-left pixel corner.
    sf::Vector2<double> origin() const { return origin_; }
    // Edge of one cell on screen, in window pixels.
    double cell_pixels() const { return zoom_ * block_size_; }

    // Zoom 1 with the world's origin at the window's top-left: the default.
    bool at_own_size() const;
    // Whether the last change was fit() (no zoom, pan or reset since).
    bool fitted() const { return fitted_; }

    // Window pixel (a pixel's top-left corner) to world position and back.
    sf::Vector2<double> to_world(sf::Vector2<double> pixel) const;
    sf::Vector2<double> to_pixel(sf::Vector2<double> world) const;

    // The cell under a window pixel. At the default view this is the
    // integer division of the pixel by the cell size (truncating toward
    // zero, as every click always mapped); elsewhere the cell that holds
    // the world position of the pixel's centre, the cell the pixel shows.
    sf::Vector2i cell_at(sf::Vector2i pixel) const;

    // The cells at least partly inside the window.
    CellRect visible_cells() const;

    // The drawing area that shows this view on a window of its size: world
    // positions as drawing units.
    sf::View drawing_view() const;

    // Zooms by `notches` of the wheel (positive: in) keeping the world
    // position under `pointer` where it is. Passing the cells' own size
    // stops there, so the wheel comes back to it.
    void zoom_at(sf::Vector2i pointer, double notches);
    // Moves the picture with the pointer: by `moved` window pixels.
    void pan(sf::Vector2i moved);
    // Shows `cells` whole, centred, as large as the window allows with a
    // margin (never beyond MAX_ZOOM). An empty rectangle leaves the view.
    void fit(const CellRect& cells);
    // Back to the default view.
    void reset();
    // Fit if not fitted now, else the default view. With no cells to fit,
    // between the default view and the zoom and pan the user had.
    void toggle_fit(const CellRect& cells);
    // The window's new size; zoom and top-left world position stay.
    void resize(sf::Vector2u window_size) { window_size_ = window_size; }
    // The same picture of a world numbered from another cell: what this view
    // shows at cell `first` is cell (0, 0) of the view returned, so that
    // the cells of a part of the grid cut out and renumbered land on the
    // pixels they had.
    GridView renumbered_from(sf::Vector2i first) const;

    bool operator==(const GridView& other) const;
    bool operator!=(const GridView& other) const { return !(*this == other); }

private:
    int block_size_;
    sf::Vector2u window_size_;
    double zoom_ = 1.0;
    sf::Vector2<double> origin_{0.0, 0.0};
    bool fitted_ = false;
    // The zoom and pan that toggle_fit left for the default view.
    struct Users {
        double zoom;
        sf::Vector2<double> origin;
    };
    std::optional<Users> users_view_;
};

// The zoom at which `cells` fit a window of `window_size` with the margin.
double fit_zoom(const CellRect& cells, int block_size, sf::Vector2u window_size);

} // namespace grid
