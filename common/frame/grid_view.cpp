/*
 * Maps between window pixels and grid cells through a zoom and the world position at the window's
 * top-left, and changes both for wheel, drag and fit. to_pixel inverts to_world, cell_at and
 * visible_cells build on to_world, and drawing_view hands SFML the same mapping, so pointer and
 * picture agree. fit marks the view fitted and zoom_at, pan and reset unmark it, which decides
 * what toggle_fit does next.
 */
#include "grid_view.hpp"

#include "grid_frame.hpp"

#include <algorithm>
#include <cmath>

namespace grid {

CellRect intersect(const CellRect& a, const CellRect& b)
{
    const long long left = std::max(a.left, b.left);
    const long long top = std::max(a.top, b.top);
    const long long right = std::min(a.left + a.columns, b.left + b.columns);
    const long long bottom = std::min(a.top + a.rows, b.top + b.rows);
    // Disjoint rectangles would give negative counts; touching ones, such as columns 0 to 3 and 4
    // to 7, meet at 4 and are empty too.
    if (right <= left || bottom <= top)
        return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
}

double fit_zoom(const CellRect& cells, int block_size, sf::Vector2u window_size)
{
    // A window side of 24 pixels or less has no room inside the margins; the floor of 1 keeps the
    // zoom positive, as to_world divides by it.
    const auto room = [](unsigned side) {
        return std::max(1.0, static_cast<double>(side) - 2.0 * FIT_MARGIN);
    };
    const double zoom_x = room(window_size.x) / (static_cast<double>(cells.columns) * block_size);
    const double zoom_y = room(window_size.y) / (static_cast<double>(cells.rows) * block_size);
    return std::min({zoom_x, zoom_y, MAX_ZOOM});
}

GridView::GridView(int block_size, sf::Vector2u window_size)
    : block_size_(block_size), window_size_(window_size)
{
}

bool GridView::at_own_size() const
{
    return zoom_ == 1.0 && origin_.x == 0.0 && origin_.y == 0.0;
}

sf::Vector2<double> GridView::to_world(sf::Vector2<double> pixel) const
{
    return {origin_.x + pixel.x / zoom_, origin_.y + pixel.y / zoom_};
}

sf::Vector2<double> GridView::to_pixel(sf::Vector2<double> world) const
{
    return {(world.x - origin_.x) * zoom_, (world.y - origin_.y) * zoom_};
}

sf::Vector2i GridView::cell_at(sf::Vector2i pixel) const
{
    if (at_own_size())
        return {pixel_to_cell(pixel.x, block_size_), pixel_to_cell(pixel.y, block_size_)};
    // Floored below, not truncated: world -10 with 70-pixel cells is cell -1, where truncating
    // would give 0.
    const sf::Vector2<double> world = to_world({pixel.x + 0.5, pixel.y + 0.5});
    return {static_cast<int>(std::floor(world.x / block_size_)),
            static_cast<int>(std::floor(world.y / block_size_))};
}

CellRect GridView::visible_cells() const
{
    const sf::Vector2<double> first = to_world({0.0, 0.0});
    const sf::Vector2<double> last =
        to_world({static_cast<double>(window_size_.x), static_cast<double>(window_size_.y)});
    const auto cell = [this](double world) {
        return static_cast<long long>(std::floor(world / block_size_));
    };
    // The cell past the far edge counts only where the edge cuts into it.
    const auto end = [this](double world) {
        return static_cast<long long>(std::ceil(world / block_size_));
    };
    return {cell(first.x), cell(first.y), end(last.x) - cell(first.x), end(last.y) - cell(first.y)};
}

sf::View GridView::drawing_view() const
{
    const double width = window_size_.x / zoom_;
    const double height = window_size_.y / zoom_;
    return sf::View(sf::FloatRect(static_cast<float>(origin_.x), static_cast<float>(origin_.y),
                                  static_cast<float>(width), static_cast<float>(height)));
}

void GridView::zoom_at(sf::Vector2i pointer, double notches)
{
    if (notches == 0.0)
        return;
    double zoom = zoom_ * std::pow(WHEEL_STEP, notches);
    // Never past the own size without stopping there.
    if ((zoom_ < 1.0 && zoom > 1.0) || (zoom_ > 1.0 && zoom < 1.0))
        zoom = 1.0;
    // A fit may have gone below MIN_ZOOM; the lower bound then drops to the current zoom, so that
    // zooming out does not jump in.
    zoom = std::clamp(zoom, std::min(MIN_ZOOM, zoom_), MAX_ZOOM);
    if (zoom == zoom_)
        return;
    const sf::Vector2<double> anchor(pointer.x, pointer.y);
    // Taken before zoom_ changes. With the pointer at 100, origin 0 and zoom 1 going to 1.25,
    // world 100 stays put once the origin is 100 - 80 = 20.
    const sf::Vector2<double> world = to_world(anchor);
    zoom_ = zoom;
    origin_ = {world.x - anchor.x / zoom_, world.y - anchor.y / zoom_};
    fitted_ = false;
}

void GridView::pan(sf::Vector2i moved)
{
    if (moved.x == 0 && moved.y == 0)
        return;
    origin_.x -= moved.x / zoom_;
    origin_.y -= moved.y / zoom_;
    fitted_ = false;
}

void GridView::fit(const CellRect& cells)
{
    if (cells.empty())
        return;
    zoom_ = fit_zoom(cells, block_size_, window_size_);
    // Centred: the middle of the cells at the middle of the window.
    const auto middle = [this](long long first, long long count) {
        return (static_cast<double>(first) + static_cast<double>(count) / 2.0) * block_size_;
    };
    const double middle_x = middle(cells.left, cells.columns);
    const double middle_y = middle(cells.top, cells.rows);
    // Needs the new zoom: 700 window pixels at zoom 2 show 350 world pixels, so the origin lies
    // 175 before the middle.
    origin_ = {middle_x - window_size_.x / 2.0 / zoom_, middle_y - window_size_.y / 2.0 / zoom_};
    fitted_ = true;
}

void GridView::reset()
{
    zoom_ = 1.0;
    origin_ = {0.0, 0.0};
    fitted_ = false;
}

void GridView::toggle_fit(const CellRect& cells)
{
    if (fitted_) {
        reset();
    } else if (!cells.empty()) {
        fit(cells);
    } else if (!at_own_size()) {
        // Nothing to fit: the cells' own size, and back to the user's zoom.
        users_view_ = {zoom_, origin_};
        reset();
    } else if (users_view_) {
        // The saved view serves once; at the own size with none saved, the toggle does nothing.
        zoom_ = users_view_->zoom;
        origin_ = users_view_->origin;
        users_view_.reset();
    }
}

GridView GridView::renumbered_from(sf::Vector2i first) const
{
    GridView renumbered = *this;
    // With first.x 2 and 70-pixel cells, origin 150 becomes 10: old cell 2 and new cell 0 both
    // start 10 world pixels left of the window.
    renumbered.origin_ -= sf::Vector2<double>(static_cast<double>(first.x) * block_size_,
                                              static_cast<double>(first.y) * block_size_);
    return renumbered;
}

bool GridView::operator==(const GridView& other) const
{
    // fitted_ and the saved view do not count: equal views show the same picture.
    return block_size_ == other.block_size_ && window_size_ == other.window_size_ &&
           zoom_ == other.zoom_ && origin_ == other.origin_;
}

} // namespace grid
