// The headless modes, pathmoor --trace and heatloom --field, run as a
// script would run them: without a display, their output on pipes. A bad
// file of either program gets one line on standard error, nothing on
// standard output and status 1.

#include "display_variable.hpp"
#include "process.hpp"
#include "text_lines.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using test_support::Outcome;

// Runs a program (or "sh" with a command) to its end with DISPLAY unset, so
// that nothing can open a window.
Outcome run(const std::string& binary, const std::vector<std::string>& args,
            const test_support::StartOptions& options = {})
{
    const test_support::DisplayVariable no_display(std::nullopt);
    return test_support::run_to_end(binary, args, options);
}

std::string temp_file(const std::string& name, const std::string& bytes)
{
    std::string path = ::testing::TempDir() + "headless-" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// The most memory a program held at once, in KiB, as the system counts it
// for the child.
long peak_kib(const std::string& binary, const std::vector<std::string>& args, int expected_status)
{
    const Outcome run = test_support::run_to_end(binary, args);
    EXPECT_EQ(run.status, expected_status);
    return run.peak_kib;
}

long field_peak_kib(const std::string& file)
{
    return peak_kib(HEATLOOM_BIN, {"--field", file}, 1);
}

// An objects file of long lines is refused at its first line too long for
// an objects file, never held whole first: it costs what a short bad file
// costs.
TEST(Headless, AHostileObjectsFileIsRefusedWithinTheObjectsLimits)
{
    const std::string head = "heatloom objects 1\n";
    std::string hostile = head;
    for (int line = 0; line < 16000; ++line)
        hostile += "ally 1 " + std::string(2040, '1') + "\n";
    const std::string hostile_file = temp_file("hostile.heatloom", hostile);
    const long hostile_peak = field_peak_kib(hostile_file);
    std::remove(hostile_file.c_str());
    const long small_peak = field_peak_kib(temp_file("small-bad.heatloom", head + "ally 1\n"));
    EXPECT_LT(hostile_peak, small_peak + 4L * 1024) << "a 32 MB file held in memory";
}

// Costs are held as one number per cell, shared with the search: a full
// map of costs adds about its 32 MB of numbers to what the map's trace
// holds, never a copy or a node per cell.
TEST(Headless, AFullMapOfCostsIsHeldOnce)
{
#ifdef GRIDBENCH_SANITIZE
    GTEST_SKIP() << "the sanitizers' own memory would be counted as the program's";
#endif
    const std::string scenario =
        temp_file("held.pathmoor",
                  "pathmoor scenario 2\nextent 2048 2048\nS" + std::string(100, '.') + "T\n");
    std::string rows = "pathmoor costs 1\n";
    std::string row = "1.5";
    for (int x = 1; x < 2048; ++x)
        row += x % 7 == 0 ? " 2.5" : " 1.5";
    for (int y = 0; y < 2048; ++y)
        rows += row + "\n";
    const std::string costs = temp_file("held.costs", rows);
    rows.clear();
    rows.shrink_to_fit();
    const long plain = peak_kib(PATHMOOR_BIN, {"--trace", scenario}, 0);
    const long costed = peak_kib(PATHMOOR_BIN, {"--trace", scenario, "--costs", costs}, 0);
    std::remove(costs.c_str());
    EXPECT_LE(costed, plain * 3 / 2 + 32L * 1024) << "plain " << plain << " KiB";
}

TEST(Headless, TraceAndFieldNeedNoDisplay)
{
    const Outcome trace =
        run(PATHMOOR_BIN,
            {"--trace", temp_file("corridor.pathmoor", "pathmoor scenario 1\nS.T\n")});
    EXPECT_EQ(trace.status, 0);
    EXPECT_TRUE(trace.err.empty()) << trace.err.front();
    const std::vector<std::string> one_search = {
        "not in open list",           "G H F = 1 1 2",          "not in open list", "G H F = 2 0 2",
        "(0, 0) -> (1, 0) -> (2, 0)", "total nodes expanded: 3"};
    std::vector<std::string> both = one_search;
    both.insert(both.end(),
                {"not in open list", "G H F = 1 10 11", "not in open list", "G H F = 2 0 2",
                 "(0, 0) -> (1, 0) -> (2, 0)", "total nodes expanded: 3"});
    EXPECT_EQ(trace.out, both);

    const std::string objects = temp_file("pair.heatloom", "heatloom objects 1\nally 1 0\n");
    const Outcome field = run(HEATLOOM_BIN, {"--field", objects, "--size", "4x2"});
    EXPECT_EQ(field.status, 0);
    EXPECT_TRUE(field.err.empty()) << field.err.front();
    EXPECT_EQ(field.out, (std::vector<std::string>{"32 64 32 16", "16 32 16 8"}));
    // A view of the same objects: a lone ally contests nothing.
    const Outcome tension =
        run(HEATLOOM_BIN, {"--field", objects, "--view", "tension", "--size", "4x2"});
    EXPECT_EQ(tension.status, 0);
    EXPECT_EQ(tension.out, field.out);
    const Outcome enemies =
        run(HEATLOOM_BIN, {"--field", objects, "--view", "enemies", "--size", "4x2"});
    EXPECT_EQ(enemies.out, (std::vector<std::string>{"0 0 0 0", "0 0 0 0"}));
    // The default is the field of the window at start-up: 17 x 13 cells.
    const Outcome whole = run(HEATLOOM_BIN, {"--field", objects});
    ASSERT_EQ(whole.out.size(), 13U);
    EXPECT_EQ(whole.out[0], "32 64 32 16 8 0 0 0 0 0 0 0 0 0 0 0 0");
}

std::string read_whole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Headless, PosthocWritesATraceFilePerSearchAndTheMapBesideTheWholeConsole)
{
    const std::string scenario =
        temp_file("posthoc.pathmoor", "pathmoor scenario 1\nS#T\n...\n#..\n");
    const Outcome plain = run(PATHMOOR_BIN, {"--trace", scenario, "--no-corner-cutting"});
    const std::string prefix = ::testing::TempDir() + "headless-posthoc";
    for (const char* name : {"-w1.trace.yaml", "-w10.trace.yaml", ".map"})
        std::remove((prefix + name).c_str());

    const Outcome traced =
        run(PATHMOOR_BIN, {"--trace", scenario, "--posthoc", prefix, "--no-corner-cutting"});
    EXPECT_EQ(traced.status, 0);
    EXPECT_TRUE(traced.err.empty()) << traced.err.front();
    EXPECT_EQ(traced.out, plain.out);
    EXPECT_EQ(read_whole(prefix + ".map"), "type octile\nheight 3\nwidth 3\nmap\n.@.\n...\n@..\n");
    for (const char* weight : {"-w1", "-w10"}) {
        const auto lines = split_lines(read_whole(prefix + weight + ".trace.yaml"));
        ASSERT_FALSE(lines.empty()) << weight;
        EXPECT_EQ(lines.front(), "version: 1.4.0");
        EXPECT_EQ(lines.back().rfind("  - { type: end, id: 2, pId: 5, x: 2, y: 0, g: 4, ", 0), 0U)
            << lines.back();
    }

    // The map the scenario comes from, named as the run's map, keeps its
    // bytes: its trees are blocked cells as the written map's '@' would be.
    const std::string map_stem = ::testing::TempDir() + "headless-trees";
    const std::string trees = "type octile\nheight 2\nwidth 3\nmap\n.T.\n...\n";
    std::ofstream(map_stem + ".map") << trees;
    std::ofstream(map_stem + ".map.scen")
        << "version 1\n0\theadless-trees.map\t3\t2\t0\t0\t2\t0\t2.8\n";
    const Outcome on_map =
        run(PATHMOOR_BIN, {"--trace", map_stem + ".map.scen:2", "--posthoc", map_stem});
    EXPECT_EQ(on_map.status, 0) << on_map.err.front();
    EXPECT_EQ(read_whole(map_stem + ".map"), trees);
    EXPECT_EQ(read_whole(map_stem + "-w1.trace.yaml").rfind("version: 1.4.0\n", 0), 0U);

    // A file of another kind under one of the names stays; the console is
    // whole all the same, and the run fails.
    std::ofstream(prefix + "-w10.trace.yaml") << "notes\n";
    const Outcome refused = run(PATHMOOR_BIN, {"--trace", scenario, "--posthoc", prefix});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, (std::vector<std::string>{"pathmoor: " + prefix +
                                                     "-w10.trace.yaml: not saved: the file "
                                                     "holds something else"}));
    EXPECT_EQ(refused.out, run(PATHMOOR_BIN, {"--trace", scenario}).out);
    EXPECT_EQ(read_whole(prefix + "-w10.trace.yaml"), "notes\n");
}

TEST(Headless, PicturesWithoutADisplayAreOneLineAfterTheWholeConsole)
{
    const std::string scenario = temp_file("png.pathmoor", "pathmoor scenario 1\nS.T\n");
    const std::string prefix = ::testing::TempDir() + "headless-png";
    const Outcome trace = run(PATHMOOR_BIN, {"--trace", scenario, "--png", prefix});
    EXPECT_EQ(trace.status, 1);
    EXPECT_EQ(trace.out, run(PATHMOOR_BIN, {"--trace", scenario}).out);
    EXPECT_EQ(trace.err, (std::vector<std::string>{
                             "pathmoor: " + prefix +
                             "-w1.png: not drawn: drawing needs an X display, though no window "
                             "opens, and DISPLAY is not set"}));

    const std::string objects = temp_file("png.heatloom", "heatloom objects 1\nally 1 0\n");
    const std::string picture = prefix + ".png";
    const Outcome field = run(HEATLOOM_BIN, {"--field", objects, "--png", picture});
    EXPECT_EQ(field.status, 1);
    EXPECT_EQ(field.out, run(HEATLOOM_BIN, {"--field", objects}).out);
    EXPECT_EQ(field.err.size(), 1U);
    EXPECT_FALSE(std::filesystem::exists(picture));
}

// --print-kinds writes the presets as a kinds file; --kinds with it changes
// nothing, and a user's own kinds name the objects of a file.
TEST(Headless, KindsFromAFileOfThePresetsGiveTodaysFieldAndCosts)
{
    const Outcome printed = run(HEATLOOM_BIN, {"--print-kinds"});
    EXPECT_EQ(printed.status, 0);
    ASSERT_EQ(printed.out.size(), 4U);
    EXPECT_EQ(printed.out[0], "heatloom kinds 1");
    std::string kinds_text;
    for (const std::string& line : printed.out)
        kinds_text += line + "\n";
    const std::string kinds = temp_file("presets.kinds", kinds_text);
    const std::string objects =
        temp_file("mixed.heatloom",
                  "heatloom objects 1\nally 2 2\nenemy 5 3\nbuilding 8 8\nwall 4 4\n");
    for (const char* mode : {"--field", "--costs"}) {
        SCOPED_TRACE(mode);
        const Outcome plain = run(HEATLOOM_BIN, {mode, objects});
        const Outcome with_kinds = run(HEATLOOM_BIN, {mode, objects, "--kinds", kinds});
        EXPECT_EQ(with_kinds.status, 0);
        EXPECT_TRUE(with_kinds.err.empty()) << with_kinds.err.front();
        EXPECT_EQ(with_kinds.out, plain.out);
    }

    const std::string own = temp_file("own.kinds",
                                      "heatloom kinds 1\nscout allies 0,0,255 "
                                      "3 sum 10 5 1\n");
    const std::string scouts = temp_file("scouts.heatloom", "heatloom objects 1\nscout 1 0\n");
    const Outcome field = run(HEATLOOM_BIN, {"--field", scouts, "--size", "4x2", "--kinds", own});
    EXPECT_EQ(field.status, 0);
    EXPECT_EQ(field.out, (std::vector<std::string>{"5 10 5 0", "1 5 1 0"}));
    // The presets' names mean nothing among the user's kinds.
    const Outcome unknown = run(HEATLOOM_BIN, {"--field", objects, "--kinds", own});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.out.empty());
    EXPECT_EQ(unknown.err,
              std::vector<std::string>{"heatloom: " + objects + ":2:1: expected scout or wall"});
    const std::string short_table =
        temp_file("short.kinds", "heatloom kinds 1\nscout allies 0,0,255 5 sum 10 5 1\n");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--field", scouts, "--kinds", short_table},
          std::vector<std::string>{"--kinds", short_table, scouts}}) {
        const Outcome bad = run(HEATLOOM_BIN, args);
        EXPECT_EQ(bad.status, 1);
        EXPECT_TRUE(bad.out.empty());
        EXPECT_EQ(bad.err, std::vector<std::string>{"heatloom: " + short_table +
                                                    ":2:34: too few values: size 5 with rule "
                                                    "sum needs 5, not 3"});
    }
}

// --spread N gives the field after N steps from nothing, --safest asks it
// (or the tables' sums) for the best cell within a walk.
TEST(Headless, SpreadingInfluenceAndTheSafestCellWithoutAWindow)
{
    const std::string objects =
        temp_file("spread.heatloom", "heatloom objects 1\nally 0 0\nenemy 3 0\nwall 1 1\n");
    const Outcome zero = run(HEATLOOM_BIN, {"--field", objects, "--size", "4x2", "--spread", "0"});
    EXPECT_EQ(zero.out, (std::vector<std::string>{"0 0 0 0", "0 0 0 0"}));
    const Outcome two = run(HEATLOOM_BIN, {"--field", objects, "--size", "4x2", "--spread", "2",
                                           "--momentum", "0", "--decay", "1"});
    EXPECT_EQ(two.status, 0);
    // Each side's neighbours take its 64 decayed by e across and by e^sqrt 2
    // on the diagonal; the wall takes nothing.
    EXPECT_EQ(two.out,
              (std::vector<std::string>{"64 23.5443 -23.5443 -64", "23.5443 0 -15.5595 -23.5443"}));
    const Outcome costs =
        run(HEATLOOM_BIN, {"--costs", objects, "--size", "4x2", "--spread", "1", "--k", "1"});
    EXPECT_EQ(costs.out, (std::vector<std::string>{"pathmoor costs 1", "1 1 1 65", "1 1 1 1"}));

    const Outcome safest = run(HEATLOOM_BIN, {"--field", objects, "--size", "4x2", "--safest",
                                              "2,1,3", "--spread", "2", "--momentum", "0"});
    EXPECT_EQ(safest.status, 0);
    EXPECT_EQ(safest.out, std::vector<std::string>{"safest (0, 0): value 64, 3 steps away"});
    const Outcome enemies = run(HEATLOOM_BIN, {"--field", objects, "--size", "4x2", "--safest",
                                               "2,1,1", "--side", "enemies"});
    EXPECT_EQ(enemies.out, std::vector<std::string>{"safest (3, 1): value -28, 1 step away"});
    const Outcome wall =
        run(HEATLOOM_BIN, {"--field", objects, "--size", "4x2", "--safest", "1,1,3"});
    EXPECT_EQ(wall.status, 1);
    EXPECT_TRUE(wall.out.empty());
    EXPECT_EQ(wall.err, std::vector<std::string>{"heatloom: --safest: cell (1, 1) is a wall"});
    // A long spread on a large field is refused before it starts.
    const Outcome long_spread =
        run(HEATLOOM_BIN, {"--field", objects, "--size", "2048x2048", "--spread", "100000"});
    EXPECT_EQ(long_spread.status, 1);
    EXPECT_TRUE(long_spread.out.empty());
    EXPECT_EQ(long_spread.err, std::vector<std::string>{"heatloom: --spread 100000: at most 2384 "
                                                        "steps on a 2048 x 2048 field"});
    for (const char* momentum : {"1", "-0.1", "x"}) {
        const Outcome wrong =
            run(HEATLOOM_BIN, {"--field", objects, "--spread", "3", "--momentum", momentum});
        EXPECT_EQ(wrong.status, 2);
        ASSERT_FALSE(wrong.err.empty());
        EXPECT_EQ(wrong.err[0], "heatloom: --momentum wants a number from 0 to below 1, not '" +
                                    std::string(momentum) + "'");
    }
}

TEST(Headless, ASearchWithoutStartOrTargetSaysWhatTheEditorSaysAndFails)
{
    const Outcome no_start =
        run(PATHMOOR_BIN, {"--trace", temp_file("no-start.pathmoor", "pathmoor scenario 1\n#T\n")});
    EXPECT_EQ(no_start.status, 1);
    EXPECT_EQ(no_start.out, std::vector<std::string>{"no starting point"});
    const Outcome no_target =
        run(PATHMOOR_BIN, {"--trace", temp_file("no-target.pathmoor", "pathmoor scenario 1\nS\n")});
    EXPECT_EQ(no_target.status, 1);
    EXPECT_EQ(no_target.out, std::vector<std::string>{"no target point"});
}

struct BadFile {
    const char* name;
    std::string binary;
    std::vector<std::string> args;
    std::string error; // the one line on standard error
};

TEST(Headless, EachBadFileGetsOneLineNothingOnStandardOutputAndStatusOne)
{
    const std::string dir = ::testing::TempDir();
    const std::string missing = dir + "headless-missing";
    const std::string binary = temp_file("binary", std::string("\x7f"
                                                               "ELF\x02\x01\x01\0\0\0",
                                                               10));
    const std::string nul =
        temp_file("nul.pathmoor", std::string("pathmoor scenario 1\nS.\0T\n", 25));
    const std::string two_starts = temp_file("two.pathmoor", "pathmoor scenario 1\nS\n..S\n");
    const std::string far = temp_file("far.heatloom", "heatloom objects 1\nally 3 -2147483649\n");
    const std::string map = temp_file("m.map", "type octile\nheight 1\nwidth 3\nmap\n.@.\n");
    const std::string scen =
        temp_file("m.map.scen", "version 1\n0\tmaps/headless-m.map\t3\t1\t0\t0\t2\t0\t2\n");
    // Its first problem is good; the second starts on the wall.
    const std::string bad_batch =
        temp_file("bad.scen",
                  "version 1\n0\tmaps/headless-m.map\t3\t1\t0\t0\t2\t0\t2\n"
                  "0\tmaps/headless-m.map\t3\t1\t1\t0\t2\t0\t2\n");
    const std::string escapes =
        temp_file("escapes.costs", "pathmoor costs 1\n\x1b]0;pwned\x07\x1b[2J\n");
    const std::string lost =
        temp_file("lost.scen", "version 1\n0\tnowhere.map\t3\t1\t0\t0\t2\t0\t2\n");
    // An endless line arrives through a pipe: the reader stops at its limit.
    const std::string endless_pathmoor =
        "tr '\\0' . < /dev/zero | " + std::string(PATHMOOR_BIN) + " --trace /dev/stdin";
    const std::string endless_heatloom =
        "yes 'ally 1 1' | " + std::string(HEATLOOM_BIN) + " --field /dev/stdin";

    const std::vector<BadFile> cases = {
        {"missing",
         PATHMOOR_BIN,
         {"--trace", missing},
         "pathmoor: " + missing + ": cannot open: No such file or directory"},
        {"directory",
         HEATLOOM_BIN,
         {"--field", dir},
         "heatloom: " + dir + ": is a directory, not a file"},
        {"binary",
         PATHMOOR_BIN,
         {"--trace", binary},
         "pathmoor: " + binary + ":1:8: NUL byte (not a text file)"},
        {"NUL byte",
         PATHMOOR_BIN,
         {"--trace", nul},
         "pathmoor: " + nul + ":2:3: NUL byte (not a text file)"},
        {"two starts",
         PATHMOOR_BIN,
         {"--trace", two_starts},
         "pathmoor: " + two_starts + ":3:3: a second start (the first is at line 2, column 1)"},
        {"past the int range",
         HEATLOOM_BIN,
         {"--field", far},
         "heatloom: " + far + ":2:8: row must be a whole number from -2147483648 to 2147483647"},
        {".scen line past the end",
         PATHMOOR_BIN,
         {"--trace", scen + ":3"},
         "pathmoor: " + scen + ":3: no such line: the file has 2 lines"},
        {".scen line 0",
         PATHMOOR_BIN,
         {"--trace", scen + ":0"},
         "pathmoor: " + scen + ": problems begin on line 2"},
        {"costs that would retitle and clear the terminal",
         PATHMOOR_BIN,
         {"--trace", scen + ":2", "--costs", escapes},
         "pathmoor: " + escapes + ":2:1: unexpected byte 0x1b (a cost is a number)"},
        {".scen line naming a missing map",
         PATHMOOR_BIN,
         {"--trace", lost + ":2"},
         "pathmoor: " + dir + "nowhere.map: cannot open: No such file or directory"},
        {"a batch with a bad line after a good one",
         PATHMOOR_BIN,
         {"--batch", bad_batch, "--jobs", "2"},
         "pathmoor: " + bad_batch + ":3: cell (1, 0) is blocked on the map"},
        {"endless line",
         "sh",
         {"-c", endless_pathmoor},
         "pathmoor: /dev/stdin:1:2049: line longer than 2048 characters"},
        {"endless lines",
         "sh",
         {"-c", endless_heatloom},
         "heatloom: /dev/stdin:4294306:1: more than 4294305 lines"},
        {"the editor on a bad file",
         HEATLOOM_BIN,
         {binary},
         "heatloom: " + binary + ":1:8: NUL byte (not a text file)"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = run(c.binary, c.args);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_TRUE(outcome.out.empty()) << outcome.out.front();
        EXPECT_EQ(outcome.err, std::vector<std::string>{c.error});
    }
    // The map with its .scen line is good: the wall leaves no path, which
    // is a result, not a failure.
    const Outcome good = run(PATHMOOR_BIN, {"--trace", scen + ":2"});
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out,
              (std::vector<std::string>{"total nodes expanded: 1", "total nodes expanded: 1"}));
    // The same problem in a batch: a row without costs, and the summary
    // alone on standard error, which is no terminal here.
    const Outcome batch = run(PATHMOOR_BIN, {"--batch", scen});
    EXPECT_EQ(batch.status, 0);
    ASSERT_EQ(batch.out.size(), 2U);
    // Time columns aside: then the bucket and the problem's index.
    const std::string& row = batch.out[1];
    EXPECT_EQ(row.substr(0, row.find(",,,") + 3), scen + ":2,0,0,2,0,2,,1,,1,,,");
    EXPECT_EQ(row.substr(row.rfind(',', row.rfind(',') - 1)), ",0,0");
    EXPECT_EQ(batch.err,
              std::vector<std::string>{"pathmoor: 1 problem, 1 without a path; mean expanded "
                                       "w10/w1 1; cost / optimal: w1 none; w10 none"});
}

// A folder of .scen files run whole and in shards, with the check of the
// published lengths and the chart, as a researcher's script runs them.
TEST(Headless, ABatchOfAFolderInShardsWithItsCheckAndChart)
{
    const std::string sets = ::testing::TempDir() + "headless-sets";
    std::filesystem::remove_all(sets);
    std::filesystem::create_directory(sets);
    std::ofstream(sets + "/m.map") << "type octile\nheight 3\nwidth 4\nmap\n....\n.@..\n....\n";
    std::ofstream(sets + "/a.scen") << "version 1\n0\tm.map\t4\t3\t0\t0\t3\t0\t3\n"
                                       "0\tm.map\t4\t3\t0\t0\t3\t2\t3.82842712\n";
    std::ofstream(sets + "/b.scen") << "version 1\n1\tm.map\t4\t3\t0\t2\t3\t0\t3.82842712\n"
                                       "1\tm.map\t4\t3\t0\t0\t0\t2\t2\n";
    const std::string pathmoor = PATHMOOR_BIN;
    const Outcome exact = run(pathmoor, {"--batch", sets, "--check-optimal"});
    EXPECT_EQ(exact.status, 0);
    ASSERT_EQ(exact.out.size(), 5U);
    // Costs at the published lengths' precision, ratios at the double's.
    const std::string row = sets +
                            "/a.scen:3,0,0,3,2,3.82842712,3.82842712,4,3.82842712,4,"
                            "1.0000000012397232,1.0000000012397232,";
    EXPECT_EQ(exact.out[2].substr(0, row.size()), row);
    EXPECT_EQ(exact.err.back().substr(exact.err.back().rfind(';')),
              "; 0 w1 costs differ from optimal");

    // A published length off by more than the tolerance: status 3 and the
    // problem named.
    std::ofstream(sets + "/c.scen") << "version 1\n1\tm.map\t4\t3\t0\t0\t3\t1\t3.4144\n";
    const std::string plot = sets + "/plot.svg";
    const Outcome off = run(pathmoor, {"--batch", sets, "--check-optimal", "--plot", plot});
    EXPECT_EQ(off.status, 3);
    ASSERT_EQ(off.err.size(), 2U);
    EXPECT_EQ(off.err[0], "pathmoor: " + sets +
                              "/c.scen:2: the weight-1.0 cost is 3.41421356, the published "
                              "length 3.4144");

    // The shards merged by their problem column (as scripts/merge-shards.sh
    // merges them after its checks) are the whole run, time columns (13 and
    // 14) aside.
    const std::string shards = "cd " + sets + " && for i in 0 1 2; do " + pathmoor +
                               " --batch . --shard $i/3 > s$i.csv || exit 1; done && " + pathmoor +
                               " --batch . > whole.csv && { head -n 1 s0.csv; tail -q -n +2 "
                               "s*.csv | awk -F, '{print $NF \",\" $0}' | sort -t, -k1,1n | "
                               "cut -d, -f2-; } > merged.csv && "
                               "cut -d, -f1-12,15- whole.csv > a && cut -d, -f1-12,15- merged.csv "
                               "> b && cmp a b && wc -l < b";
    const Outcome merged = run("sh", {"-c", shards});
    EXPECT_EQ(merged.status, 0);
    EXPECT_EQ(merged.out, std::vector<std::string>{"6"});
    // Each shard's summary names it; without --shard, none is named.
    const Outcome shard = run(pathmoor, {"--batch", sets, "--shard", "1/3"});
    EXPECT_EQ(shard.status, 0);
    ASSERT_EQ(shard.err.size(), 1U);
    EXPECT_EQ(shard.err[0].substr(0, 33), "pathmoor: shard 1/3: 2 problems, ");
    EXPECT_EQ(exact.err.back().substr(0, 22), "pathmoor: 4 problems, ");

    // The chart parses as XML and holds one mark per bucket and series.
    const Outcome marks =
        run("sh",
            {"-c",
             "command -v python3 >/dev/null || exit 77; python3 -c '"
             "import sys, xml.etree.ElementTree as x\n"
             "for e in x.parse(sys.argv[1]).iter():\n"
             "    c = e.get(\"class\", \"\").split()\n"
             "    if \"mark\" in c and \"legend\" not in c: print(c[1], e.get(\"data-bucket\"))"
             "' " +
                 plot + " | sort"});
    if (marks.status == 77)
        GTEST_SKIP() << "python3 is needed to parse the chart";
    EXPECT_EQ(marks.status, 0);
    EXPECT_EQ(marks.out,
              (std::vector<std::string>{"expanded-w1 0", "expanded-w1 1", "expanded-w10 0",
                                        "expanded-w10 1", "ratio 0", "ratio 1"}));
}

// The benchmarks' lengths count no corner cutting: a run that cuts corners
// finds shorter paths, and its summary says what matches the lengths. Around
// the wall at (1, 1), from (0, 0) to (2, 2) costs 4 without cutting, 3.41...
// with it.
TEST(Headless, ACheckThatCutCornersSaysWhichOptionMatchesThePublishedLengths)
{
    const std::string sets = ::testing::TempDir() + "headless-corners";
    std::filesystem::remove_all(sets);
    std::filesystem::create_directory(sets);
    std::ofstream(sets + "/m.map") << "type octile\nheight 3\nwidth 4\nmap\n....\n.@..\n....\n";
    std::ofstream(sets + "/a.scen") << "version 1\n0\tm.map\t4\t3\t0\t0\t2\t2\t4\n";
    const std::string note =
        ", below its published length: that looks like corner cutting, "
        "which the published lengths do not count (--no-corner-cutting "
        "counts as they do)";
    const Outcome cut = run(PATHMOOR_BIN, {"--batch", sets, "--check-optimal"});
    EXPECT_EQ(cut.status, 3);
    ASSERT_EQ(cut.err.size(), 2U);
    const std::string& summary = cut.err[1];
    ASSERT_GE(summary.size(), note.size());
    EXPECT_EQ(summary.substr(summary.size() - note.size()), note);
    EXPECT_NE(summary.find("; 1 w1 cost differs from optimal,"), std::string::npos) << summary;

    const std::string plot = sets + "/plot.svg";
    const Outcome uncut = run(PATHMOOR_BIN, {"--batch", sets, "--check-optimal",
                                             "--no-corner-cutting", "--plot", plot});
    EXPECT_EQ(uncut.status, 0);
    // The chart's title is the command that made it.
    std::ifstream chart(plot);
    const std::string svg((std::istreambuf_iterator<char>(chart)),
                          std::istreambuf_iterator<char>());
    EXPECT_NE(svg.find(">pathmoor --batch " + sets + " --no-corner-cutting: per bucket</text>"),
              std::string::npos);
    ASSERT_EQ(uncut.err.size(), 1U);
    EXPECT_EQ(uncut.err[0].substr(uncut.err[0].rfind(';')), "; 0 w1 costs differ from optimal");
}

// A search that cannot get its memory (an address-space limit far below
// what a 2048 x 2048 map's search state needs) ends the run there: the rows
// before it whole, one line naming it, status 1.
TEST(Headless, ABatchSearchOutOfMemoryEndsTheRunAfterWholeRows)
{
#ifdef GRIDBENCH_SANITIZE
    GTEST_SKIP() << "the sanitizers' shadow memory needs more address space than the limit";
#endif
    const std::string sets = ::testing::TempDir() + "headless-memory";
    std::filesystem::remove_all(sets);
    std::filesystem::create_directory(sets);
    std::ofstream(sets + "/small.map") << "type octile\nheight 1\nwidth 3\nmap\n...\n";
    std::ofstream(sets + "/a.scen") << "version 1\n0\tsmall.map\t3\t1\t0\t0\t2\t0\t2\n";
    {
        std::ofstream map(sets + "/open.map");
        map << "type octile\nheight 2048\nwidth 2048\nmap\n";
        for (int row = 0; row < 2048; ++row)
            map << std::string(2048, '.') << '\n';
    }
    std::ofstream(sets + "/b.scen") << "version 1\n0\topen.map\t2048\t2048\t0\t0\t3\t0\t3\n";
    test_support::StartOptions limited;
    limited.address_space_kib = 100000;
    const Outcome cut = run(PATHMOOR_BIN, {"--batch", sets, "--jobs", "1"}, limited);
    EXPECT_EQ(cut.status, 1);
    ASSERT_EQ(cut.out.size(), 2U);
    EXPECT_EQ(cut.out[1].substr(0, cut.out[1].find(',')), sets + "/a.scen:2");
    EXPECT_EQ(cut.err, std::vector<std::string>{"pathmoor: " + sets +
                                                "/b.scen:2: out of memory for the search; the "
                                                "rows stop before it"});
}

// Every other headless mode ends alike when its memory cannot be had: one
// line naming what could not be held, nothing on standard output, status 1,
// never an abort.
TEST(Headless, EachModeOutOfMemorySaysWhatItCouldNotHold)
{
#ifdef GRIDBENCH_SANITIZE
    GTEST_SKIP() << "the sanitizers' shadow memory needs more address space than the limit";
#endif
    const std::string scenario = temp_file("memory.pathmoor",
                                           "pathmoor scenario 2\nextent 2048 "
                                           "2048\nS..T\n");
    const std::string objects = temp_file("memory.heatloom", "heatloom objects 1\nally 3 3\n");
    const struct {
        std::string command;
        std::string error;
    } cases[] = {
        {std::string(PATHMOOR_BIN) + " --trace " + scenario,
         "pathmoor: out of memory for the search of " + scenario},
        {std::string(HEATLOOM_BIN) + " --field " + objects + " --size 2048x2048",
         "heatloom: out of memory for a field of 2048 x 2048 cells"},
        {std::string(HEATLOOM_BIN) + " --costs " + objects + " --size 2048x2048",
         "heatloom: out of memory for a field of 2048 x 2048 cells"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const Outcome cut = run("sh", {"-c", "ulimit -v 60000 && exec " + c.command});
        EXPECT_EQ(cut.status, 1);
        EXPECT_TRUE(cut.out.empty());
        EXPECT_EQ(cut.err, std::vector<std::string>{c.error});
    }
}

TEST(Headless, AnOutputThatCannotBeWrittenIsAFailure)
{
    const std::string file = temp_file("full.pathmoor", "pathmoor scenario 1\nS.T\n");
    const Outcome full =
        run("sh", {"-c", std::string(PATHMOOR_BIN) + " --trace " + file + " > /dev/full"});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, std::vector<std::string>{
                            "pathmoor: cannot write the output: No space left on device"});
    for (const std::string program : {PATHMOOR_BIN, HEATLOOM_BIN}) {
        const std::string name = program.substr(program.rfind('/') + 1);
        for (const char* answer : {" --help", " --version"}) {
            const Outcome lost = run("sh", {"-c", program + answer + " > /dev/full"});
            EXPECT_EQ(lost.status, 1) << name << answer;
            EXPECT_EQ(lost.err, std::vector<std::string>{
                                    name + ": cannot write the output: No space left on device"});
        }
    }
}

// A reader that stops early (`head`) ends a headless run as it ends cat:
// the program is killed by SIGPIPE at its next write, quietly, and the
// shell reports 141 (128 + SIGPIPE).
TEST(Headless, AClosedPipeEndsTheRunQuietlyBySigpipe)
{
    // Far more than a pipe holds, so the program is still writing: every
    // cell of a 100 x 100 field searched for a target walled in.
    std::string rows = "pathmoor scenario 1\nS\n";
    for (int y = 1; y < 98; ++y)
        rows += std::string(100, '.') + "\n";
    rows += std::string(98, '.') + "##\n" + std::string(98, '.') + "#T\n";
    const std::string scenario = temp_file("pipe.pathmoor", rows);
    const std::string objects = temp_file("pipe.heatloom", "heatloom objects 1\nally 1 1\n");
    for (const std::string& command :
         {std::string(PATHMOOR_BIN) + " --trace " + scenario,
          std::string(HEATLOOM_BIN) + " --field " + objects + " --size 300x300"}) {
        SCOPED_TRACE(command);
        const Outcome piped = run("bash", {"-c", "trap - PIPE; " + command +
                                                     " | head -c 10 > /dev/null; "
                                                     "echo \"status ${PIPESTATUS[0]}\" >&2"});
        EXPECT_EQ(piped.status, 0);
        EXPECT_EQ(piped.err, std::vector<std::string>{"status 141"});
    }
}

} // namespace
