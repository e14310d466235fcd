// How the search's cost grows with the map: pathmoor --trace (both weights)
// of a map with a fifth of its cells walled, corner to corner, written to a
// file, beside a textbook ordered-set A* writing the same bytes, at sides
// 512, 1024 and 2048; the scanning search it replaced at 512; the viewer's
// Left at the last step and the comparison search at 1024. Reading the map
// is left out of all of them.

#include "reference_search.hpp"
#include "trace_maps.hpp"
#include "trace_textbook.hpp"

#include "commands/trace.hpp"
#include "files/block_output.hpp"
#include "formats/scenario_document.hpp"
#include "formats/scenario_file.hpp"
#include "viewer/comparison.hpp"
#include "viewer/timeline.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace bench {

namespace {

constexpr int SIDES[] = {512, 1024, 2048};

std::string scratch_folder()
{
    static const ScratchFolder folder("/tmp/trace-scale-XXXXXX");
    return folder.path();
}

std::shared_ptr<pathmoor::Scenario> walls_map(int side)
{
    const std::string argument = write_trace_map(scratch_folder(), "walls", side);
    auto loaded = pathmoor::load_scenario(pathmoor::source_for_argument(argument));
    if (!loaded.value)
        std::abort();
    return std::make_shared<pathmoor::Scenario>(std::move(loaded.value->scenario));
}

pathmoor::SearchRequest request_of(const pathmoor::Scenario& scenario)
{
    std::ostringstream console;
    return *scenario.viewer_request(console);
}

// Runs `write` into a file as --trace writes it (in blocks), once per
// iteration.
template <typename Write>
void into_file(benchmark::State& state, const std::string& name, Write write)
{
    const std::string file = scratch_folder() + "/" + name + ".trace";
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        files::BlockOutput out(fd);
        write(out.stream());
        if (!out.finish().empty())
            state.SkipWithError("the trace could not be written");
        ::close(fd);
    }
}

void pathmoor_trace(benchmark::State& state, int side)
{
    const auto scenario = walls_map(side);
    into_file(state, "pathmoor", [&](std::ostream& out) { pathmoor::write_trace(*scenario, out); });
}

void textbook_both(const pathmoor::SearchRequest& request, std::ostream& out)
{
    for (const double weight : {1.0, 10.0})
        textbook_trace(request, weight, out);
}

void textbook(benchmark::State& state, int side)
{
    const auto scenario = walls_map(side);
    const pathmoor::SearchRequest request = request_of(*scenario);
    // The yardstick only counts if it writes the very same bytes.
    std::ostringstream ours, theirs;
    pathmoor::write_trace(*scenario, ours);
    textbook_both(request, theirs);
    if (ours.str() != theirs.str()) {
        state.SkipWithError("the textbook search wrote another trace");
        return;
    }
    into_file(state, "textbook", [&](std::ostream& out) { textbook_both(request, out); });
}

// The search before: every expansion scans the open list.
void scanning(benchmark::State& state, int side)
{
    const auto scenario = walls_map(side);
    const pathmoor::SearchRequest r = request_of(*scenario);
    into_file(state, "scanning", [&](std::ostream& out) {
        for (const double weight : {1.0, 10.0}) {
            reference::ReferenceSearch search(r.start, r.target, r.N, r.M, r.unwalkables_list,
                                              weight);
            while (!search.ended())
                search.expand(out);
            search.report(out);
        }
    });
}

// Left at the last step of the weight 1.0 search: the search started again
// and replayed to the step before, in silence; then Right back to the end.
void timeline_left(benchmark::State& state, int side)
{
    const pathmoor::SearchRequest r = request_of(*walls_map(side));
    AStar::SearchState search(r.start, r.target, r.N, r.M, r.unwalkables_list, 1.0);
    AStar::SilentTrace muted;
    AStar::Timeline timeline(search, muted);
    timeline.apply(AStar::TimelineMove::Last);
    for (auto _ : state) {
        timeline.apply(AStar::TimelineMove::Back);
        timeline.apply(AStar::TimelineMove::Forward);
    }
    state.SetLabel(std::to_string(search.total_expanded()) + " expansions");
}

// The other weight's search that the viewer compares with, run to its end.
void comparison_search(benchmark::State& state, int side)
{
    const pathmoor::SearchRequest r = request_of(*walls_map(side));
    for (auto _ : state) {
        const AStar::SearchOutcome outcome =
            AStar::run_to_end(r.start, r.target, r.N, r.M, r.unwalkables_list, 1.0);
        benchmark::DoNotOptimize(outcome.total_expanded);
    }
}

} // namespace

void register_trace_scale_benchmarks()
{
    for (const int side : SIDES) {
        const std::string s = std::to_string(side);
        benchmark::RegisterBenchmark(("trace_scale/pathmoor/" + s).c_str(), pathmoor_trace, side)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("trace_scale/textbook/" + s).c_str(), textbook, side)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("trace_scale/scanning/512", scanning, 512)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("trace_scale/timeline_left/1024", timeline_left, 1024)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("trace_scale/comparison_search/1024", comparison_search, 1024)
        ->Unit(benchmark::kMillisecond);
}

} // namespace bench
