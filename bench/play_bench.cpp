// Playing the 512 x 512 search with walls to its end at the top rate, as a
// viewer plays it: each pass draws the viewer's frame at 1920 x 1080, the
// search area fitted as the viewer opens it, and finishes it, keeps the viewer's pace of at most 60
// passes a second, makes the expansions the rate owes by then and writes their trace as the viewer
// writes it (in blocks, once a pass). Both weights are played, one viewer
// after the other. Beside it, --trace of the same problem written to a
// file. Both in wall time: play waits for the clock, not only for the CPU.

#include "offscreen.hpp"
#include "trace_maps.hpp"

#include "commands/trace.hpp"
#include "files/block_output.hpp"
#include "formats/scenario_document.hpp"
#include "formats/scenario_file.hpp"
#include "frame/grid_view.hpp"
#include "frame/redraw.hpp"
#include "viewer/markers.hpp"
#include "viewer/play.hpp"
#include "viewer/timeline.hpp"
#include "viewer/viewer.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace bench {

namespace {

const sf::Vector2u SCREEN{1920, 1080};

std::string scratch_folder()
{
    static const ScratchFolder folder("/tmp/play-bench-XXXXXX");
    return folder.path();
}

pathmoor::Scenario load(const std::string& name)
{
    const std::string argument = write_trace_map(scratch_folder(), name);
    auto loaded = pathmoor::load_scenario(pathmoor::source_for_argument(argument));
    if (!loaded.value)
        std::abort();
    return std::move(loaded.value->scenario);
}

struct Played {
    long long passes = 0;
    long long expansions = 0;
};

// One viewer played from its first frame to its final one.
Played play_one(const pathmoor::SearchRequest& request, double weight, Offscreen& offscreen,
                sf::Vector2u offscreen_size, files::BlockOutput& out)
{
    AStar::SearchState search(request.start, request.target, request.N, request.M,
                              request.unwalkables_list, weight);
    AStar::Timeline timeline(search, out.stream());
    AStar::ViewerSprites sprites(request.start, request.target);
    // The viewer of a search area larger than the screen opens fitted.
    grid::GridView view(pathmoor::BLOCK_SIZE, offscreen_size);
    view.fit({0, 0, request.N, request.M});
    const AStar::ViewerScene scene{search, request.unwalkables_list};
    AStar::Play play;
    play.change_rate(100);
    grid::FramePacer pacer;
    Played played;
    AStar::apply_keys({AStar::TimelineMove::None, true, 0}, timeline, play, search,
                      AStar::Play::Clock::now());
    for (;;) {
        const bool final_frame = search.ended();
        AStar::draw_viewer_frame(offscreen.target(), sprites, scene, final_frame, nullptr, nullptr,
                                 &view);
        offscreen.finish();
        ++played.passes;
        if (final_frame)
            break;
        pacer.end_pass();
        AStar::apply_keys({}, timeline, play, search, AStar::Play::Clock::now());
        out.finish();
    }
    played.expansions = search.total_expanded();
    return played;
}

void play_to_end(benchmark::State& state, const std::string& name)
{
    const pathmoor::Scenario scenario = load(name);
    std::ostream muted(nullptr);
    const auto request = scenario.viewer_request(muted);
    if (!request)
        std::abort();
    Offscreen offscreen(SCREEN, sf::Vector2f(SCREEN));
    const std::string file = scratch_folder() + "/" + name + ".played";
    Played total;
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        files::BlockOutput out(fd);
        for (const double weight : {1.0, 10.0}) {
            const Played played = play_one(*request, weight, offscreen, SCREEN, out);
            total.passes += played.passes;
            total.expansions += played.expansions;
        }
        if (!out.finish().empty())
            state.SkipWithError("the trace could not be written");
        ::close(fd);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(total.passes) / runs;
    state.counters["expansions"] = static_cast<double>(total.expansions) / runs;
}

void trace_to_file(benchmark::State& state, const std::string& name)
{
    const pathmoor::Scenario scenario = load(name);
    const std::string file = scratch_folder() + "/" + name + ".trace";
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        files::BlockOutput out(fd);
        pathmoor::write_trace(scenario, out.stream());
        if (!out.finish().empty())
            state.SkipWithError("the trace could not be written");
        ::close(fd);
    }
}

} // namespace

void register_play_benchmarks()
{
    benchmark::RegisterBenchmark("play/to_end/walls", play_to_end, std::string("walls"))
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("play/trace_to_file/walls", trace_to_file, std::string("walls"))
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace bench
