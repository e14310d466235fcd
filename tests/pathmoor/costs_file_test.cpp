// Costs files: what they may hold, what they refuse, and where the costs
// go on a scenario.

#include "commands/trace.hpp"
#include "formats/costs_file.hpp"
#include "formats/scenario_document.hpp"
#include "formats/scenario_file.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using AStar::Position;
using namespace pathmoor;

// Splits the bytes into lines under COSTS_LIMITS, then parses them under the file name "f", so
// every expected error starts with "f:", followed by the line and column. The default bounds allow
// 8 columns and 8 rows; their last member is true where the limits come from a map, which changes
// the wording of an overrun.
files::Read<CellCosts> parse(const std::string& bytes, CostBounds bounds = {8, 8, false})
{
    const auto text = files::split_text_lines(bytes, "f", COSTS_LIMITS);
    EXPECT_TRUE(text.value) << text.error;
    // EXPECT_TRUE lets the helper carry on after a failed split, so empty lines stand in for the
    // value instead of an empty optional being read.
    return parse_costs(text.value.value_or(files::TextLines{}), "f", bounds);
}

TEST(CostsFile, ReadsPlainDecimalsAndWhatPercentGWrites)
{
    // Mixes a CRLF ending with plain ones and leaves the last line unended. The empty line still
    // counts as row 1, so "1 1 .5e1 3." fills row 2 and "1.000 007" row 3.
    const auto read = parse("pathmoor costs 1\r\n1 2.5 1e+06\n\n1 1 .5e1 3.\n1.000 007");
    ASSERT_TRUE(read.value) << read.error;
    // A cost of 1 is not stored, however it is spelled: "1.000" at (0, 3) leaves no entry, while
    // "007" beside it becomes 7 at (1, 3).
    const CellCosts expected = {{Position(1, 0), 2.5},
                                {Position(2, 0), 1e6},
                                {Position(2, 2), 5.0},
                                {Position(3, 2), 3.0},
                                {Position(1, 3), 7.0}};
    EXPECT_EQ(*read.value, expected);
    // The rows come back without the header line. Ones are written only to fill the columns before
    // a stored cost, and an empty row stays as an empty line so that later rows keep their number.
    EXPECT_EQ(write_cost_rows(*read.value), "1 2.5 1e+06\n\n1 1 5 3\n1 7\n");
}

// A saved cost reads back as the very value that was read: six digits are
// too few for some, and what six digits hold is written as before.
TEST(CostsFile, SavedCostsReadBackAsTheValuesRead)
{
    const struct {
        std::string written; // in a file
        std::string saved;   // as the writer gives it back
    } cases[] = {
        {"2.5", "2.5"},
        {"1000000", "1e+06"},
        {"100000", "100000"},
        {"12345.67", "12345.67"},
        {"999999.5", "999999.5"},
        {"1.0000001", "1.0000001"},
        {"1.1", "1.1"},
        {"1.0000000000000002", "1.0000000000000002"},
        {"3.3333333333333335", "3.3333333333333335"},
        {"123456.78901234567", "123456.78901234567"},
        {"999999.99999999988", "999999.9999999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const auto read = parse("pathmoor costs 1\n1 " + c.written + "\n");
        ASSERT_TRUE(read.value) << read.error;
        const std::string rows = write_cost_rows(*read.value);
        EXPECT_EQ(rows, "1 " + c.saved + "\n");
        const auto again = parse("pathmoor costs 1\n" + rows);
        ASSERT_TRUE(again.value) << again.error;
        EXPECT_EQ(*again.value, *read.value);
    }

    // The trace of the saved scenario is the trace before the save.
    Scenario scenario;
    scenario.pstart = std::make_unique<Position>(0, 0);
    scenario.ptarget = std::make_unique<Position>(4, 0);
    scenario.costs = *parse("pathmoor costs 1\n1 12345.67 12345.67 1.0000001 999999.5\n").value;
    const std::string saved = write_scenario(scenario);
    const auto text = files::split_text_lines(saved, "s", files::TextLimits{4096, 4096});
    ASSERT_TRUE(text.value);
    const auto reopened = parse_scenario(*text.value, "s");
    ASSERT_TRUE(reopened.value) << reopened.error;
    std::ostringstream before, after;
    ASSERT_TRUE(write_trace(scenario, before));
    ASSERT_TRUE(write_trace(*reopened.value, after));
    EXPECT_NE(before.str().find("G H F = 24691.3 "), std::string::npos) << before.str();
    EXPECT_EQ(after.str(), before.str());
}

// Row by row in the file, column first where a search reads them: read
// from bytes or a line at a time from a file, on a map's cells or not.
TEST(CostsFile, RowsLandColumnFirstWhereASearchReadsThem)
{
    const std::string bytes = "pathmoor costs 1\n1 5\n7 1 2\n";
    const std::string path = testing::TempDir() + "layout.costs";
    std::ofstream(path) << bytes;
    const std::vector<double> column_first = {1, 7, 5, 1, 1, 2};
    for (const CostBounds bounds : {CostBounds{3, 2, true}, CostBounds{8, 8, false}}) {
        SCOPED_TRACE(bounds.of_map ? "on a map" : "drawn");
        for (const auto& read : {parse(bytes, bounds), load_costs(path, bounds)}) {
            ASSERT_TRUE(read.value) << read.error;
            EXPECT_EQ(read.value->area(Position(0, 0), 3, 2).values(), column_first);
            EXPECT_EQ(read.value->at(Position(1, 0)), 5.0);
            EXPECT_EQ(read.value->at(Position(0, 1)), 7.0);
            EXPECT_EQ(read.value->at(Position(2, 1)), 2.0);
            EXPECT_EQ(read.value->size(), 3U);
        }
    }
    std::remove(path.c_str());

    // Rows that cost 1 after the last dearer one hold no numbers.
    std::string cheap_rows = "pathmoor costs 1\n1 3\n";
    for (int row = 0; row < 40; ++row)
        cheap_rows += "1 1 1\n";
    const auto read = parse(cheap_rows, {MAX_GRID_SIDE, MAX_GRID_SIDE, false});
    ASSERT_TRUE(read.value) << read.error;
    EXPECT_EQ(*read.value, (CellCosts{{Position(1, 0), 3.0}}));
}

TEST(CostsFile, EachBadFileGetsOneLineNamingWhereAndWhat)
{
    const std::string header = "pathmoor costs 1\n";
    const CostBounds map{3, 2, true};
    const struct {
        std::string bytes;
        CostBounds bounds;
        std::string error;
    } cases[] = {
        {"",
         {8, 8, false},
         "f:1:1: not a pathmoor costs file (the first line must read \"pathmoor costs 1\")"},
        {"pathmoor costs 2\n1\n",
         {8, 8, false},
         "f:1:1: not a pathmoor costs file (the first line must read \"pathmoor costs 1\")"},
        {header + "1 0.5\n", {8, 8, false}, "f:2:3: the cost '0.5' is below 1"},
        {header + "-2\n", {8, 8, false}, "f:2:1: the cost '-2' is below 1"},
        {header + "1000001\n", {8, 8, false}, "f:2:1: the cost '1000001' is above 1000000"},
        {header + "1 inf\n", {8, 8, false}, "f:2:3: the cost 'inf' is not finite"},
        {header + "nan\n", {8, 8, false}, "f:2:1: the cost 'nan' is not finite"},
        {header + "-inf\n", {8, 8, false}, "f:2:1: the cost '-inf' is not finite"},
        {header + "1 +NaN\n", {8, 8, false}, "f:2:3: the cost '+NaN' is not finite"},
        {header + "1e999\n", {8, 8, false}, "f:2:1: the cost '1e999' is above 1000000"},
        {header + "-1e400\n", {8, 8, false}, "f:2:1: the cost '-1e400' is below 1"},
        {header + "1 x\n", {8, 8, false}, "f:2:3: expected a cost (a number), found 'x'"},
        {header + "1  2\n", {8, 8, false}, "f:2:3: expected a cost (a number), found ''"},
        {header + "2 \n", {8, 8, false}, "f:2:3: expected a cost (a number), found ''"},
        {header + "1,5\n", {8, 8, false}, "f:2:1: expected a cost (a number), found '1,5'"},
        {header + "0x10\n", {8, 8, false}, "f:2:1: expected a cost (a number), found '0x10'"},
        {header + "1e\n", {8, 8, false}, "f:2:1: expected a cost (a number), found '1e'"},
        // Bytes a terminal would act on are shown by value, never echoed.
        {header + "\x1b]0;pwned\x07\x1b[2J\n",
         {8, 8, false},
         "f:2:1: unexpected byte 0x1b (a cost is a number)"},
        {header + "1 2\r\r\n", {8, 8, false}, "f:2:4: unexpected byte 0x0d (a cost is a number)"},
        {header + "1 2\xc3\xa9\n",
         {8, 8, false},
         "f:2:4: unexpected byte 0xc3 (a cost is a number)"},
        {header + "1\t2\n", {8, 8, false}, "f:2:2: unexpected byte 0x09 (a cost is a number)"},
        {header + "1 1 1 2\n", map, "f:2:7: a cost beyond the map's 3 columns"},
        {header + "1\n1\n1\n", map, "f:4:1: a cost beyond the map's 2 rows"},
        {header + "1 1 1 1\n", {3, 8, false}, "f:2:7: more than 3 columns"},
    };
    // The same faults read a line at a time from a file.
    const std::string file = testing::TempDir() + "bad.costs";
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        const auto read = parse(c.bytes, c.bounds);
        EXPECT_FALSE(read.value);
        EXPECT_EQ(read.error, c.error);
        std::ofstream(file, std::ios::binary) << c.bytes;
        EXPECT_EQ(load_costs(file, c.bounds).error, file + c.error.substr(1));
    }
    // A fault of a row comes before one of a later line the text reader
    // refuses, as the rows come first.
    std::ofstream(file, std::ios::binary) << header << "0\n" << std::string(60000, '1') << "\n";
    EXPECT_EQ(load_costs(file, {8, 8, false}).error, file + ":2:1: the cost '0' is below 1");
    std::ofstream(file, std::ios::binary) << header << "1\n" << std::string(60000, '1') << "\n";
    EXPECT_EQ(load_costs(file, {8, 8, false}).error,
              file + ":3:49153: line longer than 49152 characters");
    std::remove(file.c_str());
    // Empty rows past a map's last row hold no cost.
    EXPECT_TRUE(parse(header + "1\n1\n\n\n", map).value);
    // So also after the last row a file can hold, where a row is refused.
    std::string full = header;
    for (int row = 0; row < MAX_GRID_SIDE; ++row)
        full += "2\n";
    const CostBounds grid{MAX_GRID_SIDE, MAX_GRID_SIDE, false};
    const auto trailing = parse(full + "\n\r\n", grid);
    ASSERT_TRUE(trailing.value) << trailing.error;
    EXPECT_EQ(trailing.value->size(), static_cast<std::size_t>(MAX_GRID_SIDE));
    EXPECT_EQ(parse(full + "\n2\n", grid).error, "f:2051:1: more than 2048 rows");
}

TEST(CostsFile, CostsWidenTheSearchAreaAndGoToItsCells)
{
    Scenario scenario;
    scenario.pstart = std::make_unique<Position>(2, 2);
    scenario.ptarget = std::make_unique<Position>(3, 2);
    scenario.costs = {{Position(4, 1), 8.0}};
    std::ostringstream console;
    const auto request = scenario.viewer_request(console);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->N, 3);
    EXPECT_EQ(request->M, 2);
    // Column first over the area from (2, 1): (4, 1) is column 2, row 0.
    EXPECT_EQ(request->costs.values(), (std::vector<double>{1, 1, 1, 1, 8, 1}));
    scenario.costs.clear();
    EXPECT_TRUE(scenario.viewer_request(console)->costs.empty());
}

TEST(CostsFile, TheCostBrushPaintsOnlyCosts)
{
    Scenario scenario;
    scenario.unwalkables.insert(Position(1, 1));
    scenario.object_type = PLACE_COST;
    // The cell is already blocked, so this shows that a cost and a wall can share a cell and that
    // painting one leaves the other alone.
    scenario.left_click(Position(1, 1));
    EXPECT_EQ(scenario.cost_at(Position(1, 1)), FIRST_COST_BRUSH);
    EXPECT_EQ(scenario.unwalkables.count(Position(1, 1)), 1u);
    const auto revision = scenario.revision;
    scenario.left_click(Position(1, 1));
    EXPECT_EQ(scenario.revision, revision) << "the same cost again changes nothing";
    // Six steps up from the first brush must end at the maximum, and seven down from there at the
    // minimum.
    for (int i = 0; i < 6; ++i)
        scenario.scale_cost_brush(true);
    EXPECT_EQ(scenario.cost_brush, MAX_COST_BRUSH);
    for (int i = 0; i < 7; ++i)
        scenario.scale_cost_brush(false);
    EXPECT_EQ(scenario.cost_brush, MIN_COST_BRUSH);
    // With the cost brush still selected, a right click takes away the cost but not the wall under
    // it.
    scenario.right_click(Position(1, 1));
    EXPECT_TRUE(scenario.costs.empty());
    EXPECT_EQ(scenario.unwalkables.count(Position(1, 1)), 1u);
}

TEST(CostsFile, OpenedWithAScenarioOrAMap)
{
    const std::string dir = testing::TempDir();
    const std::string scenario = dir + "costs_open.pathmoor";
    const std::string map = dir + "costs_open.map";
    const std::string costs = dir + "costs_open.costs";
    // Each stream is a temporary destroyed at the end of its statement, which flushes and closes
    // the file before open_scenario reads it.
    std::ofstream(scenario) << "pathmoor scenario 1\nS.T\n";
    std::ofstream(map) << "type octile\nheight 1\nwidth 3\nmap\n...\n";
    std::ofstream(costs) << "pathmoor costs 1\n1 3 1 2\n";

    // The dear middle cell is entered at 3; the estimate stays 1 a cell, the
    // cheapest free cost; the cost of 2 widens the area by a column.
    std::ostringstream err;
    const auto opened = open_scenario(scenario, err, costs);
    ASSERT_TRUE(opened) << err.str();
    std::ostringstream trace;
    ASSERT_TRUE(write_trace(opened->scenario, trace));
    // Entering (1, 0) costs 3, (2, 0) adds 1 for G = 4, and (3, 0) adds 2 for G = 6. Cutting the
    // text at "total" leaves the expansion count out of the comparison.
    EXPECT_EQ(trace.str().substr(0, trace.str().find("total")),
              "not in open list\nG H F = 3 1 4\nnot in open list\nG H F = 4 0 4\n"
              "not in open list\nG H F = 6 1 7\n(0, 0) -> (1, 0) -> (2, 0)\n");

    // A map is 3 cells wide: the fourth cost lies beyond it.
    std::ostringstream map_err;
    EXPECT_FALSE(open_scenario(map, map_err, costs));
    EXPECT_EQ(map_err.str(), "pathmoor: " + costs + ":2:7: a cost beyond the map's 3 columns\n");
    std::ostringstream missing_err;
    // A costs file that cannot be read fails the whole opening, even though the scenario itself is
    // good, and the message names the costs file.
    EXPECT_FALSE(open_scenario(scenario, missing_err, dir + "none.costs"));
    EXPECT_NE(missing_err.str().find("none.costs"), std::string::npos);
    for (const std::string& file : {scenario, map, costs})
        std::remove(file.c_str());
}

} // namespace
