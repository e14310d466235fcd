// Frames rendered for real into a texture whose view is the creation
// rectangle (0, 0, 400, 300) while the texture itself has the window's
// current size: exactly what a resized editor window shows.

#include "editor/map_view.hpp"
#include "field/levels.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <climits>

using namespace heatloom;

namespace {

sf::Image render_frame(const InfluenceMap& map, unsigned width, unsigned height)
{
    sf::RenderTexture texture;
    if (!texture.create(width, height)) {
        ADD_FAILURE() << "cannot create a " << width << " x " << height << " render texture";
        return sf::Image();
    }
    texture.setView(sf::View(sf::FloatRect(0.f, 0.f, INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT)));
    texture.clear(sf::Color::Black);
    draw_influence_map(texture, map);
    draw_grid(texture);
    texture.display();
    return texture.getTexture().copyToImage();
}

::testing::AssertionResult pixel_is(const sf::Image& image, int x, int y, sf::Color expected)
{
    const sf::Color got = image.getPixel(x, y);
    if (got == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << int(got.r) << ", " << int(got.g) << ", "
           << int(got.b) << ", " << int(got.a) << "), expected (" << int(expected.r) << ", "
           << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a) << ")";
}

bool is_white(const sf::Image& image, int x, int y)
{
    return image.getPixel(x, y) == sf::Color::White;
}

// The colour a cell's square shows: its paint, or the black background.
sf::Color cell_color(const InfluenceMap& map, int x, int y)
{
    return paint_color(paint_cell(map.imap[x][y], find_extremes(map)));
}

// Every cell's square, sampled near two opposite corners of the cell, clear
// of the disc and of the grid lines.
void expect_cells(const sf::Image& image, const InfluenceMap& map)
{
    const int w = static_cast<int>(image.getSize().x), h = static_cast<int>(image.getSize().y);
    for (int x = 0; x < map.width; ++x) {
        for (int y = 0; y < map.height; ++y) {
            const sf::Color expected = cell_color(map, x, y);
            for (int offset : {4, 20}) {
                const int px = 25 * x + offset, py = 25 * y + offset;
                if (px < w && py < h) {
                    EXPECT_TRUE(pixel_is(image, px, py, expected))
                        << "cell (" << x << ", " << y << ")";
                }
            }
        }
    }
}

// A disc of radius 8.8 pixels centred on pixel centre (25x + 12.5, 25y + 12.5):
// pixels 8 away along an axis or 6 along both are inside, 9 along an axis or 7
// along both are outside and show the cell.
void expect_disc(const sf::Image& image, const InfluenceMap& map, const Object& object)
{
    if (object.x >= map.width || object.y >= map.height)
        return; // the map covers the picture, so this disc lies beyond it
    const int w = static_cast<int>(image.getSize().x), h = static_cast<int>(image.getSize().y);
    const int cx = 25 * object.x + 12, cy = 25 * object.y + 12;
    const sf::Color disc = object.object_type->object_color;
    const sf::Color cell = cell_color(map, object.x, object.y);
    struct Probe {
        int dx, dy;
        bool inside;
    };
    const Probe probes[] = {
        {0, 0, true},   {8, 0, true},   {-8, 0, true},   {0, 8, true},   {0, -8, true},
        {6, 6, true},   {-6, -6, true}, {9, 0, false},   {-9, 0, false}, {0, 9, false},
        {0, -9, false}, {7, 7, false},  {-7, -7, false},
    };
    for (const Probe& p : probes) {
        const int px = cx + p.dx, py = cy + p.dy;
        if (px < w && py < h) {
            EXPECT_TRUE(pixel_is(image, px, py, p.inside ? disc : cell))
                << "disc of (" << object.x << ", " << object.y << "), offset (" << p.dx << ", "
                << p.dy << ")";
        }
    }
}

// One-pixel white lines on every multiple of 25 inside the picture (the
// line's pixel is the one just before or just after the boundary), none in
// between. A line on the far edge is half outside, and whether its inner
// half covers a pixel is up to the rasteriser.
void expect_grid(const sf::Image& image)
{
    const int w = static_cast<int>(image.getSize().x), h = static_cast<int>(image.getSize().y);
    for (int k = 1; 25 * k < w; ++k) {
        const int before = 25 * k - 1, after = 25 * k;
        const bool lit_before = is_white(image, before, 5);
        const bool lit_after = is_white(image, after, 5);
        EXPECT_NE(lit_before, lit_after) << "vertical line " << after;
        EXPECT_FALSE(is_white(image, before - 2, 5)) << "column " << before - 2;
        if (after + 2 < w) {
            EXPECT_FALSE(is_white(image, after + 2, 5)) << "column " << after + 2;
        }
    }
    for (int k = 1; 25 * k < h; ++k) {
        const int before = 25 * k - 1, after = 25 * k;
        const bool lit_before = is_white(image, 5, before);
        const bool lit_after = is_white(image, 5, after);
        EXPECT_NE(lit_before, lit_after) << "horizontal line " << after;
        EXPECT_FALSE(is_white(image, 5, before - 2)) << "row " << before - 2;
        if (after + 2 < h) {
            EXPECT_FALSE(is_white(image, 5, after + 2)) << "row " << after + 2;
        }
    }
}

void expect_frame(const InfluenceMap& map, unsigned width, unsigned height)
{
    SCOPED_TRACE(::testing::Message() << width << " x " << height);
    const sf::Image image = render_frame(map, width, height);
    ASSERT_EQ(image.getSize(), sf::Vector2u(width, height));
    expect_cells(image, map);
    for (const auto& entry : map.objects)
        expect_disc(image, map, entry.second);
    expect_grid(image);
}

class HeatloomPicture : public ::testing::Test {
protected:
    void SetUp() override { size_to_window(map_, 400, 300); }

    Presets presets_;
    InfluenceMap map_;
};

TEST_F(HeatloomPicture, EmptyMapShowsOnlyBackgroundAndGrid)
{
    const sf::Image image = render_frame(map_, 400, 300);
    for (unsigned x = 0; x < 400; ++x)
        for (unsigned y = 0; y < 300; ++y)
            ASSERT_TRUE(image.getPixel(x, y) == sf::Color::Black || is_white(image, x, y))
                << "pixel (" << x << ", " << y << ")";
    expect_grid(image);
    EXPECT_TRUE(pixel_is(image, 12, 12, sf::Color::Black));
}

TEST_F(HeatloomPicture, LoneAllyLightsItsSquareByLevel)
{
    map_.AddObject(8, 6, &presets_.ot_ally);
    const sf::Image image = render_frame(map_, 400, 300);
    struct Case {
        int x, y;
        sf::Uint8 blue;
    };
    // 64, 32, 8, 2 and 1 (a corner: a black square), then a cell outside.
    const Case cases[] = {{9, 6, 212}, {11, 6, 127}, {10, 9, 42},
                          {11, 9, 0},  {5, 3, 0},    {12, 6, 0}};
    for (const Case& c : cases)
        EXPECT_TRUE(pixel_is(image, 25 * c.x + 4, 25 * c.y + 20, sf::Color(0, 0, c.blue, 255)));
    EXPECT_TRUE(pixel_is(image, 25 * 8 + 4, 25 * 6 + 4, sf::Color(0, 0, 255, 255)));
    EXPECT_TRUE(pixel_is(image, 25 * 8 + 12, 25 * 6 + 12, sf::Color::Green));

    map_.AddObject(8, 6, &presets_.ot_building);
    const sf::Image building = render_frame(map_, 400, 300);
    EXPECT_TRUE(pixel_is(building, 25 * 8 + 4, 25 * 6 + 4, sf::Color(255, 0, 0, 255)));
    EXPECT_TRUE(pixel_is(building, 25 * 9 + 20, 25 * 7 + 20, sf::Color(223, 0, 0, 255)));
    EXPECT_TRUE(pixel_is(building, 25 * 12 + 20, 25 * 8 + 20, sf::Color(0, 0, 255, 255)));
    EXPECT_TRUE(pixel_is(building, 25 * 8 + 12, 25 * 6 + 12, sf::Color::White));
}

TEST_F(HeatloomPicture, CellsAndDiscsKeepTheirPixelSizeAcrossResizes)
{
    map_.AddObject(2, 2, &presets_.ot_ally);
    map_.AddObject(5, 3, &presets_.ot_enemy);
    map_.AddObject(7, 4, &presets_.ot_ally);      // only partly visible at 180 x 120
    map_.AddObject(12, 8, &presets_.ot_building); // outside the map at 180 x 120

    expect_frame(map_, 400, 300);
    size_to_window(map_, 437, 260);
    expect_frame(map_, 437, 260);
    size_to_window(map_, 180, 120);
    expect_frame(map_, 180, 120);
    size_to_window(map_, 400, 300);
    expect_frame(map_, 400, 300);
}

TEST_F(HeatloomPicture, DiscCutByTheWindowEdgeStillShows)
{
    map_.AddObject(7, 4, &presets_.ot_enemy);
    size_to_window(map_, 180, 120);
    const sf::Image image = render_frame(map_, 180, 120);
    EXPECT_TRUE(pixel_is(image, 179, 112, sf::Color::Yellow)); // 8 left of the centre
    EXPECT_TRUE(pixel_is(image, 179, 110, sf::Color::Yellow));
    EXPECT_TRUE(pixel_is(image, 178, 112, cell_color(map_, 7, 4)));
    EXPECT_TRUE(pixel_is(image, 179, 117, cell_color(map_, 7, 4)));
}

// Degenerate targets and far-flung objects draw what they can and nothing
// fails: a 1 x 1 texture, a texture never created (zero-sized), objects at
// the ends of the int range and thousands of objects.
TEST_F(HeatloomPicture, DegenerateTargetsAndFarObjectsAreHarmless)
{
    map_.AddObject(INT_MAX, INT_MAX, &presets_.ot_ally);
    map_.AddObject(INT_MIN, INT_MIN, &presets_.ot_building);
    map_.AddObject(3, 3, nullptr);
    for (int x = -20; x < 60; ++x)
        for (int y = -20; y < 40; ++y)
            map_.objects.emplace(std::make_pair(x, y), Object(x, y, &presets_.ot_enemy));
    map_.Update();

    sf::RenderTexture never_created;
    draw_influence_map(never_created, map_);
    draw_grid(never_created);

    size_to_window(map_, 1, 1);
    const sf::Image tiny = render_frame(map_, 1, 1);
    EXPECT_EQ(tiny.getSize(), sf::Vector2u(1, 1));

    size_to_window(map_, 437, 260);
    const sf::Image image = render_frame(map_, 437, 260);
    EXPECT_TRUE(pixel_is(image, 25 * 4 + 12, 25 * 4 + 12, sf::Color::Yellow));
    expect_cells(image, map_);
}

// Walls show grey over the background, the field around them as the walk
// left it, and the discs and the grid as ever.
TEST_F(HeatloomPicture, WallsShowGreyAmongTheField)
{
    map_.AddObject(4, 6, &presets_.ot_ally);
    map_.AddObject(8, 6, &presets_.ot_enemy);
    for (int y = 2; y <= 10; ++y)
        map_.AddWall(6, y);
    const sf::Image image = render_frame(map_, 400, 300);
    for (int x = 0; x < map_.width; ++x) {
        for (int y = 0; y < map_.height; ++y) {
            const sf::Color expected =
                map_.walls.count({x, y}) != 0 ? WALL_COLOR : cell_color(map_, x, y);
            for (int offset : {4, 20}) {
                const int px = 25 * x + offset, py = 25 * y + offset;
                if (px < 400 && py < 300) {
                    EXPECT_TRUE(pixel_is(image, px, py, expected))
                        << "cell (" << x << ", " << y << ")";
                }
            }
        }
    }
    EXPECT_TRUE(pixel_is(image, 25 * 4 + 12, 25 * 6 + 12, sf::Color::Green));
    EXPECT_TRUE(pixel_is(image, 25 * 6 + 12, 25 * 6 + 12, WALL_COLOR));
    EXPECT_TRUE(is_white(image, 25 * 6, 25 * 6 + 12) || is_white(image, 25 * 6 - 1, 25 * 6 + 12));
    // The cell beside the wall holds the ally's share alone.
    EXPECT_EQ(map_.imap[5][6], 32.0);
}

// Zoomed and panned through the shared view: every cell where the view puts
// it, walls grey, the field's colours, nothing beyond the field.
TEST_F(HeatloomPicture, AZoomedViewShowsEachCellWhereItPutsIt)
{
    map_.width = 40;
    map_.height = 30;
    map_.AddObject(4, 6, &presets_.ot_ally);
    map_.AddObject(30, 20, &presets_.ot_building);
    for (int y = 2; y <= 10; ++y)
        map_.AddWall(6, y);
    grid::GridView view(BLOCK_SIZE, {400, 300});
    view.fit({0, 0, map_.width, map_.height});
    ASSERT_FALSE(view.at_own_size());

    sf::RenderTexture texture;
    ASSERT_TRUE(texture.create(400, 300));
    texture.setView(sf::View(sf::FloatRect(0.f, 0.f, INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT)));
    texture.clear(sf::Color::Black);
    draw_viewed_map(texture, map_, view);
    texture.display();
    const sf::Image image = texture.getTexture().copyToImage();

    for (int x = 0; x < map_.width; ++x) {
        for (int y = 0; y < map_.height; ++y) {
            // The middle of the cell's top-left quarter, clear of the grid;
            // a disc may reach it at this zoom.
            if (map_.objects.count({x, y}) != 0)
                continue;
            const sf::Vector2<double> pixel = view.to_pixel({25.0 * x + 6.0, 25.0 * y + 6.0});
            const sf::Color expected =
                map_.walls.count({x, y}) != 0 ? WALL_COLOR : cell_color(map_, x, y);
            EXPECT_TRUE(
                pixel_is(image, static_cast<int>(pixel.x), static_cast<int>(pixel.y), expected))
                << "cell (" << x << ", " << y << ")";
        }
    }
    // The disc at its cell's centre.
    const sf::Vector2<double> ally = view.to_pixel({25.0 * 4 + 12.5, 25.0 * 6 + 12.5});
    EXPECT_TRUE(
        pixel_is(image, static_cast<int>(ally.x), static_cast<int>(ally.y), sf::Color::Green));
}

} // namespace
