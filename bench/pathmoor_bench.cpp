// pathmoor: a viewer frame whose lists fill the largest search area a screen
// holds, batched and shape by shape, and the search run to its end.

#include "offscreen.hpp"
#include "shape_frames.hpp"

#include "markers.hpp"
#include "search.hpp"
#include "viewer.hpp"

#include <benchmark/benchmark.h>

#include <list>
#include <ostream>
#include <streambuf>

using AStar::Position;

namespace {

// The largest search area whose viewer fits on a screen of `size` pixels.
sf::Vector2i largest_area(sf::Vector2u size)
{
    return {static_cast<int>(size.x) / pathmoor::BLOCK_SIZE,
            static_cast<int>(size.y) / pathmoor::BLOCK_SIZE};
}

// Walls every fourth column with a gap at alternate ends: the search has to
// wind through the whole area.
std::list<Position> winding_walls(sf::Vector2i area)
{
    std::list<Position> walls;
    for (int x = 2; x < area.x - 1; x += 4)
        for (int y = 0; y < area.y - 1; ++y)
            walls.emplace_back(x, (x / 4) % 2 == 0 ? y : y + 1);
    return walls;
}

// Takes the trace and throws it away, after it has been formatted.
class DiscardBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Every cell of the area in the open or the closed list (alternate
// columns), each with a parent link: the most a viewer frame ever draws.
struct FullLists {
    explicit FullLists(sf::Vector2i area)
        : state({0, 0}, {area.x - 1, area.y - 1}, area.x, area.y, no_walls, 1.0),
          sprites({0, 0}, {area.x - 1, area.y - 1})
    {
        state.open_list.clear();
        for (int x = 0; x < area.x; ++x) {
            for (int y = 0; y < area.y; ++y) {
                AStar::Tile& tile = state.tile_at(x, y);
                tile.F = x + y;
                if (x > 0 || y > 0)
                    tile.parent = &state.tile_at(x > 0 ? x - 1 : 0, y > 0 ? y - 1 : 0);
                (x % 2 ? state.open_list : state.closed_list).emplace(tile.pos, &tile);
            }
        }
    }

    std::list<Position> no_walls;
    AStar::SearchState state;
    AStar::ViewerSprites sprites;
};

void viewer_frame(benchmark::State& state, sf::Vector2u screen, bool batched)
{
    const sf::Vector2i area = largest_area(screen);
    const sf::Vector2u size(area.x * pathmoor::BLOCK_SIZE, area.y * pathmoor::BLOCK_SIZE);
    FullLists lists(area);
    const AStar::ViewerScene scene{lists.state, lists.no_walls};
    bench::Offscreen offscreen(size, sf::Vector2f(size));
    for (auto _ : state) {
        if (batched)
            AStar::draw_step_frame(offscreen.target(), lists.sprites, scene);
        else
            shape_frames::draw_viewer_frame(offscreen.target(), lists.sprites, scene, false);
        offscreen.finish();
    }
    state.SetLabel(std::to_string(area.x) + " x " + std::to_string(area.y) + " cells");
}

void viewer_empty(benchmark::State& state, sf::Vector2u screen)
{
    const sf::Vector2i area = largest_area(screen);
    const sf::Vector2u size(area.x * pathmoor::BLOCK_SIZE, area.y * pathmoor::BLOCK_SIZE);
    bench::Offscreen offscreen(size, sf::Vector2f(size));
    for (auto _ : state) {
        offscreen.target().clear(sf::Color::Black);
        offscreen.finish();
    }
}

void search_to_end(benchmark::State& state, sf::Vector2u screen)
{
    const sf::Vector2i area = largest_area(screen);
    const std::list<Position> walls = winding_walls(area);
    DiscardBuffer discard;
    std::ostream trace(&discard);
    int expanded = 0;
    for (auto _ : state) {
        AStar::SearchState search({0, area.y / 2}, {area.x - 1, area.y - 1}, area.x, area.y,
                                  walls, 1.0);
        while (!search.ended())
            search.expand(trace);
        search.report(trace);
        expanded = search.total_expanded;
    }
    state.SetLabel(std::to_string(area.x) + " x " + std::to_string(area.y) + " cells, " +
                   std::to_string(expanded) + " expanded");
}

} // namespace

namespace bench {

void register_pathmoor_benchmarks()
{
    for (const sf::Vector2u screen : WINDOW_SIZES) {
        const std::string suffix = size_name(screen);
        add("viewer_frame/batched/" + suffix, viewer_frame,
                                     screen, true);
        add("viewer_frame/shapes/" + suffix, viewer_frame,
                                     screen, false);
        add("viewer_frame/empty/" + suffix, viewer_empty,
                                     screen);
        add("search/to_end/" + suffix, search_to_end, screen);
    }
}

} // namespace bench
