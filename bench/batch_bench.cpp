// pathmoor --batch on 36 problems of a 384 x 384 map with a fifth of its
// cells walled at random (fixed seeds), with one job and with two. The
// searches alone: reading the file and the map is done once, before, and
// the rows are counted, not formatted. Wall time, since what is measured
// is the work spread over threads; on a loaded machine the ratio of the
// two is what counts.

#include "batch/batch.hpp"
#include "trace_maps.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {

namespace {

constexpr int BATCH_MAP_SIDE = 384;
constexpr int BATCH_PROBLEMS = 36;

// Writes batch.map and batch.map.scen into a new folder; returns the
// .scen file's path.
std::string write_batch_files()
{
    static const ScratchFolder scratch("/tmp/batch-bench-XXXXXX");
    const std::string& folder = scratch.path();
    const int side = BATCH_MAP_SIDE;
    std::mt19937 random(22);
    std::bernoulli_distribution walled(0.2);
    std::vector<std::string> rows(side, std::string(side, '.'));
    for (std::string& row : rows) {
        for (char& cell : row)
            cell = walled(random) ? '@' : '.';
    }
    std::ofstream map(folder + "/batch.map");
    map << "type octile\nheight " << side << "\nwidth " << side << "\nmap\n";
    for (const std::string& row : rows)
        map << row << '\n';

    std::uniform_int_distribution<int> coordinate(0, side - 1);
    auto free_cell = [&] {
        for (;;) {
            const int x = coordinate(random), y = coordinate(random);
            if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '.')
                return std::make_pair(x, y);
        }
    };
    std::string scen_path = folder + "/batch.map.scen";
    std::ofstream scen(scen_path);
    scen << "version 1\n";
    for (int i = 0; i < BATCH_PROBLEMS; ++i) {
        const auto start = free_cell();
        auto goal = free_cell();
        while (goal == start)
            goal = free_cell();
        scen << "0\tbatch.map\t" << side << '\t' << side << '\t' << start.first << '\t'
             << start.second << '\t' << goal.first << '\t' << goal.second << "\t0\n";
    }
    return scen_path;
}

const pathmoor::BatchSet& batch_set()
{
    static const pathmoor::BatchSet set = [] {
        auto read = pathmoor::read_batch(write_batch_files());
        if (!read.value)
            std::abort();
        return std::move(*read.value);
    }();
    return set;
}

void batch_jobs(benchmark::State& state, int jobs)
{
    const pathmoor::BatchSet& set = batch_set();
    for (auto _ : state) {
        std::size_t rows = 0;
        pathmoor::run_batch(set, jobs, AStar::MoveRule::CornerCutting,
                            [&rows](std::size_t, const pathmoor::BatchRow&) { ++rows; });
        benchmark::DoNotOptimize(rows);
    }
}

} // namespace

void register_batch_benchmarks()
{
    for (const int jobs : {1, 2}) {
        benchmark::RegisterBenchmark(("batch/jobs/" + std::to_string(jobs)).c_str(), batch_jobs,
                                     jobs)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace bench
