// The search engine's targets, each a whole process run side by side with
// the textbook yardstick (bench/textbook_astar.cpp), medians of RUNS runs:
//
//   engine_targets PATHMOOR [RUNS]
//
// - batch: `PATHMOOR --batch FILE --jobs 1` on 200 random problems of a
//   512 x 512 map with a fifth of its cells walled, against the yardstick
//   reading the same files and searching each problem at weights 1 and 10;
// - trace: `PATHMOOR --trace` of a 6-expansion problem on a 2048 x 2048 map
//   so walled, against the yardstick reading the map and searching at both
//   weights;
// - costs: the batch run with `--costs`, every cell costing 2, against the
//   same run without costs: the same expansions in the same order (every G
//   and H doubled exactly), so the ratio is what the costs add to a search;
//   and with random costs from 1 to 16, which make the searches expand more
//   (the estimate counts the cheapest cost), timed per expansion;
// - estimates and tie rules: the batch set's searches with each estimate
//   and each tie rule beside the defaults, per expansion and per tile
//   reached, timed in this process.
//
// Each side is timed by the CPU time of its process (user and system), which
// a loaded machine disturbs less than wall time, with its peak resident
// memory.
//
// Before timing it checks that the yardstick expands the same cells and
// finds the same costs as the program's search on every problem. Called as
// `engine_targets --yardstick SCEN`, it is the yardstick's own process; as
// `engine_targets --write FOLDER`, it writes both sets into FOLDER and
// prints the trace problem's argument (for the editor's timing in
// scripts/bench-engine.sh).

#include "textbook_astar.hpp"

#include "batch/batch.hpp"
#include "files/octile_map.hpp"
#include "formats/scenario_file.hpp"
#include "search/search.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int BATCH_SIDE = 512;
constexpr int BATCH_PROBLEMS = 200;
constexpr int TRACE_SIDE = 2048;

struct Problem {
    int sx, sy, tx, ty;
};

// Writes NAME.map (side x side, a fifth walled, fixed seed) and
// NAME.map.scen with the problems; returns the .scen path.
std::string write_set(const std::string& folder, const std::string& name, int side,
                      int random_problems, std::vector<Problem> problems)
{
    std::mt19937 random(28);
    std::bernoulli_distribution walled(0.2);
    std::vector<std::string> rows(static_cast<std::size_t>(side),
                                  std::string(static_cast<std::size_t>(side), '.'));
    for (std::string& row : rows)
        for (char& cell : row)
            cell = walled(random) ? '@' : '.';
    for (const Problem& p : problems) // the given problems' rows are kept free
        for (int y = std::min(p.sy, p.ty) - 1; y <= std::max(p.sy, p.ty) + 1; ++y)
            for (int x = std::min(p.sx, p.tx) - 1; x <= std::max(p.sx, p.tx) + 1; ++x)
                rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '.';
    std::uniform_int_distribution<int> coordinate(0, side - 1);
    auto free_cell = [&](int& x, int& y) {
        do {
            x = coordinate(random);
            y = coordinate(random);
        } while (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != '.');
    };
    for (int i = 0; i < random_problems; ++i) {
        Problem p{};
        free_cell(p.sx, p.sy);
        do
            free_cell(p.tx, p.ty);
        while (p.tx == p.sx && p.ty == p.sy);
        problems.push_back(p);
    }
    std::ofstream map(folder + "/" + name + ".map");
    map << "type octile\nheight " << side << "\nwidth " << side << "\nmap\n";
    for (const std::string& row : rows)
        map << row << '\n';
    std::string scen = folder + "/" + name + ".map.scen";
    std::ofstream out(scen);
    out << "version 1\n";
    for (const Problem& p : problems)
        out << "0\t" << name << ".map\t" << side << '\t' << side << '\t' << p.sx << '\t' << p.sy
            << '\t' << p.tx << '\t' << p.ty << "\t0\n";
    return scen;
}

// The yardstick's whole run: read the list and its map, search each problem
// at both weights, print one line per problem.
int yardstick(const std::string& scen_path)
{
    const auto set = pathmoor::read_batch(scen_path);
    if (!set.value) {
        std::fprintf(stderr, "%s\n", set.error.c_str());
        return 1;
    }
    std::unique_ptr<bench::TextbookAstar> search;
    const pathmoor::BatchMap* map = nullptr;
    for (const pathmoor::BatchProblem& p : set.value->problems) {
        if (p.map != map) {
            search.reset();
            search = std::make_unique<bench::TextbookAstar>(p.map->blocked);
            map = p.map;
        }
        for (const double weight : {1.0, 10.0}) {
            const auto r = search->search(p.start.x, p.start.y, p.target.x, p.target.y, weight);
            std::printf("%d %.8f ", r.expanded, r.cost.value_or(-1.0));
        }
        std::printf("\n");
    }
    return 0;
}

// Every problem at both weights: the yardstick must match the program.
bool same_searches(const std::string& scen_path)
{
    const auto set = pathmoor::read_batch(scen_path);
    if (!set.value)
        return false;
    for (const pathmoor::BatchProblem& p : set.value->problems) {
        const pathmoor::BatchRow row = pathmoor::run_problem(p, AStar::MoveRule::CornerCutting);
        for (const auto& [weight, outcome] :
             {std::pair{1.0, row.figures[0]}, std::pair{10.0, row.figures[1]}}) {
            bench::TextbookAstar search(p.map->blocked);
            const auto r = search.search(p.start.x, p.start.y, p.target.x, p.target.y, weight);
            if (r.expanded != outcome.expanded || r.cost != outcome.cost) {
                std::fprintf(stderr, "line %zu, weight %g: the yardstick differs\n", p.line,
                             weight);
                return false;
            }
        }
    }
    return true;
}

struct Sets {
    std::string batch;
    std::string trace;
};

// A costs file for the batch map: every cell a random cost from `low` to
// `high`, fixed seed.
void write_costs(const std::string& path, int low, int high)
{
    std::mt19937 random(29);
    std::uniform_int_distribution<int> cost(low, high);
    std::ofstream out(path);
    out << "pathmoor costs 1\n";
    for (int y = 0; y < BATCH_SIDE; ++y) {
        for (int x = 0; x < BATCH_SIDE; ++x)
            out << (x == 0 ? "" : " ") << cost(random);
        out << '\n';
    }
}

Sets write_sets(const std::string& folder)
{
    write_costs(folder + "/even.costs", 2, 2);
    write_costs(folder + "/random.costs", 1, 16);
    // Five steps along a free row: six expansions, the start's to the target's.
    return {write_set(folder, "batch", BATCH_SIDE, BATCH_PROBLEMS, {}),
            write_set(folder, "trace", TRACE_SIDE, 0, {{1000, 1000, 1005, 1000}})};
}

struct Run {
    double seconds;
    long peak_kib;
};

// One process, its output to /dev/null: CPU time and peak memory.
Run run(const std::vector<std::string>& args)
{
    std::fflush(stdout); // else the child's freopen writes it out again
    const pid_t child = ::fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        // execv takes writable strings: the child's own copies.
        std::vector<std::string> copies = args;
        std::vector<char*> argv;
        argv.reserve(copies.size() + 1);
        for (std::string& arg : copies)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", args[0].c_str());
        std::exit(1);
    }
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss};
}

// Runs `work` in a child process: whether it returned true.
template <typename Work>
bool in_child(Work work)
{
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0)
        std::_Exit(work() ? 0 : 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Pair {
    const char* what;
    std::vector<std::string> program;
    std::vector<std::string> yardstick;
    const char* names[2] = {"pathmoor", "yardstick"};
};

void compare(const Pair& pair, int runs)
{
    std::vector<double> program_s, yardstick_s;
    std::vector<long> program_kib, yardstick_kib;
    for (int i = 0; i < runs; ++i) {
        const Run p = run(pair.program);
        const Run y = run(pair.yardstick);
        program_s.push_back(p.seconds);
        yardstick_s.push_back(y.seconds);
        program_kib.push_back(p.peak_kib);
        yardstick_kib.push_back(y.peak_kib);
    }
    const double ps = median(program_s), ys = median(yardstick_s);
    const long pk = median(program_kib), yk = median(yardstick_kib);
    std::printf(
        "%-8s %s %8.1f ms %8ld KiB | %s %8.1f ms %8ld KiB | time %.2fx, "
        "memory %.2fx\n",
        pair.what, pair.names[0], ps * 1000, pk, pair.names[1], ys * 1000, yk, ps / ys,
        static_cast<double>(pk) / static_cast<double>(yk));
}

// The search time of every problem of the set at both weights, with
// `searches`' estimate and tie rule, per expansion and per tile reached
// (opened or closed): one state per map, reset between searches and timed
// from after the reset, in this process.
struct SearchWork {
    double per_expansion_ns;
    double per_reached_ns;
    long long expanded;
};

SearchWork search_work(const pathmoor::BatchSet& set, const AStar::SearchList& searches)
{
    std::unique_ptr<AStar::SearchState> state;
    const pathmoor::BatchMap* map = nullptr;
    AStar::SilentTrace silent;
    std::chrono::steady_clock::duration spent{};
    long long expanded = 0, reached = 0;
    for (const pathmoor::BatchProblem& problem : set.problems) {
        if (problem.map != map) {
            state.reset();
            state = std::make_unique<AStar::SearchState>(problem.start, problem.target,
                                                         problem.map->blocked, searches[0]);
            map = problem.map;
        }
        for (std::size_t i = 0; i < searches.size(); ++i) {
            state->reset(problem.start, problem.target, searches[i]);
            const auto begin = std::chrono::steady_clock::now();
            state->run(std::numeric_limits<int>::max(), silent);
            spent += std::chrono::steady_clock::now() - begin;
            expanded += state->total_expanded();
            reached +=
                static_cast<long long>(state->open_list().size() + state->closed_list().size());
        }
    }
    const double ns = std::chrono::duration<double, std::nano>(spent).count();
    return {ns / static_cast<double>(expanded), ns / static_cast<double>(reached), expanded};
}

// Each estimate and each tie rule beside the defaults, per expansion and
// per tile reached (the estimates expand and reach different numbers of
// tiles, in searches of different shapes), runs alternating, medians.
void compare_search_rules(const std::string& scen_path, int runs)
{
    const auto set = pathmoor::read_batch(scen_path);
    if (!set.value)
        return;
    std::vector<std::pair<std::string, AStar::SearchList>> lists;
    for (const AStar::Estimate estimate : {AStar::Estimate::Octile, AStar::Estimate::Chebyshev,
                                           AStar::Estimate::Manhattan, AStar::Estimate::Zero}) {
        AStar::SearchList list;
        list.estimate = estimate;
        lists.emplace_back(std::string("--heuristic ") + AStar::estimate_name(estimate), list);
    }
    for (const AStar::TieRule ties : {AStar::TieRule::HighG, AStar::TieRule::LowG,
                                      AStar::TieRule::Lifo, AStar::TieRule::Fifo}) {
        AStar::SearchList list;
        list.ties = ties;
        lists.emplace_back(std::string("--ties ") + AStar::tie_rule_name(ties), list);
    }
    for (const auto& [name, list] : lists) {
        std::vector<double> expansion_ratios, reached_ratios, chosen_ns;
        long long chosen_expanded = 0, default_expanded = 0;
        for (int i = 0; i < runs; ++i) {
            const SearchWork chosen = search_work(*set.value, list);
            const SearchWork plain = search_work(*set.value, AStar::SearchList{});
            expansion_ratios.push_back(chosen.per_expansion_ns / plain.per_expansion_ns);
            reached_ratios.push_back(chosen.per_reached_ns / plain.per_reached_ns);
            chosen_ns.push_back(chosen.per_expansion_ns);
            chosen_expanded = chosen.expanded;
            default_expanded = plain.expanded;
        }
        std::printf(
            "%-21s %6.1f ns per expansion, %9lld expanded (defaults %9lld) | "
            "per expansion %.2fx, per tile reached %.2fx the defaults\n",
            name.c_str(), median(chosen_ns), chosen_expanded, default_expanded,
            median(expansion_ratios), median(reached_ratios));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && std::string(argv[1]) == "--yardstick")
        return yardstick(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--write") {
        std::printf("%s:2\n", write_sets(argv[2]).trace.c_str());
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: engine_targets PATHMOOR [RUNS]\n");
        return 2;
    }
    const std::string pathmoor = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::string folder = "/tmp/engine-targets-XXXXXX";
    folder = ::mkdtemp(folder.data());
    // The sets are made and checked in child processes: a process started
    // from this one counts this one's memory at the fork in its own peak,
    // so this one stays small.
    const Sets sets{folder + "/batch.map.scen", folder + "/trace.map.scen"};
    in_child([&folder] {
        write_sets(folder);
        return true;
    });
    const auto& [batch, trace] = sets;
    const std::string self = "/proc/self/exe";
    char own[4096] = {};
    const ssize_t length = ::readlink(self.c_str(), own, sizeof own - 1);
    const std::string me = length > 0 ? std::string(own, static_cast<std::size_t>(length)) : "";
    int status = 0;
    if (!in_child([&batch = batch, &trace = trace] {
            return same_searches(batch) && same_searches(trace);
        })) {
        status = 1;
    } else {
        compare({"batch", {pathmoor, "--batch", batch, "--jobs", "1"}, {me, "--yardstick", batch}},
                runs);
        compare({"trace", {pathmoor, "--trace", trace + ":2"}, {me, "--yardstick", trace}}, runs);
        const std::vector<std::string> plain = {pathmoor, "--batch", batch, "--jobs", "1"};
        for (const char* costs : {"even", "random"}) {
            std::vector<std::string> costed = plain;
            costed.insert(costed.end(), {"--costs", folder + "/" + costs + ".costs"});
            compare({costs, costed, plain, {"costs", "no costs"}}, runs);
        }
        compare_search_rules(batch, runs);
    }
    std::system(("rm -rf '" + folder + "'").c_str());
    return status;
}
