// Batch runs of a .scen file: the rows against the trace of the same
// problems, the same rows whatever the number of jobs, the published
// lengths under the movement rule that forbids cutting corners, and bad
// files refused before any row.

#include "batch/batch.hpp"
#include "commands/launch.hpp"
#include "commands/trace.hpp"
#include "files/number_text.hpp"
#include "formats/scenario_document.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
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

// Gives each test a fresh temporary folder with the map and the problem list already in it. Tests
// add more files through put and parse them through read; whatever they write under the folder
// goes when the test ends, so file names can repeat between tests.
class Batch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X's in place, so it needs a writable string; name.data() gives
        // it one, and the pointer it returns into name is copied into folder_ before name goes out
        // of scope.
        std::string name = ::testing::TempDir() + "batch-XXXXXX";
        folder_ = ::mkdtemp(name.data());
        // The map lands beside the list although SCEN calls it maps/fixture.map, and no maps
        // folder is made. Tests using scen_ therefore depend on the reader finding the map next to
        // the list.
        put("fixture.map", MAP);
        scen_ = put("fixture.map.scen", SCEN);
    }
    void TearDown() override
    {
        // The error_code overload reports a failed removal instead of throwing, so a leftover
        // folder does not fail a test that passed.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Writes text to a file in the test's folder, replacing an earlier one of that name, and
    // returns its full path. The name may hold a subfolder, as in sets/a.scen, but that folder
    // must exist first: a stream creates no directories.
    std::string put(const std::string& name, const std::string& text)
    {
        std::string path = folder_ + "/" + name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a caller opens the path. Binary mode keeps the newlines as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Parses one list that the test expects to be good. gtest's ASSERT macros need a function
    // returning void, so a failure is recorded here with EXPECT and an empty set comes back;
    // callers then see zero problems instead of dereferencing a missing value.
    BatchSet read(const std::string& path)
    {
        auto set = read_batch(path);
        EXPECT_TRUE(set.value) << set.error;
        return set.value ? std::move(*set.value) : BatchSet{};
    }

    std::string folder_;
    std::string scen_;
};

// A row without its time columns (us_w1, us_w10: the 13th and 14th).
std::string timeless(std::string row)
{
    // Twelve commas passed leave begin on the first character of the 13th field. The row must hold
    // at least 14 commas: a search that finds nothing would wrap npos + 1 to 0 and start again
    // from the front.
    std::size_t begin = 0;
    for (int comma = 0; comma < 12; ++comma)
        begin = row.find(',', begin) + 1;
    // The inner find stops at the comma between the two time fields, the outer one at the comma
    // after the second. Erasing through that comma joins the 12th field to the 15th with a single
    // comma left between them.
    const std::size_t end = row.find(',', row.find(',', begin) + 1);
    return row.erase(begin, end + 1 - begin);
}

// The rows of a shard (by default the whole set), without their time
// columns.
std::vector<std::string> rows_of(const BatchSet& set, int jobs, MoveRule rule, Shard shard = {})
{
    const std::vector<std::size_t> chosen = shard_problems(set.problems.size(), shard);
    std::vector<std::string> rows;
    // The callback appends without a lock and in the order it is called, so with several jobs
    // these tests rely on run_batch handing over rows one at a time and in the order of chosen.
    run_batch(set, chosen, jobs, rule, [&](std::size_t index, const BatchRow& row) {
        rows.push_back(timeless(batch_row(set, index, row)));
    });
    return rows;
}

// Cost and expansions of each search of a trace: the path's steps summed
// in the search's order, formatted as the trace formats numbers.
std::vector<std::string> outcomes_in_trace(const std::string& trace)
{
    // Reads the trace line by line: a path line sets cost, and the total that follows closes the
    // search and stores "cost,expansions". A trace of two searches thus gives two entries, in
    // trace order.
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
            // Splitting at ')' turns "(0, 1) (1, 0)" into "(0, 1" and " (1, 0"; a remainder
            // without '(' ends the path. That is why the pattern below has no closing bracket.
            while (std::getline(cells, token, ')')) {
                const std::size_t open = token.find('(');
                if (open == std::string::npos)
                    break;
                int nx = 0, ny = 0;
                std::sscanf(token.c_str() + open, "(%d, %d", &nx, &ny);
                // The first cell has no step leading to it. After that a step that changes both
                // coordinates adds sqrt 2 and another adds 1: (0, 0) (0, 1) (1, 2) gives 1 +
                // 1.41421 = 2.41421.
                if (!first)
                    length += (nx != x && ny != y) ? std::sqrt(2.0) : 1.0;
                x = nx;
                y = ny;
                first = false;
            }
            // A default stream prints six significant digits, so 2 + sqrt 2 becomes 3.41421.
            std::ostringstream text;
            text << length;
            cost = text.str();
        } else if (line.rfind("total nodes expanded: ", 0) == 0) {
            // The prefix is 22 characters long, so the rest of the line is the count. If no path
            // line came before it, cost is still empty and the entry starts with the comma.
            outcomes.push_back(cost + "," + line.substr(22));
            // Without this, a search that finds no path would take over the length of the search
            // before it.
            cost.clear();
        }
    }
    return outcomes;
}

// Uses the trace as an independent account of each problem: the batch row must show the same costs
// and expansions at both weights under both rules. The one-job rows serve as the reference for the
// two-job run.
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
            // One entry for each weight, weight 1 first; the comparisons below pair them by
            // position with fields 6 and 7, then 8 and 9.
            ASSERT_EQ(outcomes.size(), 2U);
            // line,start_x,start_y,goal_x,goal_y,optimal,cost_w1,expanded_w1,cost_w10,...
            std::vector<std::string> fields;
            std::istringstream row(rows[index]);
            for (std::string field; std::getline(row, field, ',');)
                fields.push_back(field);
            ASSERT_GE(fields.size(), 10U);
            EXPECT_EQ(fields[0], name);
            // The row's costs, at the trace's precision.
            auto cost = [](const std::string& field) {
                // Rows carry eight decimals and the trace fewer digits, so 3.41421356 is
                // reformatted to 3.41421 before comparing. An empty field, as for the walled-in
                // goal, is passed through because std::stod throws on it.
                return field.empty() ? field : files::number_text(std::stod(field));
            };
            EXPECT_EQ(cost(fields[6]) + "," + fields[7], outcomes[0]);
            EXPECT_EQ(cost(fields[8]) + "," + fields[9], outcomes[1]);
        }
    }
    // rfind with position 0 tests for a prefix. It pins the column order that the field numbers
    // above depend on and leaves the later columns open.
    EXPECT_EQ(batch_header().rfind("line,start_x,start_y,goal_x,goal_y,optimal,cost_w1,expanded_w1,"
                                   "cost_w10,expanded_w10,",
                                   0),
              0U);
}

// Any list of searches: each weight its own columns in the order given,
// each search's figures those of its trace under the same list.
TEST_F(Batch, EachWeightOfAListHasTheColumnsItsTraceShows)
{
    const BatchSet set = read(scen_);
    const AStar::SearchList searches{{1.0, 2.5, 0.0},
                                     AStar::Estimate::Octile,
                                     AStar::TieRule::HighG};
    EXPECT_EQ(batch_header(searches.weights),
              "line,start_x,start_y,goal_x,goal_y,optimal,cost_w1,expanded_w1,cost_w2.5,"
              "expanded_w2.5,cost_w0,expanded_w0,ratio_w1,ratio_w2.5,ratio_w0,us_w1,us_w2.5,"
              "us_w0,bucket,problem\n");
    for (const MoveRule rule : {MoveRule::CornerCutting, MoveRule::NoCornerCutting}) {
        for (std::size_t index = 0; index < set.problems.size(); ++index) {
            const std::string name = scen_ + ":" + std::to_string(index + 2);
            SCOPED_TRACE(name);
            const BatchRow row = run_problem(set.problems[index], {rule, searches});
            std::ostringstream err, trace;
            const auto opened = open_scenario(name, err);
            ASSERT_TRUE(opened) << err.str();
            write_trace(opened->scenario, trace, rule, searches);
            const std::vector<std::string> outcomes = outcomes_in_trace(trace.str());
            ASSERT_EQ(outcomes.size(), 3U);
            ASSERT_EQ(row.figures.size(), 3U);
            for (std::size_t i = 0; i < 3; ++i) {
                const SearchFigures& figures = row.figures[i];
                EXPECT_EQ((figures.cost ? files::number_text(*figures.cost) : "") + "," +
                              std::to_string(figures.expanded),
                          outcomes[i]);
            }
            // Each row field per weight: 6 + 2 per weight, then a ratio and a
            // time per weight, then the bucket and the problem.
            const std::string csv = batch_row(set, index, row);
            EXPECT_EQ(std::count(csv.begin(), csv.end(), ','), 6 + 4 * 3 + 1);
        }
    }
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
            if (!row.figures[0].cost) {
                EXPECT_EQ(problem.line, 6U);
                return;
            }
            if (rule == MoveRule::NoCornerCutting)
                EXPECT_NEAR(*row.figures[0].cost, problem.optimal_value, 1e-6)
                    << "line " << problem.line;
            else if (*row.figures[0].cost < problem.optimal_value - 1e-6)
                ++shorter;
        });
        const BatchSummary summary = tally.summary();
        EXPECT_EQ(summary.problems, 5U);
        EXPECT_EQ(summary.without_path, 1U);
        if (rule == MoveRule::NoCornerCutting) {
            EXPECT_NEAR(summary.cost_ratios[0].worst, 1.0, 1e-6);
        } else {
            EXPECT_EQ(shorter, 3) << "the fixture must tell the rules apart";
        }
    }
}

TEST_F(Batch, ABadFileOrMapIsRefusedWithItsPlaceBeforeAnySearch)
{
    put("other.map", "type octile\nheight 3\nwidth 9\nmap\n.........\n");
    const std::string good = "0\tfixture.map\t9\t3\t0\t0\t2\t2\t4\n";
    // One map more than a batch may name (with the good file's), each on a
    // line of its own.
    std::string too_many_maps = "version 1\n";
    for (std::size_t map = 0; map < MAX_BATCH_MAPS; ++map) {
        const std::string name = "m" + std::to_string(map) + ".map";
        put(name, "type octile\nheight 1\nwidth 2\nmap\n..\n");
        too_many_maps += "0\t" + name + "\t2\t1\t0\t0\t1\t0\t1\n";
    }
    const std::pair<std::string, std::string> cases[] = {
        {"", "b.scen:1:1: not a scenario list (the first line must read \"version N\")"},
        {"version 1\n" + good + "0\tfixture.map\t9\t3\t0\t0\t2\t2\n",
         "b.scen:3:1: expected 9 fields (bucket, map, width, height, start x, start y, goal x, "
         "goal y, length), found 8"},
        {"version 1\n0\tfixture.map\t9\t3\t\t0\t2\t2\t4\n",
         "b.scen:2:19: the start x field is empty"},
        {"version 1\n0\tfixture.map\t9\t3\t0\t0\t2\t2\t\n",
         "b.scen:2:27: the length field is empty"},
        {"version 1\n0\tfixture.map/\t9\t3\t0\t0\t2\t2\t4\n",
         "b.scen:2:3: the map field ends with '/': it names a folder, not a map"},
        {"version 1\n0\tfixture.map\t9\t3\t0\t0\t2\t2\tfar\n",
         "b.scen:2:27: the length must be a number, 0 or more"},
        {"version 1\n0\tfixture.map\t9\t3\t0\t0\t2\t2\t-4\n",
         "b.scen:2:27: the length must be a number, 0 or more"},
        {"version 1\n0\tfixture.map\t9\t3\t0\t0\t2\t2\t4x\n",
         "b.scen:2:27: the length must be a number, 0 or more"},
        {"version 1\n0\tfixture.map\t9\t3\t0\t0\t2\t2\t4,5\n",
         "b.scen:2:27: the length must be a number, 0 or more"},
        {"version 1\n" + good + "0\tfixture.map\t9\t3\t1\t1\t2\t2\t4\n",
         "b.scen:3: cell (1, 1) is blocked on the map"},
        {"version 1\n0\tfixture.map\t9\t3\t9\t0\t2\t2\t4\n",
         "b.scen:2: cell (9, 0) lies outside the 9 x 3 map"},
        {"version 1\n0\tfixture.map\t9\t3\t0\t0\t0\t3\t4\n",
         "b.scen:2: cell (0, 3) lies outside the 9 x 3 map"},
        {"version 1\n0\tfixture.map\t9\t3\t2\t2\t2\t2\t4\n",
         "b.scen:2: the start and the goal are the same cell (2, 2)"},
        // A blank line holds no problem but counts as a line.
        {"version 1\n" + good + "\n0\tfixture.map\t9\t3\t1\t1\t2\t2\t4\n",
         "b.scen:4: cell (1, 1) is blocked on the map"},
        {"version 1\n0\tfixture.map\t9\t4\t0\t0\t2\t2\t4\n",
         "b.scen:2: the line is for a 9 x 4 map; the map is 9 x 3"},
        {"version 1\n0\tnone.map\t9\t3\t0\t0\t2\t2\t4\n",
         "none.map: cannot open: No such file or directory"},
        {"version 1\n" + good + "0\tother.map\t9\t3\t0\t0\t2\t2\t4\n",
         "other.map:6: the map ends after 1 of 3 rows"},
        {too_many_maps, "b.scen:1025: a batch names at most 1024 maps"},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text.substr(0, 200));
        const std::string path = put("b.scen", text);
        // Before the first row: a good file ahead of the bad one writes
        // nothing either.
        std::ostringstream err;
        BatchOptions options;
        options.files = {scen_, path};
        EXPECT_EQ(run_batch_command(options, err), 1);
        EXPECT_EQ(err.str(), "pathmoor: " + folder_ + "/" + error + "\n");
    }
}

TEST_F(Batch, CostsFileGivesEveryMapItsCostsAndTheWeightOneCostsAreTheLeast)
{
    // Two 3 x 2 maps, one with a wall at (1, 1); (1, 0) costs 5 on both.
    put("open.map", "type octile\nheight 2\nwidth 3\nmap\n...\n...\n");
    put("walled.map", "type octile\nheight 2\nwidth 3\nmap\n...\n.@.\n");
    const std::string scen = put("costs.scen",
                                 "version 1\n"
                                 "0\topen.map\t3\t2\t0\t0\t2\t0\t2\n"
                                 "0\topen.map\t3\t2\t0\t0\t1\t0\t1\n"
                                 "0\topen.map\t3\t2\t1\t0\t2\t0\t1\n"
                                 "0\twalled.map\t3\t2\t0\t0\t2\t0\t2\n");
    const std::string costs = put("five.costs", "pathmoor costs 1\n1 5\n");
    BatchSet set = read(scen);
    const auto read_costs = read_set_costs(set, costs);
    ASSERT_TRUE(read_costs.value) << read_costs.error;
    for (BatchProblem& problem : set.problems)
        problem.costs = &*read_costs.value;
    // Round the dear cell (two diagonals) rather than through it (5 + 1);
    // into it, the cost of the cell entered; out of it, the cheap cell's.
    // With the wall below it, the dear cell is the only way: 5 + 1.
    const double expected_w1[] = {2 * std::sqrt(2.0), 5.0, 1.0, 6.0};
    run_batch(set, 2, MoveRule::CornerCutting, [&](std::size_t index, const BatchRow& row) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(row.figures[0].cost && row.figures[1].cost);
        EXPECT_NEAR(*row.figures[0].cost, expected_w1[index], 1e-9);
        EXPECT_GE(*row.figures[1].cost, *row.figures[0].cost - 1e-9);
    });

    // A cost one column beyond the narrower map stops the run before a row.
    const std::string wide = put("wide.costs", "pathmoor costs 1\n1 1 1 2\n");
    std::ostringstream err;
    BatchOptions options;
    options.files = {scen};
    options.costs_file = wide;
    EXPECT_EQ(run_batch_command(options, err), 1);
    EXPECT_EQ(err.str(), "pathmoor: " + wide + ":2:7: a cost beyond the map's 3 columns\n");
}

TEST_F(Batch, CostsHaveEightDecimalsAndRatiosFullPrecisionAndAZeroLengthLeavesTheRatioEmpty)
{
    const BatchSet set = read(put("z.scen",
                                  "version 1\n"
                                  "7\tfixture.map\t9\t3\t0\t0\t2\t2\t3.41421356\n"
                                  "8\tfixture.map\t9\t3\t0\t1\t1\t0\t0\n"
                                  "9\tfixture.map\t9\t3\t0\t0\t1\t0\t.5\n"));
    const std::vector<std::string> rows = rows_of(set, 1, MoveRule::CornerCutting);
    ASSERT_EQ(rows.size(), 3U);
    const std::string name = folder_ + "/z.scen:";
    // (1 + sqrt 2) / 3.41421356 to the last bit.
    EXPECT_EQ(rows[0], name +
                           "2,0,0,2,2,3.41421356,3.41421356,6,3.41421356,4,"
                           "1.0000000006950633,1.0000000006950633,7,0\n");
    EXPECT_EQ(rows[1], name + "3,0,1,1,0,0,1.41421356,2,1.41421356,2,,,8,1\n");
    // A length may begin with its point, as the published sets write none.
    EXPECT_EQ(set.problems[2].optimal_value, 0.5);
    EXPECT_EQ(rows[2], name + "4,0,0,1,0,.5,1.00000000,2,1.00000000,2,2,2,9,2\n");
}

// A file name or a bucket that would end or split a CSV field is quoted,
// its quotes doubled; any other is written as it is.
TEST(BatchCsv, FieldsThatWouldBreakARowAreQuoted)
{
    const struct {
        std::string path, bucket;
        std::string line_field, bucket_field;
    } cases[] = {
        {"a.scen", "7", "a.scen:2", "7"},
        {"a\rb.scen", "x\ry", "\"a\rb.scen:2\"", "\"x\ry\""},
        {"say \"hi\".scen", "a,b", "\"say \"\"hi\"\".scen:2\"", "\"a,b\""},
        {"n\nl.scen", "\"", "\"n\nl.scen:2\"", "\"\"\"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        BatchSet set;
        set.scen_paths = {c.path};
        set.problems.push_back({0, 2, c.bucket, nullptr, {0, 0}, {1, 0}, "1", 1.0});
        const std::string row = batch_row(set, 0, BatchRow{{{1.0, 2, 0}, {1.0, 2, 0}}});
        EXPECT_EQ(row, c.line_field + ",0,0,1,0,1,1.00000000,2,1.00000000,2,1,1,0,0," +
                           c.bucket_field + ",0\n");
    }
}

// Rows of two files and a folder: in the order given, each naming its own
// file, the map read once, the problems counted over the whole run.
TEST_F(Batch, ManyFilesAndAFolderRunInTheOrderGivenWithOneReadOfTheirMap)
{
    const std::string sets = folder_ + "/sets";
    std::filesystem::create_directory(sets);
    // The same contents under a second path count as a separate map, which gives the count of two
    // below.
    put("sets/fixture.map", MAP);
    put("sets/b.scen", "version 1\n0\tfixture.map\t9\t3\t2\t0\t3\t1\t1.41421356\n");
    put("sets/a.scen", "version 1\n0\tfixture.map\t9\t3\t0\t0\t2\t2\t4\n");
    put("sets/notes.txt", "not a scenario list\n");
    // A file named directly keeps its place, while a folder stands for its .scen files sorted by
    // name: a.scen comes before b.scen although it was written later, and notes.txt is left out.
    const auto paths = batch_files({scen_, sets});
    ASSERT_TRUE(paths.value) << paths.error;
    EXPECT_EQ(*paths.value, (std::vector<std::string>{scen_, sets + "/a.scen", sets + "/b.scen"}));
    const BatchSet set = read(put("c.scen", "version 1\n0\tfixture.map\t9\t3\t4\t1\t5\t0\t6\n"));
    const auto many = read_batch({sets + "/b.scen", scen_, folder_ + "/c.scen", sets + "/a.scen"});
    ASSERT_TRUE(many.value) << many.error;
    EXPECT_EQ(many.value->maps.size(), 2U); // fixture.map here and in sets/
    const std::vector<std::string> rows = rows_of(*many.value, 2, MoveRule::CornerCutting);
    ASSERT_EQ(rows.size(), 8U);
    std::vector<std::string> names;
    names.reserve(rows.size());
    // Reduces a row to "file:line problem": the text between the last slash and the first comma,
    // then the text after the last comma, which still holds the newline.
    for (const std::string& row : rows)
        names.push_back(row.substr(row.rfind('/') + 1, row.find(',') - row.rfind('/') - 1) + " " +
                        row.substr(row.rfind(',') + 1));
    // Problem numbers run on across the files: b.scen takes 0, the fixture 1 to 5, c.scen 6 and
    // a.scen 7.
    EXPECT_EQ(names, (std::vector<std::string>{"b.scen:2 0\n", "fixture.map.scen:2 1\n",
                                               "fixture.map.scen:3 2\n", "fixture.map.scen:4 3\n",
                                               "fixture.map.scen:5 4\n", "fixture.map.scen:6 5\n",
                                               "c.scen:2 6\n", "a.scen:2 7\n"}));
    // Paths that are not folders are accepted here whatever their extension, even when nothing
    // exists there. Only a folder without any .scen file is an error at this stage.
    const auto empty = batch_files({folder_ + "/sets/fixture.map", folder_ + "/none"});
    ASSERT_TRUE(empty.value);
    std::filesystem::create_directory(folder_ + "/bare");
    EXPECT_EQ(batch_files({folder_ + "/bare"}).error,
              folder_ + "/bare: no .scen file in the folder");
    (void)set;
}

TEST_F(Batch, ShardsJoinedByProblemAreTheWholeRun)
{
    // Listing the file twice gives ten problems in which each name occurs twice, so only the
    // problem number tells a pair of rows apart.
    const auto twice = read_batch({scen_, scen_});
    ASSERT_TRUE(twice.value) << twice.error;
    const std::vector<std::string> whole = rows_of(*twice.value, 2, MoveRule::CornerCutting);
    ASSERT_EQ(whole.size(), 10U);
    // Ten problems do not divide evenly by 3 or 4, and with 12 shards at least two must be empty
    // and still run without error.
    for (const std::size_t count : {1U, 3U, 4U, 12U}) {
        SCOPED_TRACE(count);
        std::vector<std::pair<std::size_t, std::string>> joined;
        for (std::size_t index = 0; index < count; ++index) {
            // The last field is the problem's number in the whole set, not in its shard, so it can
            // restore the order; std::stoul stops at the newline after it.
            for (const std::string& row :
                 rows_of(*twice.value, 2, MoveRule::CornerCutting, {index, count}))
                joined.emplace_back(std::stoul(row.substr(row.rfind(',') + 1)), row);
        }
        // Pairs sort by number first. Comparing with the whole run then exposes a problem that was
        // dropped or that fell into two shards.
        std::sort(joined.begin(), joined.end());
        std::vector<std::string> rows;
        rows.reserve(joined.size());
        for (const auto& entry : joined)
            rows.push_back(entry.second);
        EXPECT_EQ(rows, whole);
    }
}

// A search that cannot allocate ends a sharded run at its own problem,
// named by its index over the whole run, after the whole rows before it;
// the worker takes no problem after it.
TEST_F(Batch, ASearchOutOfMemoryStopsTheWorkersAndNamesItsProblem)
{
    std::string lines = "version 1\n";
    for (int line = 0; line < 24; ++line)
        lines += "0\tfixture.map\t9\t3\t0\t0\t2\t2\t4\n";
    const BatchSet set = read(put("many.scen", lines));
    const std::vector<std::size_t> chosen = shard_problems(set.problems.size(), {1, 2});
    std::size_t searched = 0;
    const SearchStart failing_at_5 = [&](std::size_t problem) {
        ++searched;
        if (problem == 5)
            throw std::bad_alloc();
    };
    std::vector<std::size_t> written;
    const RunReport report = run_batch(
        set, chosen, 1, MoveRule::CornerCutting,
        [&](std::size_t index, const BatchRow&) { written.push_back(index); }, start_thread,
        failing_at_5);
    EXPECT_EQ(report.out_of_memory, std::optional<std::size_t>(5));
    EXPECT_EQ(written, (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(searched, 3U) << "problems taken after the failure";
}

// Worker threads that fail to start from the n-th: the run goes on with
// those that did, or on the calling thread alone, with the same rows.
TEST_F(Batch, AThreadThatCannotStartLeavesTheWorkToTheOthers)
{
    const BatchSet set = read(scen_);
    const std::vector<std::string> whole = rows_of(set, 1, MoveRule::CornerCutting);
    for (const std::size_t starts : {0U, 1U, 2U}) {
        SCOPED_TRACE(starts);
        std::size_t started = 0;
        // Stands in for starting a thread and throws what std::thread throws when the system has
        // no resources for one. The counter is neither atomic nor locked, so the run must start
        // its threads one after another.
        const ThreadStart failing = [&](std::function<void()> work) {
            // A failed start does not raise the counter, so once the limit is reached a further
            // attempt would fail as well.
            if (started == starts)
                throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
            ++started;
            return std::thread(std::move(work));
        };
        std::vector<std::string> rows;
        const RunReport report = run_batch(
            set, shard_problems(set.problems.size(), {}), 4, MoveRule::CornerCutting,
            [&](std::size_t index, const BatchRow& row) {
                rows.push_back(timeless(batch_row(set, index, row)));
            },
            failing);
        // Holds with 0 started threads too, when the calling thread has to work through the whole
        // set itself.
        EXPECT_EQ(rows, whole);
        EXPECT_EQ(report.threads_asked, 4U);
        EXPECT_EQ(report.threads_started, starts);
        EXPECT_FALSE(report.thread_failure.empty());
        EXPECT_FALSE(report.out_of_memory);
    }
}

// A hand-worked set of three problems: costs 2 and 5 for published lengths
// 2 and 4 (ratios 1 and 1.25), one without a path at weight 10.0.
TEST(BatchSummary, RunningTotalsOfAHandWorkedSet)
{
    const BatchProblem problems[] = {
        {0, 2, "0", nullptr, {0, 0}, {1, 1}, "2", 2.0},
        {0, 3, "0", nullptr, {0, 0}, {1, 1}, "4", 4.0},
        {0, 4, "1", nullptr, {0, 0}, {1, 1}, "3", 3.0},
    };
    const BatchRow rows[] = {
        {{{2.0, 4, 0}, {2.0, 2, 0}}},
        {{{5.0, 10, 0}, {6.0, 5, 0}}},
        {{{3.00001, 8, 0}, {std::nullopt, 8, 0}}},
    };
    BatchTally tally;
    tally.add(problems[0], rows[0]);
    EXPECT_EQ(summary_line(tally.summary()),
              "1 problem, 0 without a path; mean expanded w10/w1 0.5; cost / optimal: w1 mean 1, "
              "worst 1; w10 mean 1, worst 1");
    tally.add(problems[1], rows[1]);
    tally.add(problems[2], rows[2]);
    const BatchSummary summary = tally.summary();
    EXPECT_EQ(summary.without_path, 1U);
    EXPECT_DOUBLE_EQ(summary.mean_expanded_ratios[0], (0.5 + 0.5 + 1.0) / 3);
    EXPECT_DOUBLE_EQ(summary.cost_ratios[0].mean, (1.0 + 1.25 + 3.00001 / 3) / 3);
    EXPECT_DOUBLE_EQ(summary.cost_ratios[0].worst, 1.25);
    EXPECT_DOUBLE_EQ(summary.cost_ratios[1].mean, (1.0 + 1.5) / 2);
    EXPECT_DOUBLE_EQ(summary.cost_ratios[1].worst, 1.5);
    // Only the cost 5 for 4 lies beyond the tolerance (3.00001 for 3 does not).
    ASSERT_EQ(summary.differing, 1U);
    EXPECT_EQ(summary.first_differing[0].problem, &problems[1]);
    EXPECT_EQ(summary_line(summary, true).substr(summary_line(summary).size()),
              "; 1 w1 cost differs from optimal");
}

// Nothing to average says so: an empty run or shard, and published lengths
// of 0, which no cost ratio may divide by.
TEST(BatchSummary, WhatHasNoMeanSaysNone)
{
    EXPECT_EQ(summary_line(BatchTally().summary()),
              "0 problems, 0 without a path; mean expanded w10/w1 none; cost / optimal: w1 none; "
              "w10 none");
    const BatchProblem zero{0, 2, "0", nullptr, {0, 0}, {1, 1}, "0", 0.0};
    BatchTally tally;
    tally.add(zero, BatchRow{{{1.0, 2, 0}, {1.0, 2, 0}}});
    EXPECT_EQ(summary_line(tally.summary()),
              "1 problem, 0 without a path; mean expanded w10/w1 1; cost / optimal: w1 none; "
              "w10 none");
}

// The line names every weight of the list by its column name; one weight
// has nothing to set beside it, and the first weight's costs are checked.
TEST(BatchSummary, TheLineNamesTheWeightsOfTheList)
{
    const BatchProblem problem{0, 2, "0", nullptr, {0, 0}, {1, 1}, "2", 2.0};
    BatchTally one({2.5});
    one.add(problem, BatchRow{{{3.0, 4, 0}}});
    EXPECT_EQ(summary_line(one.summary(), true),
              "1 problem, 0 without a path; cost / optimal: w2.5 mean 1.5, worst 1.5; 1 w2.5 "
              "cost differs from optimal");
    BatchTally three({0, 1, 4});
    three.add(problem, BatchRow{{{2.0, 8, 0}, {2.0, 4, 0}, {std::nullopt, 2, 0}}});
    EXPECT_EQ(summary_line(three.summary(), true),
              "1 problem, 1 without a path; mean expanded w1/w0 0.5, w4/w0 0.25; cost / optimal: "
              "w0 mean 1, worst 1; w1 mean 1, worst 1; w4 none; 0 w0 costs differ from optimal");
}

// Costs below the published lengths, and only those, are what cutting
// corners does against lengths that count none.
TEST(BatchSummary, ANoteOnCornerCuttingOnlyWhenEveryDifferingCostIsBelow)
{
    const BatchProblem problem{0, 2, "0", nullptr, {0, 0}, {1, 1}, "4", 4.0};
    auto row = [](std::optional<double> w1) { return BatchRow{{{w1, 1, 0}, {w1, 1, 0}}}; };
    const std::string one =
        ", below its published length: that looks like corner cutting, "
        "which the published lengths do not count (--no-corner-cutting "
        "counts as they do)";
    const std::string each = ", each" + one.substr(1);
    struct Case {
        std::string what;
        std::vector<std::optional<double>> w1_costs;
        std::string note;
    };
    const std::vector<Case> cases = {
        {"none differs", {4.0, 4.00001}, ""},
        {"one below", {4.0, 3.5}, one},
        {"two below", {3.5, 3.9}, each},
        {"one below, one above", {3.5, 4.5}, ""},
        {"one below, one without a path", {3.5, std::nullopt}, ""},
    };
    for (const Case& c : cases) {
        BatchTally tally;
        for (const auto& cost : c.w1_costs)
            tally.add(problem, row(cost));
        EXPECT_EQ(corner_cutting_note(tally.summary()), c.note) << c.what;
    }
}

// The x of each weight-1.0 mark of a chart, by bucket, in the order drawn:
// each `<circle cx="X" ... class="mark expanded-w1" data-bucket="B"`.
std::vector<std::pair<std::string, double>> mark_xs(const std::string& svg)
{
    const std::string circle = "<circle cx=\"", mark = "class=\"mark expanded-w1\" data-bucket=\"";
    std::vector<std::pair<std::string, double>> xs;
    for (std::size_t at = svg.find(circle); at != std::string::npos;
         at = svg.find(circle, at + 1)) {
        const std::size_t end = svg.find('>', at);
        const std::size_t marked = svg.find(mark, at);
        if (end == std::string::npos || marked == std::string::npos || marked > end)
            continue;
        const std::size_t x = at + circle.size();
        const std::size_t bucket = marked + mark.size();
        xs.emplace_back(svg.substr(bucket, svg.find('"', bucket) - bucket),
                        std::stod(svg.substr(x, svg.find('"', x) - x)));
    }
    return xs;
}

std::vector<BucketMeans> buckets_named(const std::vector<std::string>& names)
{
    std::vector<BucketMeans> buckets;
    buckets.reserve(names.size());
    for (const std::string& name : names)
        buckets.push_back({name, {10.0, 5.0}, {1.5}});
    return buckets;
}

// Buckets that are numbers stand where their numbers put them: 1 a tenth
// of the way from 0 to 10. Named buckets, or numbers too far apart to
// place, are spread evenly in their order.
TEST(BatchPlot, NumberedBucketsStandByTheirNumbersOthersEvenly)
{
    struct Case {
        std::string what;
        std::vector<std::string> buckets;
        std::vector<double> shares; // of the way from the first mark to the last
    };
    const std::vector<Case> cases = {
        {"numbers", {"0", "1", "10"}, {0.0, 0.1, 1.0}},
        {"numbers with a fraction", {"-2", "0.5", "3", "8"}, {0.0, 0.25, 0.5, 1.0}},
        {"names", {"small", "1", "large"}, {0.0, 0.5, 1.0}},
        {"numbers too far apart", {"-1e308", "0", "1e308"}, {0.0, 0.5, 1.0}},
        {"not finite", {"0", "1", "inf"}, {0.0, 0.5, 1.0}},
    };
    for (const Case& c : cases) {
        const auto xs = mark_xs(plot_svg(buckets_named(c.buckets), "t"));
        ASSERT_EQ(xs.size(), c.buckets.size()) << c.what;
        const double span = xs.back().second - xs.front().second;
        ASSERT_GT(span, 400.0) << c.what;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            EXPECT_EQ(xs[i].first, c.buckets[i]) << c.what;
            EXPECT_NEAR((xs[i].second - xs.front().second) / span, c.shares[i], 0.002)
                << c.what << ", bucket " << c.buckets[i];
        }
    }
    // A single bucket, or all at one number, stand in the middle.
    for (const auto& one : {std::vector<std::string>{"7"}, std::vector<std::string>{"x"}}) {
        const auto xs = mark_xs(plot_svg(buckets_named(one), "t"));
        ASSERT_EQ(xs.size(), 1U);
        EXPECT_NEAR(xs[0].second, 460.0, 0.1) << one[0];
    }
}

// Buckets that are all numbers come in the order of their numbers, not of
// their text or of their first rows; the expansions' axis runs at least
// from 1 to 10; a bucket's bytes that XML cannot hold are replaced.
TEST(BatchPlot, BucketOrderTheSmallestAxisAndUnsafeBytes)
{
    BucketTally tally;
    for (const char* bucket : {"10", "2", "1.5"}) {
        BatchProblem problem;
        problem.bucket = bucket;
        tally.add(problem, BatchRow{{{1.0, 3, 0}, {1.0, 2, 0}}});
    }
    std::vector<std::string> order;
    for (const BucketMeans& means : tally.means())
        order.push_back(means.bucket);
    EXPECT_EQ(order, (std::vector<std::string>{"1.5", "2", "10"}));

    const std::string svg = plot_svg({{"a\x7f\x01"
                                       "b",
                                       {3.0, 5.0},
                                       {1.0}}},
                                     "t");
    EXPECT_NE(svg.find(">1e0</text>"), std::string::npos);
    EXPECT_NE(svg.find(">1e1</text>"), std::string::npos);
    EXPECT_EQ(svg.find(">1e2</text>"), std::string::npos);
    EXPECT_NE(svg.find("data-bucket=\"a??b\""), std::string::npos);
    EXPECT_EQ(svg.find_first_of(std::string("\x7f\x01")), std::string::npos);
}

// A list of weights draws a series of marks per weight and a cost ratio
// per weight after the first, each in every bucket that has one.
TEST(BatchPlot, EachWeightOfTheListHasItsSeries)
{
    std::vector<BucketMeans> buckets;
    for (const char* name : {"0", "1", "2"})
        buckets.push_back({name, {40.0, 20.0, 10.0}, {1.25, 0.0}});
    const std::string svg = plot_svg(buckets, "t", {1.0, 2.5, 0.0});
    auto count = [&svg](const std::string& text) {
        std::size_t found = 0;
        for (std::size_t at = svg.find(text); at != std::string::npos; at = svg.find(text, at + 1))
            ++found;
        return found;
    };
    for (const char* series : {"expanded-w1\"", "expanded-w2.5\"", "expanded-w0\"", "ratio\""})
        EXPECT_EQ(count("class=\"mark " + std::string(series)), 3U) << series;
    EXPECT_EQ(count("class=\"mark ratio-w0\""), 0U) << "no bucket has both costs";
    EXPECT_EQ(count("class=\"mark legend\""), 4U);
}

// Buckets crowded together by their numbers keep their marks; their labels
// skip the ones that would run into the one before.
TEST(BatchPlot, CrowdedNumberedBucketsLabelOnlyWhatKeepsClear)
{
    const std::string svg = plot_svg(buckets_named({"0", "1", "2", "100"}), "t");
    EXPECT_EQ(mark_xs(svg).size(), 4U);
    auto labelled = [&svg](const std::string& bucket) {
        return svg.find("text-anchor=\"middle\">" + bucket + "</text>") != std::string::npos;
    };
    EXPECT_TRUE(labelled("0"));
    EXPECT_TRUE(labelled("100"));
    EXPECT_FALSE(labelled("1"));
    EXPECT_FALSE(labelled("2"));
}

TEST(BatchPlot, TheTitleNamesTheFilesAndTheOptionsThatChangeTheNumbers)
{
    EXPECT_EQ(plot_title({"maps/a.scen"}, {}), "pathmoor --batch maps/a.scen: per bucket");
    EXPECT_EQ(
        plot_title({"a.scen", "b.scen"}, {"--no-corner-cutting", "--costs c", "--shard 1/4"}),
        "pathmoor --batch a.scen b.scen --no-corner-cutting --costs c --shard 1/4: per bucket");
    EXPECT_EQ(plot_title({"a", "b", "c", "d", "e"}, {}),
              "pathmoor --batch a b c (and 2 more): per bucket");
    // The title as the chart's text, markup escaped.
    const std::string svg = plot_svg(buckets_named({"1"}), plot_title({"<a&b>.scen"}, {}));
    EXPECT_NE(svg.find(">pathmoor --batch &lt;a&amp;b&gt;.scen: per bucket</text>"),
              std::string::npos);
}

} // namespace
