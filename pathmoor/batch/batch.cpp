// pathmoor --batch as a whole: the set read, the rows written as they come,
// the summary and the chart last, and the exit status.

#include "batch/batch.hpp"

#include "cli/exit_codes.hpp"
#include "files/atomic_save.hpp"
#include "files/block_output.hpp"

#include <algorithm>
#include <new>
#include <unistd.h>

namespace pathmoor {

namespace {

std::string problem_name(const BatchSet& set, const BatchProblem& problem)
{
    return set.scen_paths[problem.file] + ":" + std::to_string(problem.line);
}

// Writes one line for each entry of first_differing, naming the first weight of the summary; the
// weights must not be empty. A search that found no path has no cost, and the line says so in
// place of a number.
void report_differing(const BatchSet& set, const BatchSummary& summary, std::ostream& err)
{
    const std::string weight = AStar::weight_text(summary.weights.front());
    for (const auto& [problem, cost] : summary.first_differing) {
        err << "pathmoor: " << problem_name(set, *problem) << ": the weight-" << weight
            << " cost is " << (cost ? batch_cost_text(*cost) : std::string("none (no path)"))
            << ", the published length " << problem->optimal << std::endl;
    }
}

// The options that change a chart's numbers, as typed.
std::vector<std::string> plot_options(const BatchOptions& options)
{
    std::vector<std::string> named;
    if (options.rule == AStar::MoveRule::NoCornerCutting)
        named.emplace_back("--no-corner-cutting");
    if (!options.costs_file.empty())
        named.push_back("--costs " + options.costs_file);
    if (options.shard_given)
        named.push_back("--shard " + std::to_string(options.shard.index) + "/" +
                        std::to_string(options.shard.count));
    const AStar::SearchList& searches = options.searches;
    // A default-constructed list is the yardstick: an option typed with its default value changes
    // no number and so is not named.
    const AStar::SearchList defaults;
    if (searches.estimate != defaults.estimate)
        named.push_back(std::string("--heuristic ") + AStar::estimate_name(searches.estimate));
    if (searches.ties != defaults.ties)
        named.push_back(std::string("--ties ") + AStar::tie_rule_name(searches.ties));
    if (searches.weights != defaults.weights) {
        std::string list;
        // The comma goes before each weight but the first, which finds the list still empty.
        for (const double weight : searches.weights)
            list += (list.empty() ? "" : ",") + weight_tag(weight);
        named.push_back("--weights " + list);
    }
    return named;
}

// Shards run side by side write their summaries to one terminal: each
// names its own. An estimate or tie rule of the user's is named too, since
// the figures are theirs.
std::string summary_start(const BatchOptions& options)
{
    std::string start = "pathmoor: ";
    if (options.shard_given)
        start += "shard " + std::to_string(options.shard.index) + "/" +
                 std::to_string(options.shard.count) + ": ";
    const AStar::SearchList& searches = options.searches;
    if (!searches.default_rules())
        start += std::string(AStar::estimate_name(searches.estimate)) + ", ties " +
                 AStar::tie_rule_name(searches.ties) + ": ";
    return start;
}

// Runs the chosen problems and returns the exit status. Rows go to standard output and all
// messages to `err`, so the output can be piped on as it is.
int run_set(const BatchSet& set, const BatchOptions& options, std::ostream& err)
{
    files::BlockOutput out(STDOUT_FILENO);
    out.stream() << batch_header(options.searches.weights);
    BatchTally tally(options.searches.weights);
    BucketTally buckets(options.searches.size());
    // These are indices into the whole set's problems, not positions within the shard; the row
    // callback looks its problem up by the same kind of index.
    const std::vector<std::size_t> chosen = shard_problems(set.problems.size(), options.shard);
    std::size_t written = 0;
    // The callback changes the output, both tallies and the counter without a lock, so it relies
    // on run_batch making one call at a time.
    const RunReport report =
        run_batch(set, chosen, options.jobs == 0 ? default_jobs() : options.jobs,
                  ProblemSearches(options.rule, options.searches),
                  [&](std::size_t index, const BatchRow& row) {
                      out.stream() << batch_row(set, index, row);
                      tally.add(set.problems[index], row);
                      if (!options.plot.empty())
                          buckets.add(set.problems[index], row);
                      // The carriage return lets each count overwrite the last. The counter moves
                      // only here, so it stays 0 when no progress is asked for.
                      if (options.progress)
                          err << "\rpathmoor: " << ++written << " of " << chosen.size()
                              << " problems" << std::flush;
                  });
    // Clears the progress line, so that the next message starts on an empty one.
    if (options.progress && written > 0)
        err << "\r\033[K" << std::flush;
    // With no worker started at all, the message still says the run goes on with 1.
    if (!report.thread_failure.empty())
        err << "pathmoor: " << report.threads_started << " of " << report.threads_asked
            << " worker threads started (" << report.thread_failure << "); the run goes on with "
            << std::max<std::size_t>(report.threads_started, 1) << std::endl;
    // Finished before either failure is looked at, so the output is ended on the out-of-memory
    // path too. If both happened, only the memory failure is reported.
    const std::string failure = out.finish();
    // Returns ahead of the chart and the summary, which would otherwise be made from part of the
    // rows.
    if (report.out_of_memory) {
        err << "pathmoor: " << problem_name(set, set.problems[*report.out_of_memory])
            << ": out of memory for the search; the rows stop before it" << std::endl;
        return cli::EXIT_BAD_FILE;
    }
    if (!failure.empty()) {
        err << "pathmoor: " << failure << std::endl;
        return cli::EXIT_BAD_FILE;
    }
    if (!options.plot.empty()) {
        const std::string svg =
            plot_svg(buckets.means(), plot_title(options.files, plot_options(options)),
                     options.searches.weights);
        // A chart that can't be written ends the run without a summary, though the rows are
        // already out.
        if (const auto error = files::replace_file(options.plot, svg, PLOT_HEADER, false)) {
            err << "pathmoor: " << *error << std::endl;
            return cli::EXIT_BAD_FILE;
        }
    }
    const BatchSummary summary = tally.summary();
    if (options.check_optimal)
        report_differing(set, summary, err);
    const bool cut_corners = options.rule == AStar::MoveRule::CornerCutting;
    err << summary_start(options) << summary_line(summary, options.check_optimal)
        << (options.check_optimal && cut_corners ? corner_cutting_note(summary) : "") << std::endl;
    // Differing costs affect the status only when the check was asked for.
    return options.check_optimal && summary.differing > 0 ? cli::EXIT_COSTS_DIFFER : 0;
}

} // namespace

// An empty path is no error: it gives empty costs, so that each problem has some to point to.
files::Read<CellCosts> read_set_costs(const BatchSet& set, const std::string& path)
{
    if (path.empty())
        return {CellCosts{}, {}};
    // Fitting the narrowest and the shortest map, the costs fit each.
    CostBounds bounds{files::MAX_MAP_SIDE, files::MAX_MAP_SIDE, !set.maps.empty()};
    // Width and height shrink separately: maps of 100 x 50 and 60 x 80 give bounds of 60 x 50,
    // which is neither map's size.
    for (const auto& map : set.maps) {
        bounds.width = std::min(bounds.width, map->width);
        bounds.height = std::min(bounds.height, map->height);
    }
    return load_costs(path, bounds);
}

int run_batch_command(const BatchOptions& options, std::ostream& err)
{
    try {
        const auto paths = batch_files(options.files);
        // When the file list fails, the set stays without a value, and the message below takes its
        // text from the list's error instead.
        auto set = paths.value ? read_batch(*paths.value) : files::Read<BatchSet>{};
        if (!set.value) {
            err << "pathmoor: " << (paths.value ? set.error : paths.error) << std::endl;
            return cli::EXIT_BAD_FILE;
        }
        const auto costs = read_set_costs(*set.value, options.costs_file);
        if (!costs.value) {
            err << "pathmoor: " << costs.error << std::endl;
            return cli::EXIT_BAD_FILE;
        }
        // Each problem keeps a pointer to the one costs object here, which must outlive the run.
        for (BatchProblem& problem : set.value->problems)
            problem.costs = &*costs.value;
        return run_set(*set.value, options, err);
    } catch (const std::bad_alloc&) {
        // Reached when memory runs out outside the searches that run_batch reports on itself, such
        // as while reading the set.
        err << "pathmoor: out of memory" << std::endl;
        return cli::EXIT_BAD_FILE;
    }
}

} // namespace pathmoor
