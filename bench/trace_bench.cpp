// pathmoor --trace on the 512 x 512 maps: the two searches alone (the trace
// lines not even formatted), the trace written to a file as --trace writes
// it (in blocks), and the trace flushed at every line end as the console
// is. Reading the map is left out of all three (trace_peak measures it).

#include "trace_maps.hpp"

#include "commands/trace.hpp"
#include "files/block_output.hpp"
#include "formats/scenario_document.hpp"
#include "formats/scenario_file.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace bench {

namespace {

std::string scratch_folder()
{
    static const ScratchFolder folder("/tmp/trace-bench-XXXXXX");
    return folder.path();
}

std::shared_ptr<pathmoor::Scenario> load(const std::string& name)
{
    const std::string argument = write_trace_map(scratch_folder(), name);
    auto loaded = pathmoor::load_scenario(pathmoor::source_for_argument(argument));
    if (!loaded.value)
        std::abort();
    return std::make_shared<pathmoor::Scenario>(std::move(loaded.value->scenario));
}

void searches_alone(benchmark::State& state, const std::string& name)
{
    const auto scenario = load(name);
    // A stream without a buffer formats nothing.
    std::ostream muted(nullptr);
    for (auto _ : state)
        pathmoor::write_trace(*scenario, muted);
}

void trace_to_file(benchmark::State& state, const std::string& name)
{
    const auto scenario = load(name);
    const std::string file = scratch_folder() + "/" + name + ".trace";
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        files::BlockOutput out(fd);
        pathmoor::write_trace(*scenario, out.stream());
        if (!out.finish().empty())
            state.SkipWithError("the trace could not be written");
        ::close(fd);
    }
}

void trace_flushed_per_line(benchmark::State& state, const std::string& name)
{
    const auto scenario = load(name);
    const std::string file = scratch_folder() + "/" + name + ".trace";
    for (auto _ : state) {
        std::ofstream out(file, std::ios::trunc);
        pathmoor::write_trace(*scenario, out);
    }
}

} // namespace

void register_trace_benchmarks()
{
    for (const std::string name : {"open", "walls"}) {
        benchmark::RegisterBenchmark(("trace/searches_alone/" + name).c_str(), searches_alone, name)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("trace/to_file/" + name).c_str(), trace_to_file, name)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("trace/flushed_per_line/" + name).c_str(),
                                     trace_flushed_per_line, name)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace bench
