#pragma once

// pathmoor --batch: every problem of a .scen file searched at weight 1.0
// and 10.0 without a trace, one CSV row per problem in the file's order.
//
// The whole file and every map it names are read and checked before any
// search, so a bad line costs no output. The searches are independent
// (each has its own state; the maps are shared read-only), so they are
// spread over worker threads; the rows are written in the file's order and
// hold the same bytes whatever the number of workers, time columns aside.

#include "search/astar_records.hpp"
#include "files/text_file.hpp"

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pathmoor {

// The most problems a batch file may hold, and the most maps it may name.
constexpr std::size_t MAX_BATCH_PROBLEMS = 100000;
constexpr std::size_t MAX_BATCH_MAPS = 16;
// The most worker threads --jobs may ask for.
constexpr int MAX_BATCH_JOBS = 256;

// A map of a batch, shared by its problems: searched whole.
struct BatchMap {
    int width = 0;
    int height = 0;
    std::list<AStar::Position> blocked;
};

struct BatchProblem {
    std::size_t line = 0; // in the .scen file, counting from 1
    const BatchMap* map = nullptr;
    AStar::Position start{0, 0};
    AStar::Position target{0, 0};
    std::string optimal; // the published length as the file spells it
    double optimal_value = 0.0;
};

struct BatchSet {
    std::string scen_path; // as given: rows name problems "SCEN:LINE"
    std::vector<std::unique_ptr<BatchMap>> maps;
    std::vector<BatchProblem> problems;
};

// Reads and checks the whole .scen file and its maps: the first fault is
// one line "FILE:LINE:COL: what".
files::Read<BatchSet> read_batch(const std::string& scen_path);

// One search's outcome.
struct SearchOutcome {
    std::optional<double> cost; // the path's length; none without a path
    int expanded = 0;
    long long microseconds = 0;
};

struct BatchRow {
    SearchOutcome w1;
    SearchOutcome w10;
};

// Both searches of one problem.
BatchRow run_problem(const BatchProblem& problem, AStar::MoveRule rule);

// The CSV header, and the row of a problem, each ending with '\n'.
std::string batch_header();
std::string batch_row(const BatchSet& set, std::size_t index, const BatchRow& row);

// Runs every problem on `jobs` threads and hands each row to `write` in
// the file's order, as soon as it and every row before it are done.
void run_batch(const BatchSet& set, int jobs, AStar::MoveRule rule,
               const std::function<void(std::size_t, const BatchRow&)>& write);

// The figures of the summary line.
struct BatchSummary {
    std::size_t problems = 0;
    std::size_t without_path = 0;     // at either weight
    double mean_expanded_ratio = 0.0; // expanded at 10.0 over expanded at 1.0
    double mean_cost_ratio_w1 = 0.0;  // cost over the published length
    double worst_cost_ratio_w1 = 0.0;
    double mean_cost_ratio_w10 = 0.0;
    double worst_cost_ratio_w10 = 0.0;
    // How many problems each cost ratio covers: those with a path and a
    // published length above 0.
    std::size_t ratios_w1 = 0;
    std::size_t ratios_w10 = 0;
};
class BatchTally {
public:
    void add(const BatchProblem& problem, const BatchRow& row);
    BatchSummary summary() const;

private:
    BatchSummary sums_;
};
std::string summary_line(const BatchSummary& summary);

// The default number of jobs: the machine's cores.
int default_jobs();

// pathmoor --batch FILE on `jobs` threads (0: default_jobs()): CSV on
// standard output, a progress line on `err`
// when `progress` (standard error is a terminal), the summary on `err`;
// returns the exit status.
int run_batch_command(const std::string& scen_path, int jobs, AStar::MoveRule rule, bool progress,
                      std::ostream& err);

} // namespace pathmoor
