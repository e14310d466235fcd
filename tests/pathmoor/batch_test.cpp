// Batch runs of a .scen file: the rows against the trace of the same
// problems, the same rows whatever the number of jobs, the published
// lengths under the movement rule that forbids cutting corners, and bad
// files refused before any row.

#include "files/batch.hpp"
#include "files/launch.hpp"
#include "files/scenario_document.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using AStar::MoveRule;
using namespace pathmoor;

// A 9 x 3 map: a wall beside a corner at (1, 1), two walls meeting only at
// a corner, (4, 0) and (5, 1), and a cell walled in at (8, 1).
const char MAP[] =
    "type octile\n"
    "height 3\n"
    "width 9\n"
    "map\n"
    "....@..@@\n"
    ".@...@.@.\n"
    ".......@@\n";

// Optimal lengths worked out by hand for 8-connected moves that never cut
// a blocked cell's corner; with corner cutting the first three are
// shorter (1.41421, 3.41421, 1.41421).
const char SCEN[] =
    "version 1\n"
    "0\tmaps/fixture.map\t9\t3\t0\t1\t1\t0\t2\n"          // past one wall: round it
    "0\tmaps/fixture.map\t9\t3\t0\t0\t2\t2\t4\n"          // round the wall, no diagonal
    "0\tmaps/fixture.map\t9\t3\t4\t1\t5\t0\t6\n"          // between two walls: the long way
    "0\tmaps/fixture.map\t9\t3\t2\t0\t3\t1\t1.41421356\n" // in open ground
    "0\tmaps/fixture.map\t9\t3\t0\t0\t8\t1\t0\n";         // walled in: no path

class Batch : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = ::testing::TempDir() + "batch-XXXXXX";
        folder_ = ::mkdtemp(name.data());
        put("fixture.map", MAP);
        scen_ = put("fixture.map.scen", SCEN);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string put(const std::string& name, const std::string& text)
    {
        std::string path = folder_ + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    BatchSet read(const std::string& path)
    {
        auto set = read_batch(path);
        EXPECT_TRUE(set.value) << set.error;
        return set.value ? std::move(*set.value) : BatchSet{};
    }

    std::string folder_;
    std::string scen_;
};

// The rows without their time columns (the last two).
std::vector<std::string> rows_of(const BatchSet& set, int jobs, MoveRule rule)
{
    std::vector<std::string> rows;
    run_batch(set, jobs, rule, [&](std::size_t index, const BatchRow& row) {
        std::string text = batch_row(set, index, row);
        for (int column = 0; column < 2; ++column)
            text.erase(text.rfind(','));
        rows.push_back(text);
    });
    return rows;
}

// Cost and expansions of each search of a trace: the path's steps summed
// in the search's order, formatted as the trace formats numbers.
std::vector<std::string> outcomes_in_trace(const std::string& trace)
{
    std::vector<std::string> outcomes;
    std::istringstream lines(trace);
    std::string line, cost;
    while (std::getline(lines, line)) {
        if (line.rfind('(', 0) == 0) {
            double length = 0.0;
            int x = 0, y = 0;
            bool first = true;
            std::istringstream cells(line);
            std::string token;
            while (std::getline(cells, token, ')')) {
                const std::size_t open = token.find('(');
                if (open == std::string::npos)
                    break;
                int nx = 0, ny = 0;
                std::sscanf(token.c_str() + open, "(%d, %d", &nx, &ny);
                if (!first)
                    length += (nx != x && ny != y) ? std::sqrt(2.0) : 1.0;
                x = nx;
                y = ny;
                first = false;
            }
            std::ostringstream text;
            text << length;
            cost = text.str();
        } else if (line.rfind("total nodes expanded: ", 0) == 0) {
            outcomes.push_back(cost + "," + line.substr(22));
            cost.clear();
        }
    }
    return outcomes;
}

TEST_F(Batch, EachRowHoldsWhatTheTraceOfItsProblemShowsWithOneJobOrTwo)
{
    const BatchSet set = read(scen_);
    ASSERT_EQ(set.problems.size(), 5U);
    for (const MoveRule rule : {MoveRule::CornerCutting, MoveRule::NoCornerCutting}) {
        const std::vector<std::string> rows = rows_of(set, 1, rule);
        EXPECT_EQ(rows_of(set, 2, rule), rows);
        for (std::size_t index = 0; index < rows.size(); ++index) {
            const std::string name = scen_ + ":" + std::to_string(index + 2);
            SCOPED_TRACE(name);
            std::ostringstream err, trace;
            const auto opened = open_scenario(name, err);
            ASSERT_TRUE(opened) << err.str();
            write_trace(opened->scenario, trace, rule);
            const std::vector<std::string> outcomes = outcomes_in_trace(trace.str());
            ASSERT_EQ(outcomes.size(), 2U);
            // line,start_x,start_y,goal_x,goal_y,optimal,cost_w1,expanded_w1,cost_w10,...
            std::vector<std::string> fields;
            std::istringstream row(rows[index]);
            for (std::string field; std::getline(row, field, ',');)
                fields.push_back(field);
            ASSERT_GE(fields.size(), 10U);
            EXPECT_EQ(fields[0], name);
            EXPECT_EQ(fields[6] + "," + fields[7], outcomes[0]);
            EXPECT_EQ(fields[8] + "," + fields[9], outcomes[1]);
        }
    }
    EXPECT_EQ(batch_header().rfind("line,start_x,start_y,goal_x,goal_y,optimal,cost_w1,expanded_w1,"
                                   "cost_w10,expanded_w10,",
                                   0),
              0U);
}

TEST_F(Batch, WithoutCornerCuttingEveryPublishedLengthIsTheWeightOneCost)
{
    const BatchSet set = read(scen_);
    for (const MoveRule rule : {MoveRule::NoCornerCutting, MoveRule::CornerCutting}) {
        BatchTally tally;
        int shorter = 0;
        run_batch(set, 2, rule, [&](std::size_t index, const BatchRow& row) {
            const BatchProblem& problem = set.problems[index];
            tally.add(problem, row);
            if (!row.w1.cost) {
                EXPECT_EQ(problem.line, 6U);
                return;
            }
            if (rule == MoveRule::NoCornerCutting)
                EXPECT_NEAR(*row.w1.cost, problem.optimal_value, 1e-6) << "line " << problem.line;
            else if (*row.w1.cost < problem.optimal_value - 1e-6)
                ++shorter;
        });
        const BatchSummary summary = tally.summary();
        EXPECT_EQ(summary.problems, 5U);
        EXPECT_EQ(summary.without_path, 1U);
        if (rule == MoveRule::NoCornerCutting) {
            EXPECT_NEAR(summary.worst_cost_ratio_w1, 1.0, 1e-6);
        } else {
            EXPECT_EQ(shorter, 3) << "the fixture must tell the rules apart";
        }
    }
}

TEST_F(Batch, ABadFileOrMapIsRefusedWithItsPlaceBeforeAnySearch)
{
    put("other.map", "type octile\nheight 3\nwidth 9\nmap\n.........\n");
    const std::string good = "0\tfixture.map\t9\t3\t0\t0\t2\t2\t4\n";
    const std::pair<std::string, std::string> cases[] = {
        {"", "b.scen:1:1: not a scenario list (the first line must read \"version N\")"},
        {"version 1\n" + good + "0\tfixture.map\t9\t3\t0\t0\t2\t2\n",
         "b.scen:3:1: expected 9 fields (bucket, map, width, height, start x, start y, goal x, "
         "goal y, length), found 8"},
        {"version 1\n0\tfixture.map\t9\t3\t0\t0\t2\t2\tfar\n",
         "b.scen:2:27: the length must be a number, 0 or more"},
        {"version 1\n0\tfixture.map\t9\t3\t0\t0\t2\t2\t-4\n",
         "b.scen:2:27: the length must be a number, 0 or more"},
        {"version 1\n" + good + "0\tfixture.map\t9\t3\t1\t1\t2\t2\t4\n",
         "b.scen:3: cell (1, 1) is blocked on the map"},
        {"version 1\n0\tfixture.map\t9\t4\t0\t0\t2\t2\t4\n",
         "b.scen:2: the line is for a 9 x 4 map; the map is 9 x 3"},
        {"version 1\n0\tnone.map\t9\t3\t0\t0\t2\t2\t4\n",
         "none.map: cannot open: No such file or directory"},
        {"version 1\n" + good + "0\tother.map\t9\t3\t0\t0\t2\t2\t4\n",
         "other.map:6: the map ends after 1 of 3 rows"},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        const std::string path = put("b.scen", text);
        const auto set = read_batch(path);
        EXPECT_FALSE(set.value);
        EXPECT_EQ(set.error, folder_ + "/" + error);
    }
}

TEST(CommandLine, TheMovementRuleAndTheBatchOptions)
{
    struct Case {
        std::vector<const char*> args;
        bool trace, batch;
        int jobs;
        MoveRule rule;
        std::string error; // the first line on standard error; empty: none
    };
    const MoveRule cut = MoveRule::CornerCutting, no_cut = MoveRule::NoCornerCutting;
    const Case cases[] = {
        {{}, false, false, 0, cut, ""},
        {{"--no-corner-cutting"}, false, false, 0, no_cut, ""},
        {{"a.map", "--no-corner-cutting"}, false, false, 0, no_cut, ""},
        {{"--trace", "--no-corner-cutting", "a.map"}, true, false, 0, no_cut, ""},
        {{"--batch", "a.scen"}, false, true, 0, cut, ""},
        {{"--batch", "a.scen", "--jobs", "3", "--no-corner-cutting"}, false, true, 3, no_cut, ""},
        {{"--batch"}, false, false, 0, cut, "pathmoor: --batch needs a FILE"},
        {{"--batch", "a.scen", "b.scen"},
         false,
         false,
         0,
         cut,
         "pathmoor: unrecognised argument 'b.scen'"},
        {{"--batch", "a.scen", "--jobs", "0"},
         false,
         false,
         0,
         cut,
         "pathmoor: --jobs wants a number from 1 to 256, not '0'"},
        {{"--batch", "a.scen", "--jobs"}, false, false, 0, cut, "pathmoor: --jobs needs a value"},
        {{"--trace", "a.map", "--jobs", "2"},
         false,
         false,
         0,
         cut,
         "pathmoor: unrecognised argument '--jobs'"},
        {{"--trace", "--no-corner-cutting"},
         false,
         false,
         0,
         cut,
         "pathmoor: --trace needs a FILE"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"pathmoor"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string shown;
        for (const char* arg : c.args)
            shown += std::string(arg) + " ";
        SCOPED_TRACE(shown);
        std::ostringstream out, err;
        const auto got = read_command_line(static_cast<int>(argv.size()), argv.data(), out, err);
        if (!c.error.empty()) {
            EXPECT_EQ(std::get_if<int>(&got) != nullptr ? *std::get_if<int>(&got) : 0, 2);
            EXPECT_EQ(err.str().substr(0, err.str().find('\n')), c.error);
            continue;
        }
        const Launch* launch = std::get_if<Launch>(&got);
        ASSERT_NE(launch, nullptr) << err.str();
        EXPECT_EQ(launch->trace, c.trace);
        EXPECT_EQ(launch->batch, c.batch);
        EXPECT_EQ(launch->jobs, c.jobs);
        EXPECT_EQ(launch->rule, c.rule);
    }
}

} // namespace
