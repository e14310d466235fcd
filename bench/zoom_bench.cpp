// pathmoor through a zoomed view: changed frames of the editor on a
// 2048 x 2048 map at fit and at the cells' own size, and a viewer frame of
// a 512 x 512 search at fit, each beside the covering floor (one opaque
// rectangle over the window) of the same window size.

#include "offscreen.hpp"

#include "editor/editor_view.hpp"
#include "editor/scenario.hpp"
#include "frame/grid_view.hpp"
#include "search/search.hpp"
#include "viewer/markers.hpp"
#include "viewer/viewer.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>

using AStar::Position;

namespace {

const sf::Vector2u SCREEN(1920, 1080);

// Every cell blocked with a chance of one in five, the same cells every
// run; the corners stay free for the start and the target.
template <class Place>
void random_walls(int side, Place place)
{
    std::uint32_t seed = 12345;
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            seed = seed * 1664525u + 1013904223u;
            const bool corner = (x < 2 && y < 2) || (x >= side - 2 && y >= side - 2);
            if (!corner && (seed >> 8) % 5 == 0)
                place(Position(x, y));
        }
    }
}

// The least a frame that covers the window costs: one opaque rectangle.
void covering_floor(benchmark::State& state)
{
    bench::Offscreen offscreen(SCREEN, sf::Vector2f(SCREEN));
    const sf::Color blue(0, 0, 200);
    const auto w = static_cast<float>(SCREEN.x), h = static_cast<float>(SCREEN.y);
    const sf::Vertex quad[] = {
        {{0.f, 0.f}, blue}, {{w, 0.f}, blue}, {{0.f, h}, blue}, {{w, h}, blue}};
    for (auto _ : state) {
        offscreen.target().clear(sf::Color::Black);
        offscreen.target().draw(quad, 4, sf::TriangleStrip, sf::RenderStates(sf::BlendNone));
        offscreen.finish();
    }
}

// The editor maximised on a 2048 x 2048 map, fitted or at the cells' own
// size; each frame follows a click that blocks or frees one cell in view.
void editor_frame(benchmark::State& state, bool fitted)
{
    const int side = 2048;
    pathmoor::Scenario scenario;
    random_walls(side, [&scenario](const Position& cell) { scenario.unwalkables.insert(cell); });
    scenario.pstart = std::make_unique<Position>(0, 0);
    scenario.ptarget = std::make_unique<Position>(side - 1, side - 1);
    scenario.map_extent = files::GridSize{side, side};
    grid::GridView view(pathmoor::BLOCK_SIZE, SCREEN);
    if (fitted)
        view.fit(pathmoor::fit_cells(scenario));
    pathmoor::EditorMarkers markers;
    pathmoor::EditorTexels texels;
    bench::Offscreen offscreen(SCREEN, {pathmoor::INIT_WINDOW_WIDTH, pathmoor::INIT_WINDOW_HEIGHT});
    // The texels are painted once, as when the editor opens.
    pathmoor::draw_editor_frame(offscreen.target(), markers, scenario, view, texels);
    const Position clicked(7, 5);
    for (auto _ : state) {
        if (scenario.unwalkables.count(clicked) != 0)
            scenario.right_click(clicked);
        else
            scenario.left_click(clicked);
        texels.edited(clicked);
        pathmoor::draw_editor_frame(offscreen.target(), markers, scenario, view, texels);
        offscreen.finish();
    }
    state.SetLabel(std::to_string(scenario.unwalkables.size()) + " blocked cells, " +
                   std::to_string(view.cell_pixels()) + " pixels a cell");
}

// A viewer of a 512 x 512 search with one cell in five blocked, fitted into
// the screen, at the middle of the search: the lists as texels.
void viewer_frame(benchmark::State& state)
{
    const int side = 512;
    std::list<Position> walls;
    random_walls(side, [&walls](const Position& cell) { walls.push_back(cell); });
    const Position start(0, 0), target(side - 1, side - 1);
    AStar::SearchState search(start, target, side, side, walls, 1.0);
    AStar::SilentTrace trace;
    int total = 0;
    {
        AStar::SearchState whole(start, target, side, side, walls, 1.0);
        whole.run_to_end(trace);
        total = whole.total_expanded();
    }
    search.run(total / 2, trace);
    AStar::ViewerSprites sprites(start, target);
    grid::GridView view(pathmoor::BLOCK_SIZE, SCREEN);
    view.fit({0, 0, side, side});
    bench::Offscreen offscreen(SCREEN, sf::Vector2f(SCREEN));
    const AStar::ViewerScene scene{search, walls};
    for (auto _ : state) {
        AStar::draw_viewer_frame(offscreen.target(), sprites, scene, false, nullptr, nullptr,
                                 &view);
        offscreen.finish();
    }
    state.SetLabel("step " + std::to_string(search.total_expanded()) + " of " +
                   std::to_string(total) + ", " + std::to_string(search.open_list().size()) +
                   " open, " + std::to_string(search.closed_list().size()) + " closed");
}

} // namespace

namespace bench {

void register_zoom_benchmarks()
{
    const std::string suffix = size_name(SCREEN);
    add("zoom/covering_floor/" + suffix, covering_floor);
    add("zoom/editor_2048_fit/" + suffix, editor_frame, true);
    add("zoom/editor_2048_own_size/" + suffix, editor_frame, false);
    add("zoom/viewer_512_fit/" + suffix, viewer_frame);
}

} // namespace bench
