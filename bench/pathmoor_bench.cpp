// pathmoor: a viewer frame whose lists fill the largest search area a screen
// holds, batched and shape by shape, and the search run to its end.

#include "offscreen.hpp"
#include "shape_frames.hpp"

#include "editor/editor_view.hpp"
#include "editor/scenario.hpp"
#include "panel/panel_font.hpp"
#include "search/search.hpp"
#include "viewer/comparison.hpp"
#include "viewer/markers.hpp"
#include "viewer/timeline.hpp"
#include "viewer/viewer.hpp"

#include <benchmark/benchmark.h>

#include <list>
#include <memory>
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

// Every cell of the area in a list, each with a parent link but the
// start: a search whose target is blocked closes every other cell. The most
// a viewer frame ever draws.
struct FullLists {
    explicit FullLists(sf::Vector2i area)
        : target_only{{area.x - 1, area.y - 1}},
          state({0, 0}, {area.x - 1, area.y - 1}, area.x, area.y, target_only, 1.0),
          sprites({0, 0}, {area.x - 1, area.y - 1})
    {
        AStar::SilentTrace silent;
        state.run_to_end(silent);
    }

    std::list<Position> target_only;
    AStar::SearchState state;
    AStar::ViewerSprites sprites;
};

void viewer_frame(benchmark::State& state, sf::Vector2u screen, bool batched)
{
    const sf::Vector2i area = largest_area(screen);
    const sf::Vector2u size(area.x * pathmoor::BLOCK_SIZE, area.y * pathmoor::BLOCK_SIZE);
    FullLists lists(area);
    const AStar::ViewerScene scene{lists.state, lists.target_only};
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

// The parent links alone, drawn shape by shape as the viewer draws them.
void viewer_links(benchmark::State& state, sf::Vector2u screen)
{
    const sf::Vector2i area = largest_area(screen);
    const sf::Vector2u size(area.x * pathmoor::BLOCK_SIZE, area.y * pathmoor::BLOCK_SIZE);
    FullLists lists(area);
    bench::Offscreen offscreen(size, sf::Vector2f(size));
    sf::RectangleShape& link = lists.sprites.parent_sprite;
    for (auto _ : state) {
        offscreen.target().clear(sf::Color::Black);
        const auto draw_links = [&](const auto& list) {
            for (const AStar::ListEntry& entry : list) {
                const AStar::Tile* tile = entry.tile;
                if (tile->parent == nullptr)
                    continue;
                pathmoor::place_parent_link(link, tile->pos.x, tile->pos.y, tile->parent->pos.x,
                                            tile->parent->pos.y);
                offscreen.target().draw(link);
            }
        };
        draw_links(lists.state.open_list());
        draw_links(lists.state.closed_list());
        offscreen.finish();
    }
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

// The editor maximised on the screen, a start and a target in opposite
// corners and every fourth cell blocked on a diagonal pattern.
void editor_frame(benchmark::State& state, sf::Vector2u screen, bool batched)
{
    const sf::Vector2f init(pathmoor::INIT_WINDOW_WIDTH, pathmoor::INIT_WINDOW_HEIGHT);
    const int columns = static_cast<int>(screen.x) / pathmoor::BLOCK_SIZE + 1;
    const int rows = static_cast<int>(screen.y) / pathmoor::BLOCK_SIZE + 1;
    pathmoor::Scenario scenario;
    scenario.pstart = std::make_unique<Position>(0, 0);
    scenario.ptarget = std::make_unique<Position>(columns - 1, rows - 1);
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y)
            if ((x + 2 * y) % 4 == 1)
                scenario.unwalkables.emplace(x, y);
    const grid::ScaleFactors adj =
        grid::scale_factors(pathmoor::INIT_WINDOW_WIDTH, pathmoor::INIT_WINDOW_HEIGHT, screen.x,
                            screen.y);
    const grid::GridView view(pathmoor::BLOCK_SIZE, screen);
    pathmoor::EditorMarkers markers, scaled;
    pathmoor::EditorTexels texels;
    shape_frames::scale_markers(scaled, adj);
    bench::Offscreen offscreen(screen, init);
    for (auto _ : state) {
        if (batched)
            pathmoor::draw_editor_frame(offscreen.target(), markers, scenario, view, texels);
        else
            shape_frames::draw_editor_frame(offscreen.target(), scaled, scenario, adj);
        offscreen.finish();
    }
    state.SetLabel(std::to_string(scenario.unwalkables.size()) + " blocked cells");
}

void search_to_end(benchmark::State& state, sf::Vector2u screen)
{
    const sf::Vector2i area = largest_area(screen);
    const std::list<Position> walls = winding_walls(area);
    DiscardBuffer discard;
    std::ostream trace(&discard);
    int expanded = 0;
    for (auto _ : state) {
        AStar::SearchState search({0, area.y / 2}, {area.x - 1, area.y - 1}, area.x, area.y, walls,
                                  1.0);
        search.run_to_end(trace);
        expanded = search.total_expanded();
    }
    state.SetLabel(std::to_string(area.x) + " x " + std::to_string(area.y) + " cells, " +
                   std::to_string(expanded) + " expanded");
}

// The largest search area of a screen walked to the step before its end:
// the costliest step to restore, with the fullest lists to draw.
struct WalkedSearch {
    WalkedSearch(sf::Vector2i area, bool walls)
        : blocked(walls ? winding_walls(area) : std::list<Position>()),
          start(0, area.y / 2),
          target(area.x - 1, area.y - 1),
          state(start, target, area.x, area.y, blocked, 1.0),
          timeline(state, trace),
          other(AStar::run_to_end(start, target, area.x, area.y, blocked, 10.0)),
          sprites(start, target)
    {
        timeline.apply(AStar::TimelineMove::Last);
        timeline.apply(AStar::TimelineMove::Back);
    }
    std::string label() const
    {
        return std::to_string(state.N()) + " x " + std::to_string(state.M()) + " cells, step " +
               std::to_string(timeline.shown()) + " of " + std::to_string(timeline.furthest()) +
               (blocked.empty() ? "" : ", " + std::to_string(blocked.size()) + " blocked");
    }

    std::list<Position> blocked;
    Position start, target;
    AStar::SearchState state;
    AStar::SilentTrace trace;
    AStar::Timeline timeline;
    AStar::SearchOutcome other;
    AStar::ViewerSprites sprites;
};

// Left from the end, then Right back to it: the state of the step before
// the end restored by replaying it (one silent expansion more for Right).
void timeline_back(benchmark::State& state, sf::Vector2u screen, bool walls)
{
    WalkedSearch walk(largest_area(screen), walls);
    for (auto _ : state) {
        walk.timeline.apply(AStar::TimelineMove::Forward);
        walk.timeline.apply(AStar::TimelineMove::Back);
    }
    state.SetLabel(walk.label());
}

// Home, then End over steps already reached: the whole search replayed.
void timeline_home_end(benchmark::State& state, sf::Vector2u screen, bool walls)
{
    WalkedSearch walk(largest_area(screen), walls);
    for (auto _ : state) {
        walk.timeline.apply(AStar::TimelineMove::First);
        walk.timeline.apply(AStar::TimelineMove::Last);
    }
    state.SetLabel(walk.label());
}

// What switching a panel on costs before its frame is drawn: the counters'
// lines and their layout, or the cells the difference view marks.
void timeline_panel_work(benchmark::State& state, sf::Vector2u screen, bool walls, bool counters)
{
    const sf::Vector2i area = largest_area(screen);
    const sf::Vector2u size(area.x * pathmoor::BLOCK_SIZE, area.y * pathmoor::BLOCK_SIZE);
    WalkedSearch walk(area, walls);
    const sf::Font* font = grid::panel_font();
    if (counters && font == nullptr) {
        state.SkipWithError("no panel font");
        return;
    }
    for (auto _ : state) {
        if (counters) {
            grid::PanelLayout layout = grid::lay_out_panel(
                *font, AStar::counter_lines(walk.state, walk.timeline.furthest(), &walk.other),
                size);
            benchmark::DoNotOptimize(layout.size);
        } else {
            AStar::DifferenceCells cells = AStar::difference_cells(walk.state, walk.other.closed);
            benchmark::DoNotOptimize(cells.both.size());
        }
    }
    state.SetLabel(walk.label());
}

enum class Overlay { None, Counters, Difference };

// The frame the step before the end shows, at the screen's size, plain or
// with the counters panel or the difference view on.
void timeline_frame(benchmark::State& state, sf::Vector2u screen, bool walls, Overlay overlay)
{
    const sf::Vector2i area = largest_area(screen);
    const sf::Vector2u size(area.x * pathmoor::BLOCK_SIZE, area.y * pathmoor::BLOCK_SIZE);
    WalkedSearch walk(area, walls);
    bench::Offscreen offscreen(size, sf::Vector2f(size));
    const sf::Font* font = grid::panel_font();
    if (overlay == Overlay::Counters && font == nullptr) {
        state.SkipWithError("no panel font");
        return;
    }
    AStar::ViewerScene scene{walk.state, walk.blocked};
    if (overlay == Overlay::Difference)
        scene.other_closed = &walk.other.closed;
    for (auto _ : state) {
        if (overlay == Overlay::Counters) {
            // What a pass with the panel on does: its lines, their layout
            // (done by the viewer only when the lines change) and drawing.
            grid::PanelLayout layout = grid::lay_out_panel(
                *font, AStar::counter_lines(walk.state, walk.timeline.furthest(), &walk.other),
                size);
            const AStar::CountersPanel counters{layout,
                                                grid::place_in_corner({}, layout.size, size)};
            AStar::draw_viewer_frame(offscreen.target(), walk.sprites, scene, false, nullptr,
                                     &counters);
        } else {
            AStar::draw_viewer_frame(offscreen.target(), walk.sprites, scene, false, nullptr);
        }
        offscreen.finish();
    }
    state.SetLabel(walk.label());
}

} // namespace

namespace bench {

void register_pathmoor_benchmarks()
{
    for (const sf::Vector2u screen : WINDOW_SIZES) {
        const std::string suffix = size_name(screen);
        add("viewer_frame/batched/" + suffix, viewer_frame, screen, true);
        add("viewer_frame/shapes/" + suffix, viewer_frame, screen, false);
        add("viewer_frame/links_only/" + suffix, viewer_links, screen);
        add("viewer_frame/empty/" + suffix, viewer_empty, screen);
        add("editor_frame/batched/" + suffix, editor_frame, screen, true);
        add("editor_frame/shapes/" + suffix, editor_frame, screen, false);
        add("search/to_end/" + suffix, search_to_end, screen);
    }
    // The timeline on the largest search area, the one that matters.
    const sf::Vector2u screen = WINDOW_SIZES[2];
    const std::string suffix = size_name(screen);
    for (const bool walls : {false, true}) {
        const std::string kind = walls ? "walls/" : "open/";
        add("timeline/back/" + kind + suffix, timeline_back, screen, walls);
        add("timeline/home_end/" + kind + suffix, timeline_home_end, screen, walls);
        add("timeline/counters_work/" + kind + suffix, timeline_panel_work, screen, walls, true);
        add("timeline/difference_work/" + kind + suffix, timeline_panel_work, screen, walls, false);
        add("timeline/frame/" + kind + suffix, timeline_frame, screen, walls, Overlay::None);
        add("timeline/frame_counters/" + kind + suffix, timeline_frame, screen, walls,
            Overlay::Counters);
        add("timeline/frame_difference/" + kind + suffix, timeline_frame, screen, walls,
            Overlay::Difference);
    }
}

} // namespace bench
