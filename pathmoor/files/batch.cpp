#include "files/batch.hpp"

#include "files/block_output.hpp"
#include "files/number_text.hpp"
#include "files/octile_map.hpp"
#include "frame/command_line.hpp"
#include "files/scenario_file.hpp"
#include "search/search.hpp"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace pathmoor {

using AStar::Position;
using files::located;
using files::Read;

namespace {

// A published length: a plain non-negative decimal number.
std::optional<double> parse_length(std::string_view text)
{
    if (text.empty() ||
        !(std::isdigit(static_cast<unsigned char>(text.front())) != 0 || text.front() == '.'))
        return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The maps of a batch, each read once under the path it is read from.
class MapShelf {
public:
    explicit MapShelf(BatchSet& set) : set_(set) {}

    // The map at `path`, read now if it is new; a fault is reported at the
    // line that names it.
    Read<const BatchMap*> get(const std::string& path, std::size_t line)
    {
        using Result = Read<const BatchMap*>;
        if (const auto known = by_path_.find(path); known != by_path_.end())
            return {known->second, {}};
        if (set_.maps.size() == MAX_BATCH_MAPS)
            return Result::failure(
                located(set_.scen_path, line, 0,
                        "a batch names at most " + std::to_string(MAX_BATCH_MAPS) + " maps"));
        const auto read = files::read_octile_map(path);
        if (!read.value)
            return Result::failure(read.error);
        auto map = std::make_unique<BatchMap>();
        map->width = read.value->width;
        map->height = read.value->height;
        for (const files::MapCell& cell : read.value->blocked)
            map->blocked.emplace_back(cell.x, cell.y);
        const BatchMap* kept = map.get();
        set_.maps.push_back(std::move(map));
        by_path_.emplace(path, kept);
        return {kept, {}};
    }

private:
    BatchSet& set_;
    std::map<std::string, const BatchMap*> by_path_;
};

// The checks that place_problem makes for a single problem, on a shared
// map: inside, passable, different.
std::string misplaced(const BatchMap& map, const ScenProblem& problem,
                      const std::vector<unsigned char>& blocked_cells)
{
    auto cell_text = [](const Position& pos) {
        return "(" + std::to_string(pos.x) + ", " + std::to_string(pos.y) + ")";
    };
    if (problem.width != map.width || problem.height != map.height)
        return "the line is for a " + std::to_string(problem.width) + " x " +
               std::to_string(problem.height) + " map; the map is " + std::to_string(map.width) +
               " x " + std::to_string(map.height);
    for (const Position& cell : {problem.start, problem.target}) {
        if (cell.x >= map.width || cell.y >= map.height)
            return "cell " + cell_text(cell) + " lies outside the " + std::to_string(map.width) +
                   " x " + std::to_string(map.height) + " map";
        const auto index = static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(map.width) +
                           static_cast<std::size_t>(cell.x);
        if (blocked_cells[index] != 0)
            return "cell " + cell_text(cell) + " is blocked on the map";
    }
    if (problem.start == problem.target)
        return "the start and the goal are the same cell " + cell_text(problem.start);
    return {};
}

std::vector<unsigned char> blocked_grid(const BatchMap& map)
{
    std::vector<unsigned char> grid(static_cast<std::size_t>(map.width) *
                                    static_cast<std::size_t>(map.height));
    for (const Position& cell : map.blocked)
        grid[static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(map.width) +
             static_cast<std::size_t>(cell.x)] = 1;
    return grid;
}

// A number as the trace writes it.
std::string number_text(double value)
{
    char text[files::NUMBER_TEXT_SIZE];
    return std::string(text, files::write_number(text, value));
}

// A CSV field: quoted when it holds a comma, a quote or a line end.
std::string csv_field(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

SearchOutcome search_once(const BatchProblem& problem, double weight, AStar::MoveRule rule)
{
    const auto begin = std::chrono::steady_clock::now();
    AStar::SearchState state(problem.start, problem.target, problem.map->width, problem.map->height,
                             problem.map->blocked, weight, rule);
    AStar::SilentTrace silent;
    while (!state.ended())
        state.expand(silent);
    SearchOutcome outcome;
    outcome.expanded = state.total_expanded;
    if (state.found)
        outcome.cost = state.target_tile->G;
    outcome.microseconds = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now() - begin)
                               .count();
    return outcome;
}

} // namespace

Read<BatchSet> read_batch(const std::string& scen_path)
{
    using Result = Read<BatchSet>;
    const files::TextLimits limits{MAX_SCEN_LINE, MAX_BATCH_PROBLEMS + 1};
    const auto text = files::read_text_lines(scen_path, limits);
    if (!text.value)
        return Result::failure(text.error);
    BatchSet set;
    set.scen_path = scen_path;
    MapShelf shelf(set);
    std::map<const BatchMap*, std::vector<unsigned char>> grids;
    if (text.value->lines.empty() || text.value->lines[0].compare(0, 8, "version ") != 0)
        return Result::failure(located(
            scen_path, 1, 1, "not a scenario list (the first line must read \"version N\")"));
    for (std::size_t line = 2; line <= text.value->lines.size(); ++line) {
        // Empty lines (a blank line at the end, say) hold no problem.
        if (text.value->lines[line - 1].empty())
            continue;
        const auto problem = parse_scen_line(*text.value, scen_path, line);
        if (!problem.value)
            return Result::failure(problem.error);
        const auto optimal = parse_length(problem.value->length);
        if (!optimal)
            return Result::failure(located(scen_path, line, problem.value->length_column,
                                           "the length must be a number, 0 or more"));
        const auto map = shelf.get(map_path_for(scen_path, problem.value->map_name), line);
        if (!map.value)
            return Result::failure(map.error);
        auto grid = grids.find(*map.value);
        if (grid == grids.end())
            grid = grids.emplace(*map.value, blocked_grid(**map.value)).first;
        const std::string fault = misplaced(**map.value, *problem.value, grid->second);
        if (!fault.empty())
            return Result::failure(located(scen_path, line, 0, fault));
        set.problems.push_back({line, *map.value, problem.value->start, problem.value->target,
                                problem.value->length, *optimal});
    }
    return {std::move(set), {}};
}

BatchRow run_problem(const BatchProblem& problem, AStar::MoveRule rule)
{
    return {search_once(problem, 1.0, rule), search_once(problem, 10.0, rule)};
}

std::string batch_header()
{
    return "line,start_x,start_y,goal_x,goal_y,optimal,cost_w1,expanded_w1,cost_w10,expanded_w10,"
           "ratio_w1,ratio_w10,us_w1,us_w10\n";
}

std::string batch_row(const BatchSet& set, std::size_t index, const BatchRow& row)
{
    const BatchProblem& problem = set.problems[index];
    auto cost = [](const SearchOutcome& outcome) {
        return outcome.cost ? number_text(*outcome.cost) : std::string();
    };
    auto ratio = [&problem](const SearchOutcome& outcome) {
        return outcome.cost && problem.optimal_value > 0.0
                   ? number_text(*outcome.cost / problem.optimal_value)
                   : std::string();
    };
    std::string text = csv_field(set.scen_path + ":" + std::to_string(problem.line));
    for (const int number : {problem.start.x, problem.start.y, problem.target.x, problem.target.y})
        text += "," + std::to_string(number);
    text += "," + problem.optimal;
    text += "," + cost(row.w1) + "," + std::to_string(row.w1.expanded);
    text += "," + cost(row.w10) + "," + std::to_string(row.w10.expanded);
    text += "," + ratio(row.w1) + "," + ratio(row.w10);
    text += "," + std::to_string(row.w1.microseconds) + "," + std::to_string(row.w10.microseconds) +
            "\n";
    return text;
}

void run_batch(const BatchSet& set, int jobs, AStar::MoveRule rule,
               const std::function<void(std::size_t, const BatchRow&)>& write)
{
    const std::size_t count = set.problems.size();
    std::vector<BatchRow> rows(count);
    std::vector<char> done(count, 0);
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<std::size_t> next{0};

    auto work = [&] {
        for (std::size_t index = next++; index < count; index = next++) {
            BatchRow row = run_problem(set.problems[index], rule);
            const std::lock_guard<std::mutex> lock(mutex);
            rows[index] = row;
            done[index] = 1;
            finished.notify_one();
        }
    };
    const auto threads = static_cast<std::size_t>(std::max(1, jobs));
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < std::min(threads, count); ++i)
        workers.emplace_back(work);

    // Rows go out in the file's order as soon as they are ready.
    for (std::size_t index = 0; index < count; ++index) {
        std::unique_lock<std::mutex> lock(mutex);
        finished.wait(lock, [&] { return done[index] != 0; });
        const BatchRow row = rows[index];
        lock.unlock();
        write(index, row);
    }
    for (std::thread& worker : workers)
        worker.join();
}

void BatchTally::add(const BatchProblem& problem, const BatchRow& row)
{
    ++sums_.problems;
    if (!row.w1.cost || !row.w10.cost)
        ++sums_.without_path;
    sums_.mean_expanded_ratio +=
        static_cast<double>(row.w10.expanded) / static_cast<double>(std::max(1, row.w1.expanded));
    if (problem.optimal_value <= 0.0)
        return;
    if (row.w1.cost) {
        const double ratio = *row.w1.cost / problem.optimal_value;
        sums_.mean_cost_ratio_w1 += ratio;
        sums_.worst_cost_ratio_w1 = std::max(sums_.worst_cost_ratio_w1, ratio);
        ++sums_.ratios_w1;
    }
    if (row.w10.cost) {
        const double ratio = *row.w10.cost / problem.optimal_value;
        sums_.mean_cost_ratio_w10 += ratio;
        sums_.worst_cost_ratio_w10 = std::max(sums_.worst_cost_ratio_w10, ratio);
        ++sums_.ratios_w10;
    }
}

BatchSummary BatchTally::summary() const
{
    auto mean = [](double sum, std::size_t count) {
        return count == 0 ? 0.0 : sum / static_cast<double>(count);
    };
    BatchSummary summary = sums_;
    summary.mean_expanded_ratio = mean(sums_.mean_expanded_ratio, sums_.problems);
    summary.mean_cost_ratio_w1 = mean(sums_.mean_cost_ratio_w1, sums_.ratios_w1);
    summary.mean_cost_ratio_w10 = mean(sums_.mean_cost_ratio_w10, sums_.ratios_w10);
    return summary;
}

std::string summary_line(const BatchSummary& summary)
{
    auto ratios = [](const char* weight, std::size_t count, double mean, double worst) {
        if (count == 0)
            return std::string("; ") + weight + " none";
        return std::string("; ") + weight + " mean " + number_text(mean) + ", worst " +
               number_text(worst);
    };
    return std::to_string(summary.problems) +
           (summary.problems == 1 ? " problem, " : " problems, ") +
           std::to_string(summary.without_path) + " without a path; mean expanded w10/w1 " +
           number_text(summary.mean_expanded_ratio) + "; cost / optimal:" +
           ratios("w1", summary.ratios_w1, summary.mean_cost_ratio_w1, summary.worst_cost_ratio_w1)
               .substr(1) +
           ratios("w10", summary.ratios_w10, summary.mean_cost_ratio_w10,
                  summary.worst_cost_ratio_w10);
}

int default_jobs()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1U, static_cast<unsigned>(MAX_BATCH_JOBS)));
}

int run_batch_command(const std::string& scen_path, int jobs, AStar::MoveRule rule, bool progress,
                      std::ostream& err)
{
    const auto set = read_batch(scen_path);
    if (!set.value) {
        err << "pathmoor: " << set.error << std::endl;
        return cli::EXIT_BAD_FILE;
    }
    files::BlockOutput out(STDOUT_FILENO);
    out.stream() << batch_header();
    if (jobs == 0)
        jobs = default_jobs();
    BatchTally tally;
    const std::size_t count = set.value->problems.size();
    run_batch(*set.value, jobs, rule, [&](std::size_t index, const BatchRow& row) {
        out.stream() << batch_row(*set.value, index, row);
        tally.add(set.value->problems[index], row);
        if (progress)
            err << "\rpathmoor: " << index + 1 << " of " << count << " problems" << std::flush;
    });
    if (progress && count > 0)
        err << "\r\033[K" << std::flush;
    const std::string failure = out.finish();
    if (!failure.empty()) {
        err << "pathmoor: " << failure << std::endl;
        return cli::EXIT_BAD_FILE;
    }
    err << "pathmoor: " << summary_line(tally.summary()) << std::endl;
    return 0;
}

} // namespace pathmoor
