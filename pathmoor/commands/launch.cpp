/*
 * Turns the command line into a Launch, or into a status to end with. The table of modes pairs
 * options with small functions that check a value and either store it in the Launch or return the
 * wording of the fault, leaving the Launch as it was. read_command_line hands that table to
 * cli::read_launch and then checks the one rule that spans two options. For a batch run,
 * batch_options afterwards takes the settings out of the Launch and joins the first FILE to the
 * others.
 */
#include "commands/launch.hpp"

#include "files/number_text.hpp"

#include "cli/command_line.hpp"
#include "commands/usage.hpp"
#include "files/number_field.hpp"

#include <climits>
#include <utility>

namespace pathmoor {

namespace {

void forbid_corner_cutting(Launch& launch)
{
    launch.options.rule = AStar::MoveRule::NoCornerCutting;
}

std::optional<std::string> store_jobs(Launch& launch, std::string_view value)
{
    const auto jobs = files::parse_int(value, 1, MAX_BATCH_JOBS);
    if (!jobs)
        return "--jobs wants a number from 1 to " + std::to_string(MAX_BATCH_JOBS) + ", not '" +
               std::string(value) + "'";
    launch.options.jobs = *jobs;
    return std::nullopt;
}

// I/N: the I-th of N shards, counting from 0.
std::optional<std::string> store_shard(Launch& launch, std::string_view value)
{
    // The count is read first because it bounds the index: "2/8" reads 8, then 2 within 0 to 7,
    // while "8/8" fails. Without a slash the count is empty and the index is not read at all.
    const std::size_t slash = value.find('/');
    const auto count = slash == std::string_view::npos
                           ? std::nullopt
                           : files::parse_int(value.substr(slash + 1), 1, INT_MAX);
    const auto index =
        count ? files::parse_int(value.substr(0, slash), 0, *count - 1) : std::nullopt;
    // An index exists only where a count does, so this one test covers both and `*count` may be
    // used below.
    if (!index)
        return "--shard wants I/N, a shard I from 0 to N - 1 of N, not '" + std::string(value) +
               "'";
    // More shards than a run holds problems would leave shards empty.
    if (static_cast<std::size_t>(*count) > MAX_RUN_PROBLEMS)
        return "--shard wants at most " + std::to_string(MAX_RUN_PROBLEMS) +
               " shards, as many as a run holds problems, not '" + std::string(value) + "'";
    launch.options.shard = {static_cast<std::size_t>(*index), static_cast<std::size_t>(*count)};
    // Kept apart from the shard itself, since "0/1" stores the same values as Shard's defaults.
    launch.options.shard_given = true;
    return std::nullopt;
}

std::optional<std::string> store_plot(Launch& launch, std::string_view value)
{
    launch.options.plot = value;
    return std::nullopt;
}

std::optional<std::string> store_costs(Launch& launch, std::string_view value)
{
    launch.options.costs_file = value;
    return std::nullopt;
}

std::optional<std::string> store_heuristic(Launch& launch, std::string_view value)
{
    const auto estimate = AStar::estimate_named(value);
    if (!estimate)
        return "--heuristic wants one of " + AStar::estimate_names() + ", not '" +
               std::string(value) + "'";
    launch.options.searches.estimate = *estimate;
    return std::nullopt;
}

std::optional<std::string> store_ties(Launch& launch, std::string_view value)
{
    const auto ties = AStar::tie_rule_named(value);
    if (!ties)
        return "--ties wants one of " + AStar::tie_rule_names() + ", not '" + std::string(value) +
               "'";
    launch.options.searches.ties = *ties;
    return std::nullopt;
}

std::optional<std::string> store_weights(Launch& launch, std::string_view value)
{
    auto weights = AStar::weights_listed(value);
    if (!weights)
        return "--weights wants 1 to " + std::to_string(AStar::MAX_SEARCHES) +
               " finite numbers of 0 or more, separated by commas, not '" + std::string(value) +
               "'";
    // Each search's columns and files are named by its weight, so two
    // weights that write alike would share a column name and one file.
    for (std::size_t i = 0; i < weights->size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            // Compared as written text, not as numbers, because the text is what goes into the
            // names. "1,1.0" is one weight given twice; two unequal numbers that print alike are
            // refused as well.
            const std::string text = files::number_text((*weights)[i]);
            if (text == files::number_text((*weights)[j]))
                return "--weights names weight " + text +
                       " twice: each search's columns and files are named by its weight";
        }
    }
    // Stored only once the whole list has passed, so a refused list leaves the former weights in
    // place.
    launch.options.searches.weights = std::move(*weights);
    return std::nullopt;
}

std::optional<std::string> store_posthoc(Launch& launch, std::string_view value)
{
    // An empty posthoc in the Launch means the option wasn't given, so an empty PREFIX would be
    // taken for no request.
    if (value.empty())
        return std::string("--posthoc wants a PREFIX for the files' names");
    launch.posthoc = value;
    return std::nullopt;
}

std::optional<std::string> store_png(Launch& launch, std::string_view value)
{
    // Refused for the same reason as an empty --posthoc: it would read as the option being absent.
    if (value.empty())
        return std::string("--png wants a PREFIX for the pictures' names");
    launch.png = value;
    return std::nullopt;
}

// The editor, --trace FILE and --batch FILE... An option is one more entry in
// its mode's list (cli::Option: a flag, or a value with what stores it).
const std::vector<cli::Mode<Launch>>& modes()
{
    // Options that more than one mode takes are defined once here, so their names and storing
    // functions can't drift apart between the lists.
    const cli::Option<Launch> rule{"--no-corner-cutting", nullptr, forbid_corner_cutting};
    const cli::Option<Launch> costs{"--costs", store_costs};
    const cli::Option<Launch> heuristic{"--heuristic", store_heuristic};
    const cli::Option<Launch> ties{"--ties", store_ties};
    const cli::Option<Launch> weights{"--weights", store_weights};
    // Built on the first call and kept, so the returned reference stays valid. The entry with the
    // empty name is the editor. Only --batch has a function after its options: it takes the FILEs
    // after the first, which itself goes into Launch::file.
    static const std::vector<cli::Mode<Launch>> all = {
        {"", nullptr, false, {rule, costs, heuristic, ties, weights}},
        {"--trace",
         [](Launch& launch) { launch.trace = true; },
         true,
         {rule,
          costs,
          {"--posthoc", store_posthoc},
          {"--png", store_png},
          heuristic,
          ties,
          weights}},
        {"--batch",
         [](Launch& launch) { launch.batch = true; },
         true,
         {{"--jobs", store_jobs},
          {"--shard", store_shard},
          {"--check-optimal", nullptr, [](Launch& launch) { launch.options.check_optimal = true; }},
          {"--plot", store_plot},
          rule,
          costs,
          heuristic,
          ties,
          weights},
         [](Launch& launch, std::string_view file) { launch.options.files.emplace_back(file); }},
    };
    return all;
}

} // namespace

// The first FILE is put in front, restoring the order typed: with "a b c", `file` is a and `files`
// holds b and c. The order counts, as problems are numbered across the files in turn. The launch
// itself is not changed.
BatchOptions batch_options(const Launch& launch, bool progress)
{
    BatchOptions options = launch.options;
    options.files.insert(options.files.begin(), launch.file);
    options.progress = progress;
    return options;
}

std::variant<Launch, int> read_command_line(int argc, const char* const argv[], std::ostream& out,
                                            std::ostream& err)
{
    auto read = cli::read_launch(argc, argv, PROGRAM, modes(), out, err);
    // Null when `read` holds a status instead of a launch; that status is then passed on
    // unchanged. The two options are checked together only here, after the whole line has been
    // read, so the order they were typed in makes no difference.
    const Launch* launch = std::get_if<Launch>(&read);
    // The benchmarks publish lengths for cells that all cost 1.
    if (launch != nullptr && launch->options.check_optimal && !launch->options.costs_file.empty())
        return cli::usage_error(PROGRAM,
                                "--check-optimal cannot take --costs: the published lengths "
                                "are for costs of 1, there are none for other costs",
                                err);
    return read;
}

} // namespace pathmoor
