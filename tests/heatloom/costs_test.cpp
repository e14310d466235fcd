// heatloom --costs: the threat of the other side as a costs file for
// pathmoor, against cells worked out by hand from the presets' tables.

#include "commands/launch.hpp"
#include "formats/objects_document.hpp"
#include "formats/objects_file.hpp"
#include "temp_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace heatloom;

// Runs the whole path from an objects file's text to the costs file's text, header included, so
// the cases can state both as plain strings.
std::string costs_of(const std::string& objects, int width, int height, double k, Side side)
{
    const auto text = files::split_text_lines(objects, "f", {256, 64});
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string. The value_or calls let the run go on with empty input after
    // a failure.
    EXPECT_TRUE(text.value) << text.error;
    const auto read = parse_objects(text.value.value_or(files::TextLines{}), "f");
    EXPECT_TRUE(read.value) << read.error;
    Presets presets;
    InfluenceMap map;
    // Set directly instead of from a window size, so a case can ask for a field as small as 1 by
    // 1.
    map.width = width;
    map.height = height;
    put_objects(map, read.value.value_or(Placements{}), presets);
    std::ostringstream out;
    write_costs(map, out, k, side);
    return out.str();
}

TEST(Costs, TheOtherSidesInfluenceAsCosts)
{
    // The enemy's table goes -64, -32, -16 by steps: 1 + 64/16 = 5 in its
    // cell, then 3 and 2. The building, with -256 in its own cell, adds
    // nothing; the allies' side sees no ally at all.
    const std::string enemy_and_building = "heatloom objects 1\nenemy 0 0\nbuilding 2 0\n";
    // A wall across the field: the enemy's influence stops at it, and the
    // cells beyond lie in its shadow.
    const std::string walled = "heatloom objects 1\nenemy 0 1\nwall 1 0\nwall 1 1\nwall 1 2\n";
    // Each cost is 1 plus K times the influence. With K 0.5 the steps 64, 32 and 16 give 33, 17
    // and 9. In the walled field the enemy's cell is 5 and its two neighbours in the column 3,
    // while the wall's cells and those behind it stay at 1. With K 1000000 the sum would be
    // 64000001, so the limit applies, and a stream's default six digits print it as 1e+06.
    const struct {
        const char* name;
        std::string objects;
        int width, height;
        double k;
        Side side;
        std::string costs;
    } cases[] = {
        {"an enemy's centre, a building adding nothing", enemy_and_building, 3, 1, 1.0 / 16,
         Side::Allies, "pathmoor costs 1\n5 3 2\n"},
        {"another K", enemy_and_building, 3, 1, 0.5, Side::Allies, "pathmoor costs 1\n33 17 9\n"},
        {"the enemies' side fears no one here", enemy_and_building, 3, 1, 1.0 / 16, Side::Enemies,
         "pathmoor costs 1\n1 1 1\n"},
        {"a wall's shadow", walled, 3, 3, 1.0 / 16, Side::Allies,
         "pathmoor costs 1\n3 1 1\n5 1 1\n3 1 1\n"},
        {"at most 1000000", enemy_and_building, 1, 1, 1000000.0, Side::Allies,
         "pathmoor costs 1\n1e+06\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(costs_of(c.objects, c.width, c.height, c.k, c.side), c.costs) << c.name;
}

TEST(Costs, CommandLine)
{
    // The first row leaves out --k and --side and so pins their defaults, 1/16 and the allies. In
    // rows with an error, k and side are placeholders that are not compared.
    const struct {
        std::vector<const char*> args;
        double k;
        Side side;
        std::string error; // the first line on standard error; empty: a launch
    } cases[] = {
        {{"--costs", "o"}, 1.0 / 16, Side::Allies, ""},
        {{"--costs", "o", "--k", "0.25", "--side", "enemies", "--size", "4x3"},
         0.25,
         Side::Enemies,
         ""},
        {{"--costs", "o", "--k", "-1"},
         0,
         Side::Allies,
         "heatloom: --k wants a number from 0 to 1000000, not '-1'"},
        {{"--costs", "o", "--k", "x"},
         0,
         Side::Allies,
         "heatloom: --k wants a number from 0 to 1000000, not 'x'"},
        {{"--costs", "o", "--side", "buildings"},
         0,
         Side::Allies,
         "heatloom: --side wants allies or enemies, not 'buildings'"},
        {{"--field", "o", "--k", "1"}, 0, Side::Allies, "heatloom: --k needs --costs"},
        {{"--costs"}, 0, Side::Allies, "heatloom: --costs needs a FILE"},
    };
    for (const auto& c : cases) {
        // The program's name takes the place of argv[0], as in a real launch.
        std::vector<const char*> argv = {"heatloom"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(::testing::PrintToString(argv));
        std::ostringstream out, err;
        const auto got = read_command_line(static_cast<int>(argv.size()), argv.data(), out, err);
        if (!c.error.empty()) {
            // An int in place of a Launch means the command line was refused. ASSERT leaves the
            // whole test, so the rows after a failing one are not run.
            ASSERT_TRUE(std::holds_alternative<int>(got));
            // Takes the text up to the first line break, or all of it if there is none; further
            // lines are not compared.
            EXPECT_EQ(err.str().substr(0, err.str().find('\n')), c.error);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<Launch>(got)) << err.str();
        const Launch& launch = std::get<Launch>(got);
        EXPECT_TRUE(launch.costs);
        // Exact comparison of doubles works here because 1/16 and 0.25 are powers of two, held
        // without rounding.
        EXPECT_EQ(launch.k, c.k);
        EXPECT_EQ(launch.side, c.side);
    }
}

TEST(Costs, TheEditorsFileTakesTheObjectsFilesName)
{
    // The extension is replaced whatever it is, and added where there is none. Only a dot in the
    // last part of the path counts: a.b/arena becomes a.b/arena.costs, not a.costs. With no
    // objects file the name is field.costs.
    const std::pair<std::string, std::string> cases[] = {
        {"", "field.costs"},
        {"arena.heatloom", "arena.costs"},
        {"maps/arena.map", "maps/arena.costs"},
        {"maps/arena", "maps/arena.costs"},
        {"a.b/arena", "a.b/arena.costs"},
    };
    for (const auto& [objects, costs] : cases)
        EXPECT_EQ(costs_file_name(objects), costs) << objects;
}

// Reads in binary so that line ends are compared as they stand in the file; a file that cannot be
// opened gives an empty string.
std::string contents_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The editor writes the default side and K; it replaces an older costs file
// but never a file of anything else, which keeps its bytes.
TEST(Costs, TheEditorReplacesOnlyACostsFile)
{
    const TempFolder folder("editor-costs");
    const std::string costs = "pathmoor costs 1\n5 3 2\n";
    // An empty file is not a costs file either and must be refused, whereas a missing one is
    // simply created; hence the null for "new" and the "" for "empty".
    const struct {
        const char* name;
        const char* before; // null: no file
        bool saved;
    } cases[] = {
        {"new", nullptr, true},
        {"older", "pathmoor costs 1\n9 9\n", true},
        {"objects", "heatloom objects 1\nenemy 0 0\n", false},
        {"map", "type octile\nheight 1\nwidth 3\nmap\n...\n", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        const std::string path = folder / (std::string(c.name) + ".costs");
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before save_costs looks at it. For "empty" this still creates the file, with nothing in
        // it.
        if (c.before != nullptr)
            std::ofstream(path, std::ios::binary) << c.before;
        Presets presets;
        InfluenceMap map;
        map.width = 3;
        map.height = 1;
        // One enemy at the left end of a 3 by 1 field gives 5, 3 and 2 with K 1/16, the contents
        // expected in costs.
        put_objects(map, Placements{{{0, 0}, Kind::Enemy}}, presets);
        std::ostringstream err;
        EXPECT_EQ(save_costs(map, path, err), c.saved) << c.name;
        const std::string said = err.str();
        if (c.saved) {
            EXPECT_EQ(said, "heatloom: saved costs " + path + "\n");
            EXPECT_EQ(contents_of(path), costs) << c.name;
        } else {
            // A refusal must name the file at the start of its message and, by the next check,
            // take exactly one line.
            EXPECT_EQ(said.rfind("heatloom: " + path + ":", 0), 0U) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            // before is not null here, since the one row without a file expects a save.
            EXPECT_EQ(contents_of(path), c.before) << c.name;
        }
    }
}

} // namespace
