// The editor's live search after an edit, pass by pass as the editor runs
// it: a slice of the search, then a frame when its scene changed, until the
// picture shows the end. Beside it, the same search run to its end alone.

#include "offscreen.hpp"

#include "editor/editor_view.hpp"
#include "editor/live_search.hpp"
#include "editor/live_view.hpp"
#include "editor/scenario.hpp"
#include "frame/grid_view.hpp"
#include "search/search.hpp"
#include "viewer/markers.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

using AStar::Position;

namespace {

using Clock = std::chrono::steady_clock;

const sf::Vector2u SCREEN(1920, 1080);

double milliseconds(Clock::duration span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}

// A map of `side` cells with one in five blocked, the same cells every run,
// searched corner to corner.
pathmoor::Scenario walled_map(int side)
{
    pathmoor::Scenario scenario;
    std::uint32_t seed = 12345;
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) {
            seed = seed * 1664525u + 1013904223u;
            const bool corner = (x < 2 && y < 2) || (x >= side - 2 && y >= side - 2);
            if (!corner && (seed >> 8) % 5 == 0)
                scenario.unwalkables.insert(Position(x, y));
        }
    scenario.pstart = std::make_unique<Position>(0, 0);
    scenario.ptarget = std::make_unique<Position>(side - 1, side - 1);
    scenario.map_extent = files::GridSize{side, side};
    return scenario;
}

// The search alone: the same request run to its end, nothing drawn.
Clock::duration search_alone(const pathmoor::Scenario& scenario, int* expanded)
{
    const Clock::time_point began = Clock::now();
    AStar::SilentTrace silent;
    const auto request = scenario.headless_request(silent);
    AStar::SearchState search(request->start, request->target, request->area_blocked(),
                              AStar::SearchList{}[0]);
    search.run_to_end(silent);
    *expanded = search.total_expanded();
    return Clock::now() - began;
}

struct Passes {
    int passes = 0;
    int frames = 0;
    Clock::duration longest{};
};

// From an edit until the frame of the search's end: passes as the editor
// makes them, none paced (a running search ends its pass at once).
Passes passes_to_end(pathmoor::Scenario& scenario, pathmoor::LiveSearch& live,
                     pathmoor::LivePicture& picture, const grid::GridView& view,
                     bench::Offscreen& offscreen)
{
    Passes made;
    std::optional<pathmoor::LiveScene> shown;
    for (;;) {
        const Clock::time_point began = Clock::now();
        live.follow(scenario);
        live.advance(began + pathmoor::LiveSearch::SLICE);
        const pathmoor::LiveScene scene = live.scene(Clock::now());
        if (!shown || !(scene == *shown)) {
            picture.draw(offscreen.target(), live, view);
            offscreen.finish();
            ++made.frames;
            shown = scene;
        }
        ++made.passes;
        made.longest = std::max(made.longest, Clock::now() - began);
        if (scene.ended)
            return made;
    }
}

// The editor's next pass after the end is shown: nothing to draw, but the
// search the click replaced is given back then.
Clock::duration idle_pass(pathmoor::Scenario& scenario, pathmoor::LiveSearch& live)
{
    const Clock::time_point began = Clock::now();
    live.follow(scenario);
    live.advance(began + pathmoor::LiveSearch::SLICE);
    return Clock::now() - began;
}

// Each iteration: the search alone, then a click that blocks or frees a
// cell far from both ends, the editor's passes until the end is shown, and
// the idle pass after them (the longest pass counts it too).
void live_after_edit(benchmark::State& state, int side, bool fitted)
{
    pathmoor::Scenario scenario = walled_map(side);
    grid::GridView view(pathmoor::BLOCK_SIZE, SCREEN);
    if (fitted)
        view.fit(pathmoor::fit_cells(scenario));
    bench::Offscreen offscreen(SCREEN, sf::Vector2f(SCREEN));
    pathmoor::LiveSearch live(AStar::SearchList{}[0], AStar::MoveRule::CornerCutting);
    pathmoor::LivePicture picture;
    passes_to_end(scenario, live, picture, view, offscreen);
    idle_pass(scenario, live);
    const Position clicked(side - 1, 0);
    double alone_ms = 0, live_ms = 0, longest_ms = 0;
    int frames = 0, passes = 0, expanded = 0;
    for (auto _ : state) {
        alone_ms += milliseconds(search_alone(scenario, &expanded));
        const Clock::time_point edited = Clock::now();
        if (scenario.unwalkables.count(clicked) != 0)
            scenario.right_click(clicked);
        else
            scenario.left_click(clicked);
        live.edited(clicked);
        const Passes made = passes_to_end(scenario, live, picture, view, offscreen);
        live_ms += milliseconds(Clock::now() - edited);
        longest_ms = std::max(
            {longest_ms, milliseconds(made.longest), milliseconds(idle_pass(scenario, live))});
        frames = std::max(frames, made.frames);
        passes = std::max(passes, made.passes);
    }
    const auto per_run = [&](double total) {
        return benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    };
    state.counters["alone_ms"] = per_run(alone_ms);
    state.counters["live_ms"] = per_run(live_ms);
    state.counters["ratio"] = live_ms / alone_ms;
    state.counters["frames"] = frames;
    state.counters["passes"] = passes;
    state.counters["longest_pass_ms"] = longest_ms;
    state.SetLabel(std::to_string(expanded) + " expansions, " + std::to_string(view.cell_pixels()) +
                   " pixels a cell");
}

} // namespace

namespace bench {

void register_live_benchmarks()
{
    for (const int side : {512, 2048})
        for (const bool fitted : {true, false})
            benchmark::RegisterBenchmark(("live/after_edit/" + std::to_string(side) +
                                          (fitted ? "/fit/" : "/own_size/") + size_name(SCREEN))
                                             .c_str(),
                                         live_after_edit, side, fitted)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
}

} // namespace bench
