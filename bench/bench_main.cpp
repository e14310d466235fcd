// Runs every benchmark, then prints the ratios the performance targets are
// stated in, each from the medians of this one run.

#include "offscreen.hpp"

#include "window_system/window_system.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace bench {
// Declared by hand, so a signature that drifts from its definition shows up only at link time. A
// new group of benchmarks needs a declaration here and a call in main before the run starts.
void register_heatloom_benchmarks();
void register_pathmoor_benchmarks();
void register_trace_benchmarks();
void register_play_benchmarks();
void register_batch_benchmarks();
void register_trace_scale_benchmarks();
void register_field_text_benchmarks();
void register_zoom_benchmarks();
void register_live_benchmarks();
} // namespace bench

namespace {

// The console report, keeping the median CPU time of every benchmark (or its
// only time, when it ran without repetitions).
class MedianKeeper : public benchmark::ConsoleReporter {
public:
    // The library calls this during the run, once for each finished batch of results. The base
    // class goes first so the usual table still appears; the override only picks out times for
    // print_summary.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With five repetitions the library hands over five iteration runs and several
            // aggregates. The five fail the single test because their repetitions is 5, and of the
            // aggregates only the median passes, so one value is kept.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            // A failed run leaves no entry, so later lookups give -1 and its ratios are left out.
            if (!run.error_occurred && (median || single)) {
                // The key is the registered name without the suffixes the library adds for
                // display: a benchmark using UseRealTime is still found as "batch/jobs/1". Times
                // are per iteration in the benchmark's own unit, so two benchmarks set against
                // each other must be registered with the same unit. A second result under one name
                // replaces the first.
                medians_[run.run_name.function_name] = run.GetAdjustedCPUTime();
                real_medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }

    // Median of `name`, or a negative number when it did not run.
    double median(const std::string& name) const { return find(medians_, name); }
    // The same in wall time, for work spread over threads.
    double real_median(const std::string& name) const { return find(real_medians_, name); }

private:
    static double find(const std::map<std::string, double>& medians, const std::string& name)
    {
        // Looking up with find keeps the map unchanged, and -1 cannot be mistaken for a measured
        // time.
        const auto found = medians.find(name);
        return found == medians.end() ? -1.0 : found->second;
    }

    // Both maps get their entries together, under the same keys, and are read only once the run is
    // over.
    std::map<std::string, double> medians_;
    std::map<std::string, double> real_medians_;
};

// One line: the ratio of two medians, and the target where one applies.
void print_ratio(const MedianKeeper& results, const std::string& what, const std::string& top,
                 const std::string& bottom, const char* target = nullptr)
{
    // Both names must match registered ones letter for letter, as an unknown name only makes the
    // line disappear.
    const double a = results.median(top), b = results.median(bottom);
    // A run narrowed by a filter prints just the ratios it has both sides of. Zero is allowed on
    // top but not below, where it would be the divisor: 6 over 2 prints 3.00, 6 over 0 prints
    // nothing.
    if (a < 0 || b <= 0)
        return;
    std::printf("  %-58s %8.2f", what.c_str(), a / b);
    if (target != nullptr)
        std::printf("   (target: %s)", target);
    std::printf("\n");
}

void print_summary(const MedianKeeper& results)
{
    using bench::size_name;
    std::printf("\nRatios of median CPU times:\n");
    for (const sf::Vector2u size : bench::WINDOW_SIZES) {
        const std::string s = size_name(size);
        // The third size is taken as the largest, so reordering WINDOW_SIZES would move the
        // targets to another size.
        const bool largest = size == bench::WINDOW_SIZES[2];
        for (const char* count : {"0", "100", "1000"}) {
            const std::string suffix = s + "/" + count;
            // The count is a C string, so it is wrapped in std::string to compare its text and not
            // its address. The target shows on one line of the nine, the largest size with 1000.
            print_ratio(results, "InfluenceMap::Update / flat floor, " + suffix,
                        "update/InfluenceMap/" + suffix, "update/flat_floor/" + suffix,
                        largest && std::string(count) == "1000" ? "at most 3" : nullptr);
            print_ratio(results, "Update with all views / net field alone, " + suffix,
                        "update/InfluenceMap/" + suffix, "update/net_field_alone/" + suffix,
                        largest && std::string(count) == "1000" ? "at most 3" : nullptr);
        }
        // A null target makes print_ratio leave out the bracketed part, so smaller sizes show the
        // ratio alone.
        const char* four = largest ? "at most 4" : nullptr;
        print_ratio(results, "heatloom frame, every cell lit / empty frame, " + s,
                    "heatloom_frame/batched/" + s, "heatloom_frame/empty/" + s, four);
        // The editor frame is measured against heatloom's empty frame, while the viewer below has
        // an empty frame of its own.
        print_ratio(results, "pathmoor editor frame / empty frame, " + s,
                    "editor_frame/batched/" + s, "heatloom_frame/empty/" + s, four);
        print_ratio(results, "viewer frame, every cell in a list / empty frame, " + s,
                    "viewer_frame/batched/" + s, "viewer_frame/empty/" + s, four);
        print_ratio(results, "one opaque rectangle over the window / empty frame, " + s,
                    "frame_floor/one_rectangle/" + s, "heatloom_frame/empty/" + s);
        // From here to the end of the loop the batched drawing is the divisor, so a figure above 1
        // is how many times slower the shapes are.
        print_ratio(results, "heatloom frame: shapes / batched, " + s, "heatloom_frame/shapes/" + s,
                    "heatloom_frame/batched/" + s);
        print_ratio(results, "viewer frame: shapes / batched, " + s, "viewer_frame/shapes/" + s,
                    "viewer_frame/batched/" + s);
        print_ratio(results, "pathmoor editor frame: shapes / batched, " + s,
                    "editor_frame/shapes/" + s, "editor_frame/batched/" + s);
        print_ratio(results, "small target: heatloom shapes / batched, " + s,
                    "heatloom_frame_small_target/shapes/" + s,
                    "heatloom_frame_small_target/batched/" + s);
    }
    for (const char* map : {"open", "walls"}) {
        const std::string m = map;
        print_ratio(results, "pathmoor --trace to a file / searches alone, 512 x 512 " + m,
                    "trace/to_file/" + m, "trace/searches_alone/" + m, "at most 2");
        print_ratio(results, "trace flushed at every line / searches alone, 512 x 512 " + m,
                    "trace/flushed_per_line/" + m, "trace/searches_alone/" + m);
    }
    for (const char* side : {"512", "1024", "2048"}) {
        const std::string s = side;
        print_ratio(results, "pathmoor --trace / textbook ordered-set A*, " + s + " walls",
                    "trace_scale/pathmoor/" + s, "trace_scale/textbook/" + s,
                    s == "1024" ? "at most 1.5" : nullptr);
    }
    // Here pathmoor is the divisor, the reverse of the loop above: a larger figure is in its
    // favour.
    print_ratio(results, "scanning search before / pathmoor --trace, 512 walls",
                "trace_scale/scanning/512", "trace_scale/pathmoor/512");
    print_ratio(results, "heatloom --field 2048 x 2048: stream / write_field",
                "field_text/stream/2048", "field_text/write_field/2048");
    // The same write_field median is the divisor one line up and the dividend here, first showing
    // the gain over the stream, then the cost above plain output.
    print_ratio(results, "heatloom --field 2048 x 2048: write_field / its bytes alone",
                "field_text/write_field/2048", "field_text/bytes_alone/2048");
    print_ratio(results, "spreading step / one pass over the field, 2048 x 2048",
                "spread/step/2048x2048/400", "spread/one_pass_floor/2048x2048", "at most 3");
    print_ratio(results, "spreading step / one pass over both grids, 2048 x 2048",
                "spread/step/2048x2048/400", "spread/two_grid_floor/2048x2048");
    // The zoom names use the second window size, and all three frames share one covering floor.
    const std::string screen = size_name(bench::WINDOW_SIZES[1]);
    for (const char* frame : {"editor_2048_fit", "editor_2048_own_size", "viewer_512_fit"})
        print_ratio(results, std::string(frame) + " / covering floor, " + screen,
                    "zoom/" + std::string(frame) + "/" + screen, "zoom/covering_floor/" + screen,
                    "at most 2");
    const std::string largest = size_name(bench::WINDOW_SIZES[2]);
    print_ratio(results, "heatloom frame, 2.5 times the discs: shapes / batched, " + largest,
                "heatloom_frame_dense/shapes/" + largest,
                "heatloom_frame_dense/batched/" + largest);
    const std::string crowd = largest + "/1000";
    print_ratio(results, "view change / net field changed, " + crowd,
                "heatloom_look/view_change/" + crowd, "heatloom_look/net_changed/" + crowd,
                "at most 1.2");
    print_ratio(results, "front-line toggle / net field changed, " + crowd,
                "heatloom_look/front_line_toggle/" + crowd, "heatloom_look/net_changed/" + crowd,
                "at most 1.2");
    print_ratio(results, "heatloom update, 20% walls / no walls, 256x256/200",
                "walls/update/walls_20pc/256x256/200", "walls/update/open/256x256/200",
                "at most 3");
    print_ratio(results, "heatloom update, one far wall / no walls, 256x256/200",
                "walls/update/lone_wall/256x256/200", "walls/update/open/256x256/200");
    print_ratio(results, "heatloom: one object placed, 20% walls / no walls, 256x256/200",
                "walls/place_one/walls_20pc/256x256/200", "walls/place_one/open/256x256/200");
    // Each kind carries its own trailing slash, so joining it to the size gives the end of the
    // names, and the plain frame is the divisor for all six ratios.
    for (const char* kind : {"open/", "walls/"}) {
        const std::string frame = "timeline/frame/" + std::string(kind) + largest;
        const std::string what = std::string(kind) + largest;
        // At most 0.1 means the work behind the key takes no more than a tenth of the time of
        // drawing the frame.
        print_ratio(results, "viewer: Left (restore a step) / its frame, " + what,
                    "timeline/back/" + what, frame, "at most 0.1");
        print_ratio(results, "viewer: Home and End / the frame, " + what,
                    "timeline/home_end/" + what, frame, "at most 0.1");
        print_ratio(results, "viewer: C (lines and layout) / the frame, " + what,
                    "timeline/counters_work/" + what, frame, "at most 0.1");
        print_ratio(results, "viewer: D (cells to mark) / the frame, " + what,
                    "timeline/difference_work/" + what, frame, "at most 0.1");
        // These two compare whole frames, so 1.00 would mean the extra view costs nothing.
        print_ratio(results, "viewer: frame with counters / without, " + what,
                    "timeline/frame_counters/" + what, frame);
        print_ratio(results, "viewer: frame with difference view / without, " + what,
                    "timeline/frame_difference/" + what, frame);
    }
    // Wall time is needed because the library's CPU time by default covers only the benchmark's
    // own thread and would miss work done on others. With 100 ms for one job and 55 ms for two,
    // the line shows 0.55, within the target.
    const double one_job = results.real_median("batch/jobs/1");
    const double two_jobs = results.real_median("batch/jobs/2");
    if (one_job > 0 && two_jobs >= 0)
        std::printf("\nRatio of median wall times:\n  %-58s %8.2f   (target: at most 0.6)\n",
                    "pathmoor --batch, 2 jobs / 1 job, 36 problems, 384 x 384", two_jobs / one_job);
    const double played = results.real_median("play/to_end/walls");
    const double traced = results.real_median("play/trace_to_file/walls");
    // The label says wall time itself, since the heading above is printed only together with the
    // batch ratio.
    if (played > 0 && traced > 0)
        std::printf("  %-58s %8.2f   (target: at most 3)\n",
                    "play to the end, top rate / --trace to a file, walls, wall time",
                    played / traced);
}

} // namespace

int main(int argc, char** argv)
{
    // Both ways of drawing run with the programs' allocator settings.
    grid::configure_allocator();
    // Registering only records the benchmarks; they run later, in this order.
    bench::register_heatloom_benchmarks();
    bench::register_pathmoor_benchmarks();
    bench::register_trace_benchmarks();
    bench::register_play_benchmarks();
    bench::register_batch_benchmarks();
    bench::register_trace_scale_benchmarks();
    bench::register_field_text_benchmarks();
    bench::register_zoom_benchmarks();
    bench::register_live_benchmarks();
    // Initialize takes the flags it knows out of argv, so whatever remains is unrecognized and
    // ends the program before anything is timed.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MedianKeeper results;
    // Passing the keeper makes it the console reporter for the run. The call returns once the
    // chosen benchmarks have finished, so print_summary must come after it.
    benchmark::RunSpecifiedBenchmarks(&results);
    benchmark::Shutdown();
    print_summary(results);
    // Targets are only printed beside the ratios, not compared with them, so a missed target still
    // exits with 0.
    return 0;
}
