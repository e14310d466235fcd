#include "editor/map_view.hpp"

#include "field/levels.hpp"
#include "frame/grid_frame.hpp"
#include "frame/view_drawing.hpp"
#include "shapes/shape_batch.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace heatloom {

namespace {

// Circles are drawn as 40-sided polygons.
const std::size_t CIRCLE_POINTS = 40;

// Drawing position of a cell's corner along one axis. Formed in double so
// that no cell coordinate, however far out, can overflow.
float corner(int cell, double adj)
{
    return static_cast<float>(static_cast<double>(BLOCK_SIZE) * cell * adj);
}

// The cells the field holds: width columns of up to height rows, fewer
// where imap is shorter.
sf::Vector2u field_cells(const InfluenceMap& map)
{
    const std::size_t columns = std::min<std::size_t>(std::max(map.width, 0), map.imap.size());
    std::size_t rows = 0;
    for (std::size_t i = 0; i < columns; ++i)
        rows = std::max(rows, std::min<std::size_t>(std::max(map.height, 0), map.imap[i].size()));
    return {static_cast<unsigned>(columns), static_cast<unsigned>(rows)};
}

// Calls paint_texel(i, j, paint) for every cell of the net field, read column
// by column from imap; true if any call painted.
template <class Paint>
bool paint_net(const InfluenceMap& map, sf::Vector2u cells, Paint paint_texel)
{
    const CellPainter painter(find_extremes(map));
    bool painted = false;
    for (unsigned i = 0; i < cells.x; ++i) {
        const auto& column = map.imap[i];
        const std::size_t rows = std::min<std::size_t>(cells.y, column.size());
        for (std::size_t j = 0; j < rows; ++j)
            painted |= paint_texel(i, j, painter.paint(column[j]));
    }
    return painted;
}

// The same for any other view, scaled to that view's own extremes.
template <class Paint>
bool paint_view(const InfluenceMap& map, MapView view, sf::Vector2u cells, Paint paint_texel)
{
    const CellPainter painter(find_extremes(map, view), !is_signed(view));
    bool painted = false;
    for (unsigned i = 0; i < cells.x; ++i)
        for (unsigned j = 0; j < cells.y; ++j)
            painted |= paint_texel(i, j,
                                   painter.paint(view_value(map, view, static_cast<int>(i),
                                                            static_cast<int>(j))));
    return painted;
}

// Paints the field's wall cells; true if there was any. A wall holds no
// influence, so no other paint is lost under it.
bool paint_walls(const WallCells& walls, sf::Vector2u cells, std::vector<sf::Uint8>& texels)
{
    if (!walls.any)
        return false;
    const unsigned columns = std::min<unsigned>(cells.x, static_cast<unsigned>(walls.columns));
    const unsigned rows = std::min<unsigned>(cells.y, static_cast<unsigned>(walls.rows));
    for (unsigned i = 0; i < columns; ++i) {
        for (unsigned j = 0; j < rows; ++j) {
            if (!walls.at(i, j))
                continue;
            sf::Uint8* texel = &texels[(std::size_t(j) * cells.x + i) * 4];
            texel[0] = WALL_COLOR.r;
            texel[1] = WALL_COLOR.g;
            texel[2] = WALL_COLOR.b;
            texel[3] = WALL_COLOR.a;
        }
    }
    return true;
}

// A view of the field as a texture of one texel per cell, column i and row
// j at texel (i, j): the cell's paint, or the background where no square is
// painted.
// Every paint is opaque, so the texture is drawn without blending, which
// spares the renderer reading back every pixel of the window. Empty when no
// cell is painted.
std::vector<sf::Uint8> field_texels(const InfluenceMap& map, MapView view, sf::Vector2u cells,
                                    sf::Color background)
{
    std::vector<sf::Uint8> texels(std::size_t(cells.x) * cells.y * 4);
    for (std::size_t k = 0; k < texels.size(); k += 4) {
        texels[k] = background.r;
        texels[k + 1] = background.g;
        texels[k + 2] = background.b;
        texels[k + 3] = background.a;
    }
    auto paint_texel = [&texels, cells](std::size_t i, std::size_t j, const CellPaint& paint) {
        if (paint.shade == Shade::None)
            return false;
        const sf::Color color = paint_color(paint);
        sf::Uint8* texel = &texels[(j * cells.x + i) * 4];
        texel[0] = color.r;
        texel[1] = color.g;
        texel[2] = color.b;
        texel[3] = color.a;
        return true;
    };
    bool painted = view == MapView::Net ? paint_net(map, cells, paint_texel)
                                        : paint_view(map, view, cells, paint_texel);
    painted |= paint_walls(map.wall_cells, cells, texels);
    if (!painted)
        texels.clear();
    return texels;
}

// The field's texture, kept from frame to frame: an idle editor shows the
// same field at every frame, and making and filling a texture costs more
// than all the rest of a small frame. Never destroyed: a texture must not
// outlive the graphics library's own statics at exit.
grid::CellTexture& field_texture()
{
    // Made once and never destroyed, for the reason above.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
    static grid::CellTexture* const kept = new grid::CellTexture;
    return *kept;
}

// All cell squares in one draw: one quad over the whole field showing the
// field texture with one texel per cell. Cell edges lie on pixel
// boundaries, never on the pixel centres that decide coverage and pick the
// texel, so every pixel gets the colour its cell's square gave it.
void draw_cells(sf::RenderTarget& target, const InfluenceMap& map, MapView view,
                const grid::ScaleFactors& adj, sf::Color background)
{
    const sf::Vector2u cells = field_cells(map);
    if (cells.x == 0 || cells.y == 0)
        return;
    std::vector<sf::Uint8> texels = field_texels(map, view, cells, background);
    if (texels.empty())
        return;
    grid::CellTexture& texture = field_texture();
    // No texture can be larger than the largest the graphics library makes
    // (nor can a window).
    const grid::CellRect field{0, 0, cells.x, cells.y};
    if (!(texture.cells() == field) && !texture.reset(field, background))
        return;
    texture.assign(std::move(texels));
    texture.draw(target, BLOCK_SIZE, {adj.window_width_adj, adj.window_height_adj});
}

// One band per edge of the front line, as two triangles in drawing units.
void append_front_line(std::vector<sf::Vertex>& triangles, const InfluenceMap& map,
                       const grid::ScaleFactors& adj)
{
    const double half = FRONT_LINE_WIDTH / 2.0;
    auto x_at = [&adj](double pixels) { return static_cast<float>(pixels * adj.window_width_adj); };
    auto y_at = [&adj](double pixels) {
        return static_cast<float>(pixels * adj.window_height_adj);
    };
    for (const FrontEdge& edge : front_line(map)) {
        // The edge runs from (x0, y0) to (x1, y1) in window pixels.
        const double x0 = double(BLOCK_SIZE) * (edge.x + (edge.direction == FrontEdge::VERTICAL));
        const double y0 = double(BLOCK_SIZE) * (edge.y + (edge.direction == FrontEdge::HORIZONTAL));
        const double x1 = edge.direction == FrontEdge::VERTICAL ? x0 : x0 + BLOCK_SIZE;
        const double y1 = edge.direction == FrontEdge::HORIZONTAL ? y0 : y0 + BLOCK_SIZE;
        const float left = x_at(x0 - half), right = x_at(x1 + half);
        const float top = y_at(y0 - half), bottom = y_at(y1 + half);
        for (const sf::Vector2f corner : {sf::Vector2f(left, top),
                                          {right, top},
                                          {right, bottom},
                                          {left, top},
                                          {right, bottom},
                                          {left, bottom}})
            triangles.emplace_back(corner, FRONT_LINE_COLOR);
    }
}

void append_objects(std::vector<sf::Vertex>& triangles, const InfluenceMap& map,
                    const grid::ScaleFactors& adj)
{
    sf::CircleShape disc(OBJECT_RADIUS, CIRCLE_POINTS);
    disc.setScale(static_cast<float>(adj.window_width_adj),
                  static_cast<float>(adj.window_height_adj));
    // The disc's centre sits at (r, r) of its local box; the point 12.5
    // pixels up and left of it lands on the cell's corner.
    const float half_cell = BLOCK_SIZE / 2.f;
    disc.setOrigin(OBJECT_RADIUS - half_cell, OBJECT_RADIUS - half_cell);
    const grid::ShapeFan fan(disc);
    triangles.reserve(triangles.size() + map.objects.size() * fan.vertex_count());
    for (const auto& entry : map.objects) {
        const Object& object = entry.second;
        if (object.object_type == nullptr)
            continue;
        disc.setPosition(corner(object.x, adj.window_width_adj),
                         corner(object.y, adj.window_height_adj));
        fan.append(triangles, disc.getTransform(), object.object_type->object_color);
    }
}

} // namespace

void draw_influence_map(sf::RenderTarget& target, const InfluenceMap& map, sf::Color background,
                        MapLook look)
{
    draw_influence_map(target, map, target.getSize(), background, look);
}

void draw_influence_map(sf::RenderTarget& target, const InfluenceMap& map, sf::Vector2u window_size,
                        sf::Color background, MapLook look)
{
    if (window_size.x == 0 || window_size.y == 0)
        return;
    const grid::ScaleFactors adj =
        grid::scale_factors(INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT, window_size.x, window_size.y);
    draw_cells(target, map, look.view, adj, background);
    // The front line and the discs in one draw, the line first: under the
    // discs, over the cells.
    std::vector<sf::Vertex> triangles;
    if (look.front_line)
        append_front_line(triangles, map, adj);
    append_objects(triangles, map, adj);
    grid::draw_triangles(target, triangles);
}

void draw_viewed_map(sf::RenderTarget& target, const InfluenceMap& map, const grid::GridView& view,
                     sf::Color background, MapLook look)
{
    const sf::View kept = target.getView();
    target.setView(view.drawing_view());
    // The creation size as the window's: scale factors of 1, drawing units
    // are the cells' own pixels, which the view then zooms.
    draw_influence_map(target, map, sf::Vector2u(INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT), background,
                       look);
    const grid::CellRect cells = view.visible_cells();
    if (view.cell_pixels() >= 4.0 && !cells.empty()) {
        // One window pixel wide, whatever the zoom, centred on the cell
        // edges as at the cells' own size.
        std::vector<sf::Vertex> triangles;
        grid::append_view_grid(triangles, view, cells, GRID.line_thickness);
        grid::draw_triangles(target, triangles);
    }
    target.setView(kept);
}

namespace {

// Two triangles over the rectangle from (left, top) to (right, bottom).
void append_rectangle(std::vector<sf::Vertex>& triangles, sf::Vector2f top_left,
                      sf::Vector2f bottom_right, sf::Color color)
{
    const sf::Vector2f top_right(bottom_right.x, top_left.y);
    const sf::Vector2f bottom_left(top_left.x, bottom_right.y);
    for (const sf::Vector2f corner :
         {top_left, top_right, bottom_right, top_left, bottom_right, bottom_left})
        triangles.emplace_back(corner, color);
}

// A band of `width` centred on the segment from `from` to `to`.
void append_segment(std::vector<sf::Vertex>& triangles, sf::Vector2f from, sf::Vector2f to,
                    float width, sf::Color color)
{
    const sf::Vector2f along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    if (length == 0.f)
        return;
    const sf::Vector2f across(-along.y / length * width / 2.f, along.x / length * width / 2.f);
    for (const sf::Vector2f corner :
         {from + across, to + across, to - across, from + across, to - across, from - across})
        triangles.emplace_back(corner, color);
}

} // namespace

void draw_safest_mark(sf::RenderTarget& target, const SafestMark& mark, const grid::GridView& view)
{
    if (!mark.safest)
        return;
    const float cell = BLOCK_SIZE;
    const float band = SAFEST_FRAME_WIDTH;
    const sf::Vector2f corner(cell * static_cast<float>(mark.safest->x),
                              cell * static_cast<float>(mark.safest->y));
    const sf::Vector2f far = corner + sf::Vector2f(cell, cell);
    std::vector<sf::Vertex> triangles;
    append_rectangle(triangles, corner, {far.x, corner.y + band}, FRONT_LINE_COLOR);
    append_rectangle(triangles, {corner.x, far.y - band}, far, FRONT_LINE_COLOR);
    append_rectangle(triangles, {corner.x, corner.y + band}, {corner.x + band, far.y - band},
                     FRONT_LINE_COLOR);
    append_rectangle(triangles, {far.x - band, corner.y + band}, {far.x, far.y - band},
                     FRONT_LINE_COLOR);
    const sf::Vector2f half(cell / 2.f, cell / 2.f);
    const sf::Vector2f from(cell * static_cast<float>(mark.origin.x),
                            cell * static_cast<float>(mark.origin.y));
    append_segment(triangles, from + half, corner + half, SAFEST_LINE_WIDTH, FRONT_LINE_COLOR);
    const sf::View kept = target.getView();
    target.setView(view.drawing_view());
    grid::draw_triangles(target, triangles);
    target.setView(kept);
}

void draw_grid(sf::RenderTarget& target)
{
    grid::drawGrid(target, GRID);
}

void InfluenceMap::Draw(sf::RenderWindow& window) const
{
    draw_influence_map(window, *this);
}

} // namespace heatloom
