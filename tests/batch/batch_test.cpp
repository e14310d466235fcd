// The programs draw heatloom's cell squares as one textured quad, and its
// discs and the grid lines of both programs as vertex arrays, one draw per
// layer. These tests render frames both that way and shape by shape, as the
// programs did before, and require the very same pixels at window sizes that
// put cell edges, grid lines and discs on every kind of fractional position.

#include "canvas.hpp"
#include "shape_frames.hpp"

#include "editor/editor_view.hpp"
#include "editor/map_view.hpp"
#include "search/search.hpp"
#include "viewer/markers.hpp"
#include "viewer/viewer.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <list>
#include <memory>
#include <sstream>

namespace {

const sf::Vector2u WINDOW_SIZES[] = {
    {400, 300}, {437, 260},  {800, 600}, {1920, 1080}, {3840, 2160}, {401, 299},
    {123, 77},  {1366, 768}, {999, 701}, {2561, 1439}, {50, 1000},   {1000, 37},
};

using Painter = std::function<void(sf::RenderTarget&)>;

// Renders into a texture of the window's size whose view is the window's
// drawing area (the creation rectangle), as a resized window shows it.
sf::Image render(sf::Vector2u size, sf::Vector2u init_size, const Painter& paint,
                 sf::Color background)
{
    sf::RenderTexture texture;
    if (!texture.create(size.x, size.y)) {
        ADD_FAILURE() << "cannot create a " << size.x << " x " << size.y << " render texture";
        return sf::Image();
    }
    texture.setView(sf::View(
        sf::FloatRect(0.f, 0.f, static_cast<float>(init_size.x), static_cast<float>(init_size.y))));
    texture.clear(background);
    paint(texture);
    texture.display();
    return texture.getTexture().copyToImage();
}

::testing::AssertionResult same_pixels(const sf::Image& batched, const sf::Image& shapes)
{
    if (batched.getSize() != shapes.getSize())
        return ::testing::AssertionFailure() << "the images differ in size";
    const sf::Vector2u size = batched.getSize();
    const std::size_t bytes = std::size_t(size.x) * size.y * 4;
    if (bytes == 0 ||
        std::equal(batched.getPixelsPtr(), batched.getPixelsPtr() + bytes, shapes.getPixelsPtr()))
        return ::testing::AssertionSuccess();
    std::size_t differing = 0;
    std::ostringstream first;
    for (unsigned y = 0; y < size.y; ++y) {
        for (unsigned x = 0; x < size.x; ++x) {
            const sf::Color a = batched.getPixel(x, y), b = shapes.getPixel(x, y);
            if (a == b)
                continue;
            if (differing++ < 5) {
                first << " (" << x << ", " << y << "): batched " << int(a.r) << "," << int(a.g)
                      << "," << int(a.b) << " shapes " << int(b.r) << "," << int(b.g) << ","
                      << int(b.b) << ";";
            }
        }
    }
    return ::testing::AssertionFailure() << differing << " pixels differ, first at" << first.str();
}

void expect_same(sf::Vector2u size, sf::Vector2u init_size, const Painter& batched,
                 const Painter& shapes, sf::Color background = sf::Color::Black)
{
    EXPECT_TRUE(same_pixels(render(size, init_size, batched, background),
                            render(size, init_size, shapes, background)));
}

// ---- heatloom ----

class HeatloomBatch : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(test_support::has_display()); }

    // Objects of all three kinds on a fifth of the cells of the left two
    // thirds of the field, some beyond its top, left and bottom edges: the
    // levels vary from cell to cell, and the right third is left unpainted.
    void fill_busy_map(sf::Vector2u size)
    {
        map_.objects.clear();
        heatloom::size_to_window(map_, size.x, size.y);
        heatloom::ObjectType* kinds[] = {&presets_.ot_ally, &presets_.ot_enemy,
                                         &presets_.ot_building};
        for (int x = -2; x < map_.width * 2 / 3 - 5; ++x)
            for (int y = -2; y < map_.height + 2; ++y)
                if ((7 * x + 3 * y) % 5 == 0)
                    map_.objects.emplace(std::make_pair(x, y),
                                         heatloom::Object(x, y, kinds[((x + 2 * y) % 3 + 3) % 3]));
        map_.Update();
    }

    heatloom::Presets presets_;
    heatloom::InfluenceMap map_;
};

const sf::Vector2u HEATLOOM_INIT(heatloom::INIT_WINDOW_WIDTH, heatloom::INIT_WINDOW_HEIGHT);

// On a coloured background, which the unpainted cells must show as it is.
TEST_F(HeatloomBatch, FieldAndDiscsMatchShapes)
{
    const sf::Color background(40, 80, 120);
    for (const sf::Vector2u size : WINDOW_SIZES) {
        SCOPED_TRACE(::testing::Message() << size.x << " x " << size.y);
        fill_busy_map(size);
        expect_same(
            size, HEATLOOM_INIT,
            [&](sf::RenderTarget& target) {
                heatloom::draw_influence_map(target, map_, background);
            },
            [&](sf::RenderTarget& target) { shape_frames::draw_influence_map(target, map_, size); },
            background);
    }
}

TEST_F(HeatloomBatch, GridMatchesShapes)
{
    for (const sf::Vector2u size : WINDOW_SIZES) {
        SCOPED_TRACE(::testing::Message() << size.x << " x " << size.y);
        expect_same(
            size, HEATLOOM_INIT, [&](sf::RenderTarget& target) { heatloom::draw_grid(target); },
            [&](sf::RenderTarget& target) {
                shape_frames::draw_grid(target, {heatloom::BLOCK_SIZE, 400, 300, 1.f}, size);
            });
    }
}

// Frame after frame, as the editor draws them, through the view at the
// cells' own size: the field also changes while the window keeps its size,
// and each frame must show the field of its time.
TEST_F(HeatloomBatch, WholeFramesMatchShapes)
{
    for (const sf::Vector2u size : WINDOW_SIZES) {
        SCOPED_TRACE(::testing::Message() << size.x << " x " << size.y);
        const grid::GridView view(heatloom::BLOCK_SIZE, size);
        auto expect_frame = [&] {
            expect_same(
                size, HEATLOOM_INIT,
                [&](sf::RenderTarget& target) {
                    target.clear(sf::Color::Black);
                    heatloom::draw_viewed_map(target, map_, view);
                },
                [&](sf::RenderTarget& target) {
                    shape_frames::draw_heatloom_frame(target, map_, size);
                });
        };
        fill_busy_map(size);
        expect_frame();
        map_.AddObject(map_.width - 2, 1, &presets_.ot_building);
        expect_frame();
    }
}

// ---- pathmoor ----

class PathmoorBatch : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(test_support::has_display()); }
};

// The editor: markers at their pixel size, blocked cells on a diagonal
// pattern over everything the window shows.
TEST_F(PathmoorBatch, EditorFrameMatchesShapes)
{
    const sf::Vector2u init(pathmoor::INIT_WINDOW_WIDTH, pathmoor::INIT_WINDOW_HEIGHT);
    for (const sf::Vector2u size : WINDOW_SIZES) {
        SCOPED_TRACE(::testing::Message() << size.x << " x " << size.y);
        const int columns = static_cast<int>(size.x) / pathmoor::BLOCK_SIZE + 1;
        const int rows = static_cast<int>(size.y) / pathmoor::BLOCK_SIZE + 1;
        pathmoor::Scenario scenario;
        scenario.pstart = std::make_unique<AStar::Position>(0, 0);
        scenario.ptarget = std::make_unique<AStar::Position>(columns - 1, rows - 1);
        for (int x = 0; x < columns; ++x)
            for (int y = 0; y < rows; ++y)
                if ((x + 2 * y) % 4 == 1)
                    scenario.unwalkables.emplace(x, y);
        const grid::ScaleFactors adj =
            grid::scale_factors(static_cast<int>(init.x), static_cast<int>(init.y), size.x, size.y);
        // The editor draws through its view at the cells' own size; the
        // shapes are scaled as the frame of fixed drawing units needs.
        const grid::GridView view(pathmoor::BLOCK_SIZE, size);
        pathmoor::EditorMarkers markers, scaled;
        pathmoor::EditorTexels texels;
        shape_frames::scale_markers(scaled, adj);
        expect_same(
            size, init,
            [&](sf::RenderTarget& target) {
                pathmoor::draw_editor_frame(target, markers, scenario, view, texels);
            },
            [&](sf::RenderTarget& target) {
                shape_frames::draw_editor_frame(target, scaled, scenario, adj);
            });
    }
}

// A viewer window is the size of its search area: here up to the largest a
// 3840 x 2160 screen holds, with blocked walls, at its first frame, half-way
// and at its end.
TEST_F(PathmoorBatch, ViewerFramesMatchShapes)
{
    const sf::Vector2i areas[] = {{2, 2}, {6, 5}, {13, 7}, {27, 15}, {54, 30}};
    for (const sf::Vector2i area : areas) {
        SCOPED_TRACE(::testing::Message() << area.x << " x " << area.y << " cells");
        std::list<AStar::Position> unwalkables;
        for (int x = 2; x < area.x - 1; x += 4)
            for (int y = 0; y < area.y - 1; ++y)
                unwalkables.emplace_back(x, (x / 4) % 2 == 0 ? y : y + 1);
        const AStar::Position start(0, area.y / 2), goal(area.x - 1, area.y - 1);
        AStar::SearchState state(start, goal, area.x, area.y, unwalkables, 1.0);
        AStar::ViewerSprites sprites(start, goal);
        const AStar::ViewerScene scene{state, unwalkables};
        const sf::Vector2u size(area.x * pathmoor::BLOCK_SIZE, area.y * pathmoor::BLOCK_SIZE);
        std::ostringstream trace;

        auto expect_step_frame = [&] {
            expect_same(
                size, size,
                [&](sf::RenderTarget& target) { AStar::draw_step_frame(target, sprites, scene); },
                [&](sf::RenderTarget& target) {
                    shape_frames::draw_viewer_frame(target, sprites, scene, false);
                });
        };
        expect_step_frame();
        state.run(area.x * area.y / 2, trace);
        expect_step_frame();
        state.run_to_end(trace);
        expect_same(
            size, size,
            [&](sf::RenderTarget& target) { AStar::draw_final_frame(target, sprites, scene); },
            [&](sf::RenderTarget& target) {
                shape_frames::draw_viewer_frame(target, sprites, scene, true);
            });
    }
}

} // namespace
