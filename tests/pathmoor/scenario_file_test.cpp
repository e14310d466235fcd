// Scenario files: the own format both ways, octile maps with a .scen line,
// what a file argument names, and the headless trace.

#include "commands/trace.hpp"
#include "formats/scenario_document.hpp"
#include "formats/scenario_file.hpp"
#include "temp_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using AStar::Position;
using namespace pathmoor;

// A failed split is reported with EXPECT, as ASSERT cannot return from a function with a result;
// the caller then goes on with no lines. The name "f" is what the expected messages of the parser
// begin with.
files::TextLines lines_of(const std::string& bytes)
{
    const auto read = files::split_text_lines(bytes, "f", {MAX_GRID_SIDE, MAX_GRID_SIDE + 8});
    EXPECT_TRUE(read.value) << read.error;
    return read.value.value_or(files::TextLines{});
}

// Fills the fields directly rather than by clicks, so the result does not depend on the editing
// rules. Extent and costs stay unset for the caller to add.
Scenario make(std::optional<Position> start, std::optional<Position> target,
              std::vector<Position> blocked)
{
    Scenario scenario;
    if (start)
        scenario.pstart = std::make_unique<Position>(*start);
    if (target)
        scenario.ptarget = std::make_unique<Position>(*target);
    scenario.unwalkables.insert(blocked.begin(), blocked.end());
    return scenario;
}

// Each ASSERT guards the dereference after it. A failing one leaves only this function, so the
// calling test goes on with its next check.
void expect_same(const Scenario& a, const Scenario& b)
{
    ASSERT_EQ(a.pstart != nullptr, b.pstart != nullptr);
    if (a.pstart) {
        EXPECT_TRUE(*a.pstart == *b.pstart);
    }
    ASSERT_EQ(a.ptarget != nullptr, b.ptarget != nullptr);
    if (a.ptarget) {
        EXPECT_TRUE(*a.ptarget == *b.ptarget);
    }
    EXPECT_TRUE(a.unwalkables == b.unwalkables);
    EXPECT_TRUE(a.costs == b.costs);
    ASSERT_EQ(a.map_extent.has_value(), b.map_extent.has_value());
    if (a.map_extent) {
        EXPECT_EQ(a.map_extent->columns, b.map_extent->columns);
        EXPECT_EQ(a.map_extent->rows, b.map_extent->rows);
    }
}

// Checks three things for each case: the exact bytes written, that reading them restores the
// scenario, and that writing the result again gives the same bytes. The literal bytes matter,
// because a writer and a reader that were wrong in the same way would still agree with each other.
TEST(ScenarioFile, SavedThenOpenedGivesTheSameScenarioAndTheSameBytes)
{
    struct Case {
        const char* name;
        Scenario scenario;
        std::string bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", make({}, {}, {}), "pathmoor scenario 1\n"});
    // A position is column, then row, so the target (1, 1) is the second character of the second
    // row.
    cases.push_back({"worked example", make(Position(0, 0), Position(1, 1), {}),
                     "pathmoor scenario 1\nS\n.T\n"});
    cases.push_back({"corner cutting",
                     make(Position(0, 0), Position(1, 1), {Position(1, 0), Position(0, 1)}),
                     "pathmoor scenario 1\nS#\n#T\n"});
    // A row ends at its last mark and the grid at its last marked row. Rows 1 and 2 hold nothing
    // but keep their line ends, or "#...S" would move up from row 3.
    cases.push_back({"rows of different lengths, an empty row",
                     make(Position(4, 3), {}, {Position(2, 0), Position(0, 3)}),
                     "pathmoor scenario 1\n..#\n\n\n#...S\n"});
    // The widest row there is: 2047 free cells and the mark, 2048 characters in all.
    cases.push_back({"target alone far out", make({}, Position(MAX_GRID_SIDE - 1, 1), {}),
                     "pathmoor scenario 1\n\n" + std::string(MAX_GRID_SIDE - 1, '.') + "T\n"});
    Scenario on_map = make(Position(0, 1), Position(2, 1), {Position(1, 1)});
    // The extent reaches beyond the last mark, down to row 3, so it has to be written out: the
    // rows alone would tell of only two. It also raises the header's number from 1 to 2.
    on_map.map_extent = files::GridSize{3, 4};
    cases.push_back({"on a map", std::move(on_map), "pathmoor scenario 2\nextent 3 4\n\nS#T\n"});
    Scenario costed = make(Position(0, 0), Position(2, 0), {Position(1, 1)});
    // Each costs row runs to its last cost other than 1, with 1 filling the gaps: (3, 2) becomes
    // "1 1 1 2.5" in the third row. The 64 at (1, 1) must survive although that cell is blocked.
    costed.costs = {{Position(1, 0), 4.0}, {Position(3, 2), 2.5}, {Position(1, 1), 64.0}};
    cases.push_back({"costs, one under a blocked cell", std::move(costed),
                     "pathmoor scenario 3\nS.T\n.#\ncosts\n1 4\n1 64\n1 1 1 2.5\n"});
    Scenario costed_map = make(Position(0, 0), {}, {});
    costed_map.map_extent = files::GridSize{2, 2};
    // The only cost is in row 1, so row 0 of the costs is an empty line. The value comes out as
    // 1e+06 and has to be read back from that form.
    costed_map.costs = {{Position(1, 1), 1000000.0}};
    cases.push_back({"costs on a map", std::move(costed_map),
                     "pathmoor scenario 3\nextent 2 2\nS\ncosts\n\n1 1e+06\n"});
    // The ASSERT stops the test before an empty result is dereferenced; the trace line says which
    // case was at work.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = write_scenario(c.scenario);
        EXPECT_EQ(bytes, c.bytes);
        const auto read = parse_scenario(lines_of(bytes), "f");
        ASSERT_TRUE(read.value) << read.error;
        expect_same(*read.value, c.scenario);
        EXPECT_EQ(write_scenario(*read.value), bytes);
    }
}

TEST(ScenarioFile, ReadsWhatAHandWrittenFileMayHold)
{
    // CRLF, no final line end, trailing free cells and empty rows.
    const auto read = parse_scenario(lines_of("pathmoor scenario 1\r\n.S..\r\n\r\n#T.."), "f");
    ASSERT_TRUE(read.value) << read.error;
    // The carriage returns must not count as cells, and the empty second row must count as a row:
    // this puts the blocked cell and the target in row 2.
    expect_same(*read.value, make(Position(1, 0), Position(1, 2), {Position(0, 2)}));
    // Writing brings the file to one form: plain line ends, no free cells after the last mark, and
    // a final line end. The empty row between marks stays.
    EXPECT_EQ(write_scenario(*read.value), "pathmoor scenario 1\n.S\n\n#T\n");

    // A scenario with costs on a map may hold nothing yet but its extent.
    const auto bare = parse_scenario(lines_of("pathmoor scenario 3\nextent 4 3\n"), "f");
    ASSERT_TRUE(bare.value) << bare.error;
    ASSERT_TRUE(bare.value->map_extent);
    EXPECT_EQ(bare.value->map_extent->columns, 4);
    EXPECT_EQ(bare.value->map_extent->rows, 3);
    EXPECT_TRUE(bare.value->costs.empty());
}

TEST(ScenarioFile, EachBadFileGetsOneLineNamingWhereAndWhat)
{
    const std::string header = "pathmoor scenario 1\n";
    // Where a line is missing altogether, the message has no column. A printable character is
    // quoted, while a space, a control byte or the first byte of a longer UTF-8 character is given
    // in hex. The word "costs" opens a section only under header 3; under header 1 it is a row
    // whose first cell is 'c'.
    const std::pair<std::string, std::string> cases[] = {
        {"",
         "f:1:1: not a pathmoor scenario (the first line must read \"pathmoor scenario 1\", "
         "\"pathmoor scenario 2\" or \"pathmoor scenario 3\")"},
        {"pathmoor scenario 4\n",
         "f:1:1: not a pathmoor scenario (the first line must read \"pathmoor scenario 1\", "
         "\"pathmoor scenario 2\" or \"pathmoor scenario 3\")"},
        {"pathmoor scenario 2\n", "f:2: missing \"extent WIDTH HEIGHT\""},
        {"pathmoor scenario 2\nS\n", "f:2:1: expected \"extent WIDTH HEIGHT\""},
        {"pathmoor scenario 2\nextent 0 3\n",
         "f:2:8: the extent's width and height must be numbers from 1 to 2048"},
        {"pathmoor scenario 2\nextent 3 2049\n",
         "f:2:10: the extent's width and height must be numbers from 1 to 2048"},
        {"pathmoor scenario 2\nextent 3 3\nS.x\n",
         "f:3:3: unexpected 'x' (a cell is one of . # S T)"},
        {header + "S..S\n", "f:2:4: a second start (the first is at line 2, column 1)"},
        {header + "T\n\n..T\n", "f:4:3: a second target (the first is at line 2, column 1)"},
        {header + "..x\n", "f:2:3: unexpected 'x' (a cell is one of . # S T)"},
        {header + ". .\n", "f:2:2: unexpected byte 0x20 (a cell is one of . # S T)"},
        {header + ".\r.\n", "f:2:2: unexpected byte 0x0d (a cell is one of . # S T)"},
        {header + "\xc3\xa9\n", "f:2:1: unexpected byte 0xc3 (a cell is one of . # S T)"},
        {header + "S\ncosts\n1 2\n", "f:3:1: unexpected 'c' (a cell is one of . # S T)"},
        {"pathmoor scenario 3\nS\ncosts\n1 0\n", "f:4:3: the cost '0' is below 1"},
        {"pathmoor scenario 3\nextent 2 2\nS\ncosts\n1 x\n",
         "f:5:3: expected a cost (a number), found 'x'"},
        {"pathmoor scenario 3\nS\ncosts\n2\x1b[2J\n",
         "f:4:2: unexpected byte 0x1b (a cost is a number)"},
    };
    for (const auto& [bytes, error] : cases) {
        // PrintToString escapes line ends and control bytes, so a failing case can be told apart
        // in the output.
        SCOPED_TRACE(::testing::PrintToString(bytes));
        const auto read = parse_scenario(lines_of(bytes), "f");
        EXPECT_FALSE(read.value);
        EXPECT_EQ(read.error, error);
    }
}

// How long a line may be is told by the file's first line: a scenario's
// costs row far longer than a map's row opens, a map's row as long is
// refused.
TEST(ScenarioFile, ItsFirstLineChoosesHowLongALineMayBe)
{
    const TempFolder temp("line-limits");
    // Holds 2048 numbers with a space between each two: 2048 + 2047 = 4095 characters, about twice
    // what a row of cells may have. The map below gets a row of this same length.
    std::string row = "2";
    for (int x = 1; x < MAX_GRID_SIDE; ++x)
        row += " 2";
    const std::string costed = temp / "long.pathmoor";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(costed) << "pathmoor scenario 3\nS.T\ncosts\n" << row << "\n";
    const auto opened = load_scenario(source_for_argument(costed));
    ASSERT_TRUE(opened.value) << opened.error;
    // The row of costs is longer than the row of marks, "S.T", and all its entries are kept.
    EXPECT_EQ(opened.value->scenario.costs.size(), static_cast<std::size_t>(MAX_GRID_SIDE));

    const std::string map = temp / "wide.map";
    std::ofstream(map) << "type octile\nheight 1\nwidth 2048\nmap\n"
                       << std::string(4095, '.') << "\n";
    EXPECT_EQ(load_scenario(source_for_argument(map)).error,
              map + ":5:2049: line longer than 2048 characters");
}

// A scenario holds rows 0 to 2047: a mark in the last row is read, one in
// the row after it refused; empty rows past the last stay harmless.
TEST(ScenarioFile, RowsEndAtTheLimit)
{
    // The start takes row 0 and the empty rows follow it, so the last text lands in row empty_rows
    // + 1.
    const auto rows = [](int empty_rows, const std::string& last) {
        return "pathmoor scenario 1\nS\n" +
               std::string(static_cast<std::size_t>(empty_rows), '\n') + last;
    };
    // 2046 empty rows put the text in row 2047, the last one allowed.
    const auto last_row = parse_scenario(lines_of(rows(MAX_GRID_SIDE - 2, "#T\n")), "f");
    ASSERT_TRUE(last_row.value) << last_row.error;
    EXPECT_TRUE(*last_row.value->ptarget == Position(1, MAX_GRID_SIDE - 1));

    const auto past = parse_scenario(lines_of(rows(MAX_GRID_SIDE - 1, "#T\n")), "f");
    EXPECT_EQ(past.error, "f:2050:1: more than 2048 rows");
    EXPECT_TRUE(parse_scenario(lines_of(rows(MAX_GRID_SIDE - 2, "T\n\n\n")), "f").value);
}

// Of these letters '@', 'O', 'T' and 'W' block, while '.', 'G' and 'S' are free. 'T' and 'S' are
// terrain here, not the target and start they mark in the own format.
const char MAP[] =
    "type octile\n"
    "height 3\n"
    "width 4\n"
    "map\n"
    ".@G.\n"
    "OTW.\n"
    "S...\n";

// Like lines_of, reports a failure and returns an empty map so that the caller can go on.
files::OctileMap map_of(const std::string& bytes)
{
    const auto read = files::parse_octile_map(lines_of(bytes), "m");
    EXPECT_TRUE(read.value) << read.error;
    return read.value.value_or(files::OctileMap{});
}

TEST(OctileMap, ItsBlockedCellsBecomeTheScenariosBlockedCells)
{
    const files::OctileMap map = map_of(MAP);
    EXPECT_EQ(map.width, 4);
    EXPECT_EQ(map.height, 3);
    Scenario expected =
        make({}, {}, {Position(1, 0), Position(0, 1), Position(1, 1), Position(2, 1)});
    // The map's size belongs to the scenario: the last column holds no blocked cell, so the width
    // of 4 could not be told from the blocked cells.
    expected.map_extent = files::GridSize{4, 3};
    Scenario scenario = scenario_map(map);
    expect_same(scenario, expected);

    // A search without a viewer reads the map's cells in place while the
    // area is the map, and a copy of its area once it is not.
    scenario.object_type = pathmoor::PLACE_START;
    // Both ends lie inside the 4 x 3 map, so the search area is still exactly the map on the first
    // round of the loop.
    scenario.left_click(Position(0, 0));
    scenario.object_type = pathmoor::PLACE_TARGET;
    scenario.left_click(Position(3, 2));
    std::ostringstream console;
    // The order matters: the second round blocks (5, 0), two columns past the map's edge, and the
    // scenario keeps that cell.
    for (const bool beyond : {false, true}) {
        SCOPED_TRACE(beyond);
        if (beyond) {
            scenario.object_type = pathmoor::PLACE_UNWALKABLE;
            scenario.left_click(Position(5, 0));
        }
        const auto search = scenario.headless_request(console);
        const auto shown = scenario.viewer_request(console);
        ASSERT_TRUE(search && shown);
        // The shared pointer tells which of the two ways was taken; the loops below then check
        // that both give the viewer's cells.
        EXPECT_EQ(search->shared_blocked != nullptr, !beyond);
        ASSERT_EQ(search->N, shown->N);
        for (int x = 0; x < shown->N; ++x)
            for (int y = 0; y < shown->M; ++y)
                EXPECT_EQ(search->area_blocked().blocked(x, y), shown->blocked.blocked(x, y));
    }
}

TEST(ScenLine, PlacesTheLinesStartAndGoalOnTheMap)
{
    const std::string scen =
        "version 1\n"
        "0\tmaps/m.map\t4\t3\t0\t2\t3\t0\t4.24264\n"
        "0 m.map 4 3 3 2 0 0 4.24264\n"
        "0\tm.map\t4\t3\t1\t0\t3\t0\t2\n"
        "0\tm.map\t5\t3\t0\t0\t3\t0\t2\n"
        "0\tm.map\t4\t3\t3\t2\t3\t2\t0\n"
        "0\tm.map\t4\t3\t4\t2\t3\t2\t0\n"
        "0\tm.map\t4\t3\t-1\t2\t3\t2\t0\n"
        "0\tm.map\t4\t3\n";
    const files::TextLines text = lines_of(scen);
    const auto problem = parse_scen_line(text, "s.scen", 2);
    ASSERT_TRUE(problem.value) << problem.error;
    // The folder is kept as written. Nothing is opened by that name here, because the map is
    // handed over separately.
    EXPECT_EQ(problem.value->map_name, "maps/m.map");
    const auto placed = place_problem(map_of(MAP), *problem.value, "s.scen", 2);
    ASSERT_TRUE(placed.value) << placed.error;
    EXPECT_TRUE(*placed.value->pstart == Position(0, 2));
    EXPECT_TRUE(*placed.value->ptarget == Position(3, 0));
    EXPECT_EQ(placed.value->unwalkables.size(), 4U);

    const std::pair<std::size_t, std::string> bad[] = {
        {1, "s.scen:1: problems begin on line 2"},
        {4, "s.scen:4: cell (1, 0) is blocked on the map"},
        {5, "s.scen:5: the line is for a 5 x 3 map; the map is 4 x 3"},
        {6, "s.scen:6: the start and the goal are the same cell (3, 2)"},
        {7, "s.scen:7: cell (4, 2) lies outside the 4 x 3 map"},
        {8, "s.scen:8:13: start x must be a number from 0 to 2048"},
        {9,
         "s.scen:9:1: expected 9 fields (bucket, map, width, height, start x, start y, goal "
         "x, goal y, length), found 4"},
        {10, "s.scen:10: no such line: the file has 9 lines"},
    };
    for (const auto& [line, error] : bad) {
        SCOPED_TRACE(line);
        auto read = parse_scen_line(text, "s.scen", line);
        // Placing is tried only for a line that was read, and its error takes the place of the
        // empty one, so one comparison serves both stages.
        if (read.value)
            read.error = place_problem(map_of(MAP), *read.value, "s.scen", line).error;
        EXPECT_EQ(read.error, error);
    }
    EXPECT_TRUE(parse_scen_line(text, "s.scen", 3).value) << "space-separated fields";
}

// A line asked for past the end names how many lines the file has, with or
// without a final line end.
TEST(ScenLine, ALinePastTheEndSaysHowManyLinesTheFileHas)
{
    // The process number in the name keeps test processes running side by side from overwriting
    // each other's file.
    const std::string path =
        ::testing::TempDir() + "past-end-" + std::to_string(::getpid()) + ".scen";
    // A final line end closes the last line and starts no new one, so the first three files all
    // have 2 lines. A second line end in a row does make an empty third line, and it counts.
    const std::pair<std::string, std::size_t> cases[] = {
        {"version 1\n0\tm.map\t4\t3\t0\t2\t3\t0\t4\n", 2},
        {"version 1\n0\tm.map\t4\t3\t0\t2\t3\t0\t4", 2},
        {"version 1\r\n0\tm.map\t4\t3\t0\t2\t3\t0\t4\r\n", 2},
        {"version 1\n0\tm.map\t4\t3\t0\t2\t3\t0\t4\n\n", 3},
        {"version 1", 1},
    };
    for (const auto& [bytes, lines] : cases) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        // Binary mode writes the "\r\n" case unchanged on any platform. Opening truncates, so
        // nothing remains of the case before.
        std::ofstream(path, std::ios::binary) << bytes;
        for (const std::size_t asked : {lines + 1, lines + 5}) {
            const auto loaded = load_scenario(ScenarioSource{path, asked});
            EXPECT_EQ(loaded.error, path + ":" + std::to_string(asked) +
                                        ": no such line: the file has " + std::to_string(lines) +
                                        " lines");
        }
    }
    std::remove(path.c_str());
}

TEST(ScenarioSource, ANameEndingInDotScenColonDigitsNamesALine)
{
    const std::pair<std::string, ScenarioSource> cases[] = {
        {"a.pathmoor", {"a.pathmoor", 0}},
        {"maps/x.map.scen:12", {"maps/x.map.scen", 12}},
        {"x.scen:0", {"x.scen", 0, true}},
        {"x.scen:", {"x.scen:", 0}},
        {"x.scen:1a", {"x.scen:1a", 0}},
        {"x.map:3", {"x.map:3", 0}},
        {"x.scen:9999999999", {"x.scen:9999999999", 0}},
    };
    for (const auto& [argument, source] : cases) {
        SCOPED_TRACE(argument);
        const ScenarioSource got = source_for_argument(argument);
        EXPECT_EQ(got.path, source.path);
        EXPECT_EQ(got.scen_line, source.scen_line);
        EXPECT_EQ(got.names_line(), source.names_line());
    }
}

TEST(Trace, IsTheConsoleOfBothSearchesWalkedToTheirEnd)
{
    // The worked example: every line of both searches.
    std::ostringstream trace;
    EXPECT_TRUE(write_trace(make(Position(0, 0), Position(1, 1), {}), trace));
    std::string expected;
    // One round for each search, weight 1 and then 10. A straight neighbour of the start is one
    // step from the target, so its values are 1 + 1 = 2 and then 1 + 10 = 11.
    for (const char* straight : {"1 1 2", "1 10 11"}) {
        const std::string values = std::string("G H F = ") + straight + "\n";
        // The first expansion opens (0, 1), (1, 0) and the target (1, 1), whose F of 1.41421 is
        // the smallest. The second takes the target and meets the two straight cells again; by way
        // of the target their G would be 2.41421, not below 1, so no parent changes.
        expected += "not in open list\n" + values + "not in open list\n" + values +
                    "not in open list\nG H F = 1.41421 0 1.41421\n" + "in open list\n" + values +
                    "in open list\n" + values + "(0, 0) -> (1, 1)\ntotal nodes expanded: 2\n";
    }
    EXPECT_EQ(trace.str(), expected);

    // A scenario lacking either end is refused before any search: the result is false and the one
    // line is all the output.
    const std::pair<Scenario, std::string> refused[] = {
        {make({}, Position(1, 1), {}), "no starting point\n"},
        {make(Position(1, 1), {}, {}), "no target point\n"},
    };
    for (const auto& [scenario, line] : refused) {
        std::ostringstream out;
        EXPECT_FALSE(write_trace(scenario, out));
        EXPECT_EQ(out.str(), line);
    }
}

} // namespace

namespace {

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison in the caller.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Boils a trace down to one line for each search. It relies on the path being written directly
// before the count: if the line before the count does not open with a bracket, the search found no
// path.
std::string last_lines_of_each_search(const std::string& trace)
{
    std::string kept;
    std::istringstream lines(trace);
    std::string line, previous;
    while (std::getline(lines, line)) {
        if (line.rfind("total nodes expanded", 0) == 0)
            kept += previous.rfind('(', 0) == 0 ? previous + "\n" : "no path\n";
        // Updated after the test, so that a count line still sees the line before it.
        previous = line;
    }
    return kept;
}

// The problem's fields are joined with tabs so that they can be pasted into a .scen line as they
// are.
TEST(MapTrace, AMapIsSearchedWholeInItsOwnCells)
{
    struct Case {
        const char* name;
        std::string rows; // the map's rows, each ended by '\n'
        int width, height;
        const char* problem; // start x, start y, goal x, goal y
        std::string paths;   // weight 1.0, then 10.0
    };
    // In the first case the path steps diagonally past the blocked centre, so cutting corners is
    // allowed. In the third, (2, 1) has 1 behind it and 1.41421 ahead, and (2, 2) the reverse:
    // equal at weight 1, where (2, 1) comes first by position, but at weight 10 it is 15.1421
    // against 11.4142, which favours (2, 2).
    const Case cases[] = {
        {"a ring around a wall, free on every edge", "...\n.@.\n...\n", 3, 3, "0\t1\t2\t1",
         "(0, 1) -> (1, 0) -> (2, 1)\n(0, 1) -> (1, 0) -> (2, 1)\n"},
        {"the way round is the free bottom row", "..@.\n..@.\n....\n", 4, 3, "1\t0\t3\t0",
         "(1, 0) -> (1, 1) -> (2, 2) -> (3, 1) -> (3, 0)\n"
         "(1, 0) -> (1, 1) -> (2, 2) -> (3, 1) -> (3, 0)\n"},
        {"no walls: map cells, not the start-goal rectangle's", "....\n....\n....\n", 4, 3,
         "1\t1\t3\t2", "(1, 1) -> (2, 1) -> (3, 2)\n(1, 1) -> (2, 2) -> (3, 2)\n"},
        {"trees and water block", ".T.\n.W.\n...\n", 3, 3, "0\t0\t2\t0",
         "(0, 0) -> (0, 1) -> (1, 2) -> (2, 1) -> (2, 0)\n"
         "(0, 0) -> (0, 1) -> (1, 2) -> (2, 1) -> (2, 0)\n"},
    };
    const TempFolder temp("map-trace");
    const std::string& folder = temp.path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string size = std::to_string(c.width) + "\t" + std::to_string(c.height);
        // Each case overwrites the files of the one before, and each stream closes at the end of
        // its statement, before the files are opened for reading.
        std::ofstream(folder + "/m.map")
            << "type octile\nheight " << c.height << "\nwidth " << c.width << "\nmap\n"
            << c.rows;
        std::ofstream(folder + "/m.map.scen")
            << "version 1\n0\tm.map\t" << size << "\t" << c.problem << "\t0\n";
        std::ostringstream err;
        // The ":2" picks the only problem line, and the map it names lies in the same folder.
        const auto opened = open_scenario(folder + "/m.map.scen:2", err);
        ASSERT_TRUE(opened) << err.str();
        std::ostringstream trace;
        EXPECT_TRUE(write_trace(opened->scenario, trace));
        EXPECT_EQ(last_lines_of_each_search(trace.str()), c.paths);

        // Saved in the own format and opened again: the same search.
        std::ofstream(folder + "/saved.pathmoor") << write_scenario(opened->scenario);
        // The extent must come through the save: in the case without walls nothing else in the
        // file tells how large the map was.
        const auto again = open_scenario(folder + "/saved.pathmoor", err);
        ASSERT_TRUE(again) << err.str();
        std::ostringstream trace_again;
        write_trace(again->scenario, trace_again);
        // The full traces are compared, not just the paths, so the order of the expansions must be
        // the same as well.
        EXPECT_EQ(trace_again.str(), trace.str());
    }
}

// A notice about the cells that open names the map only when they are the
// map's: a cost beyond its edge makes them the scenario's.
TEST(ScenarioExtent, IsTheMapOnlyWhenItHoldsExactlyTheMapsCells)
{
    Scenario drawn;
    drawn.pstart = std::make_unique<Position>(0, 0);
    EXPECT_STREQ(extent_name(drawn), "the scenario");
    Scenario on_map;
    on_map.map_extent = files::GridSize{3, 2};
    // (2, 1) is the last cell of the 3 x 2 map, so a cost there leaves the extent as it is.
    on_map.costs.set(Position(2, 1), 4.0);
    EXPECT_STREQ(extent_name(on_map), "the map");
    // (3, 0) is one column past the edge. A cost alone, with no mark on the cell, widens the
    // extent to 4 columns.
    on_map.costs.set(Position(3, 0), 4.0);
    EXPECT_STREQ(extent_name(on_map), "the scenario");
    EXPECT_EQ(scenario_extent(on_map).columns, 4);
}

TEST(ScenarioSave, GoesBackIntoAScenarioFileAndBesideAMapNeverOverIt)
{
    const TempFolder temp("scenario-save");
    const std::string& folder = temp.path();
    const std::string map_text = "type octile\nheight 1\nwidth 3\nmap\n.@.\n";
    std::ofstream(folder + "/m.map") << map_text;
    std::ofstream(folder + "/m.map.scen") << "version 1\n0\tm.map\t3\t1\t0\t0\t2\t0\t2\n";
    std::ofstream(folder + "/own.pathmoor") << "pathmoor scenario 1\nS\n";
    std::ofstream(folder + "/bare.pathmoor") << "pathmoor scenario 1"; // no line end

    const std::string on_map = "pathmoor scenario 2\nextent 3 1\n";
    // The cases depend on their order. The first save creates m.pathmoor, and the second takes
    // m-2.pathmoor from its line number; the third opens the map again, finds both names in use
    // and moves on to m-3.pathmoor. Files of the own format are saved under their own name.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {folder + "/m.map", folder + "/m.pathmoor", on_map + ".#\n"},
        {folder + "/m.map.scen:2", folder + "/m-2.pathmoor", on_map + "S#T\n"},
        // Both names are taken now.
        {folder + "/m.map", folder + "/m-3.pathmoor", on_map + ".#\n"},
        {folder + "/own.pathmoor", folder + "/own.pathmoor", "pathmoor scenario 1\nS\n"},
        // The header alone is an empty scenario of the own format.
        {folder + "/bare.pathmoor", folder + "/bare.pathmoor", "pathmoor scenario 1\n"},
    };
    for (const auto& [argument, saved, contents] : cases) {
        SCOPED_TRACE(argument);
        std::ostringstream err;
        auto opened = open_scenario(argument, err);
        ASSERT_TRUE(opened) << err.str();
        save_scenario(opened->scenario, opened->save_target, err);
        // The stream was also given to the opening, so this equality shows that opening wrote no
        // message.
        EXPECT_EQ(err.str(), "pathmoor: saved " + saved + "\n");
        EXPECT_EQ(slurp(saved), contents);
    }
    EXPECT_EQ(slurp(folder + "/m.map"), map_text);
    // A scenario on a map, opened from its own file, saves back into it.
    std::ostringstream err;
    auto reopened = open_scenario(folder + "/m-3.pathmoor", err);
    ASSERT_TRUE(reopened) << err.str();
    // Removes the only blocked cell. No marks remain, so the file saved below ends after its
    // extent line.
    reopened->scenario.right_click(Position(1, 0));
    save_scenario(reopened->scenario, reopened->save_target, err);
    EXPECT_EQ(err.str(), "pathmoor: saved " + folder + "/m-3.pathmoor\n");
    EXPECT_EQ(slurp(folder + "/m-3.pathmoor"), on_map);
}

} // namespace
