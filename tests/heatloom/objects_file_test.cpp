// Object files both ways, the --field command line, and the field as
// --field prints it against what the cell inspector says of each cell.

#include "commands/launch.hpp"
#include "field/inspector.hpp"
#include "formats/objects_document.hpp"
#include "formats/objects_file.hpp"
#include "temp_folder.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace heatloom;

// Splits the bytes into the lines parse_objects takes. A failed split is recorded as a test
// failure and yields empty lines, so the caller carries on instead of dereferencing a missing
// value.
files::TextLines lines_of(const std::string& bytes)
{
    const auto read = files::split_text_lines(bytes, "f", {256, 1000});
    EXPECT_TRUE(read.value) << read.error;
    return read.value.value_or(files::TextLines{});
}

TEST(ObjectsFile, SavedThenOpenedGivesTheSameObjectsAndTheSameBytes)
{
    // Each text is already in the form a save writes, with single spaces, a final line end and
    // cells in map order; otherwise the bytes could not come back the same. In the last one column
    // -2147483648 leads, and within column 0 row -5 comes before row 3.
    const std::vector<std::string> files = {
        "heatloom objects 1\n",
        "heatloom objects 1\nally 4 6\nenemy 6 6\n",
        // The map's order: by column, then row; any int is a cell.
        "heatloom objects 1\nbuilding -2147483648 2147483647\nenemy -1 0\nally 0 -5\n"
        "ally 0 3\nbuilding 2147483647 -2147483648\n",
    };
    for (const std::string& bytes : files) {
        SCOPED_TRACE(bytes);
        const auto read = parse_objects(lines_of(bytes), "f");
        ASSERT_TRUE(read.value) << read.error;
        // Objects name their kind by a pointer into a Presets, so the same one has to serve both
        // put_objects and write_objects, and it must outlive the map.
        Presets presets;
        InfluenceMap map;
        // The window's size limits the field, not the objects: those far outside it must be
        // written back as well.
        size_to_window(map, INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT);
        put_objects(map, *read.value, presets);
        EXPECT_EQ(write_objects(map.objects, presets), bytes);
    }
}

TEST(ObjectsFile, ALaterLineForTheSameCellReplacesTheEarlierOne)
{
    // Also covers what other editors leave behind: CRLF line ends, a blank line between objects
    // and a last line with no line end.
    const auto read =
        parse_objects(lines_of("heatloom objects 1\r\nally 1 1\r\n\r\nenemy 1 1\r\nally 0 2"), "f");
    ASSERT_TRUE(read.value) << read.error;
    // Three object lines give two placements, since the enemy took the ally's cell (1, 1).
    EXPECT_EQ(*read.value, (Placements{{{0, 2}, Kind::Ally}, {{1, 1}, Kind::Enemy}}));
}

// A file of the header alone, without a line end (as another editor may
// leave it), holds no objects and is the editor's own: a save goes back
// into it.
TEST(ObjectsFile, TheHeaderAloneOpensEmptyAndSavesBackIntoTheSameFile)
{
    const TempFolder folder("objects-file");
    const std::string path = folder / "bare.heatloom";
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // file is opened below. Binary mode keeps them exactly as given.
    std::ofstream(path, std::ios::binary) << OBJECTS_HEADER;
    std::ostringstream err;
    auto opened = open_objects(path, err);
    ASSERT_TRUE(opened) << err.str();
    EXPECT_TRUE(opened->placements.empty());
    EXPECT_FALSE(opened->map_size);

    Presets presets;
    InfluenceMap map;
    map.AddObject(1, 2, &presets.ot_ally);
    save_objects(map, presets, std::nullopt, opened->save_target, err);
    // The whole stream is compared, so opening the bare header must have printed nothing, and the
    // save reports the path that was opened, not a new one.
    EXPECT_EQ(err.str(), "heatloom: saved " + path + "\n");
    std::ifstream saved(path, std::ios::binary);
    // The header had no line end in the file; the save supplies it, so the first object does not
    // run on into the header line.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}),
              "heatloom objects 1\nally 1 2\n");
}

TEST(ObjectsFile, EachBadFileGetsOneLineNamingWhereAndWhat)
{
    const std::string head = "heatloom objects 1\n";
    const std::string header_error =
        "f:1:1: not a heatloom objects file (the first line must read \"heatloom objects 1\")";
    // Positions are line and column, both counted from 1. A missing field is reported just past
    // the end of the line: "ally 1" has six characters, hence 2:7. A number out of range is
    // reported at its first character, so the row in "ally 1 2147483648" gives 2:8. Kinds are
    // case-sensitive, and a tab does not separate fields, so the whole tabbed line reads as an
    // unknown kind at column 1.
    const std::pair<std::string, std::string> cases[] = {
        {"", header_error},
        {"pathmoor scenario 1\nS\n", header_error},
        {head + "tower 1 2\n", "f:2:1: expected ally, enemy, building or wall"},
        {head + "Ally 1 2\n", "f:2:1: expected ally, enemy, building or wall"},
        {head + "ally 1\n", "f:2:7: expected \"KIND COLUMN ROW\" with single spaces"},
        {head + "ally 1 2 3\n", "f:2:9: expected \"KIND COLUMN ROW\" with single spaces"},
        {head + "ally  1 2\n", "f:2:6: expected \"KIND COLUMN ROW\" with single spaces"},
        {head + "ally 1 2 \n", "f:2:10: expected \"KIND COLUMN ROW\" with single spaces"},
        {head + "ally 1 2147483648\n",
         "f:2:8: row must be a whole number from -2147483648 to "
         "2147483647"},
        {head + "ally 1 -2147483649\n",
         "f:2:8: row must be a whole number from -2147483648 to "
         "2147483647"},
        {head + "ally 1.5 2\n",
         "f:2:6: column must be a whole number from -2147483648 to "
         "2147483647"},
        {head + "ally\t1\t2\n", "f:2:1: expected ally, enemy, building or wall"},
    };
    for (const auto& [bytes, error] : cases) {
        // Prints the bytes with escapes, so that tabs and line ends can be seen in a failure
        // message.
        SCOPED_TRACE(::testing::PrintToString(bytes));
        const auto read = parse_objects(lines_of(bytes), "f");
        EXPECT_FALSE(read.value);
        EXPECT_EQ(read.error, error);
    }
}

// Objects without a map reach cells of a field, not of a map.
TEST(ObjectsFile, ANoticeNamesTheMapOnlyForAFieldOfAMapsSize)
{
    OpenedObjects opened{{}, files::SaveTarget("", "o", ".heatloom", "heatloom objects 1"), {}};
    EXPECT_STREQ(opened_extent_name(opened), "the field");
    opened.map_size = FieldCells{64, 64};
    EXPECT_STREQ(opened_extent_name(opened), "the map");
}

TEST(Field, EveryPrintedValueIsWhatTheInspectorSaysOfItsCell)
{
    // The last ally lies outside the 19 by 9 field, but its influence reaches three cells each way
    // and so touches columns 17 and 18 of the top two rows. The printed field has to include such
    // shares.
    const auto read = parse_objects(
        lines_of("heatloom objects 1\nally 4 6\nenemy 6 6\nbuilding 12 3\nally 20 -2\n"), "f");
    ASSERT_TRUE(read.value) << read.error;
    Presets presets;
    InfluenceMap map;
    // The size must be set before put_objects, the only step here that fills the field before it
    // is printed.
    map.width = 19;
    map.height = 9;
    put_objects(map, *read.value, presets);

    std::ostringstream out;
    write_field(map, out);
    std::istringstream rows(out.str());
    int y = 0;
    for (std::string row; std::getline(rows, row); ++y) {
        std::istringstream cells(row);
        std::vector<std::string> values;
        // Splits at every single space, so a doubled space would give an empty value and spoil the
        // count checked next.
        for (std::string value; std::getline(cells, value, ' ');)
            values.push_back(value);
        // Stops the test on a short row, since the loop below indexes all 19 values.
        ASSERT_EQ(values.size(), 19U) << "row " << y << ": " << row;
        // Entry 1 of the inspector's lines is the one with the value. Comparing text, not numbers,
        // also holds both to the same number format.
        for (int x = 0; x < 19; ++x)
            EXPECT_EQ("value " + values[static_cast<std::size_t>(x)],
                      describe_cell(map, presets, x, y)[1])
                << "cell (" << x << ", " << y << ")";
    }
    EXPECT_EQ(y, 9);
    // Row 6 runs through the ally, the enemy and the building's square.
    EXPECT_NE(out.str().find("\n0 8 16 24 48 0 -48 -20 -12 -4 4 4 2 4 4 4 4 4 0\n"),
              std::string::npos)
        << out.str();
}

TEST(Field, AViewIsPrintedInTheFieldsLayoutWithTheValuesThatViewShows)
{
    // An ally and an enemy two cells apart cancel between them, where the
    // building between them weighs most. The ally's and the enemy's tables
    // go by steps (row 0: 64 32 16 and -16 -32 -64; row 1 one step further),
    // the building's by square rings (-256 in its cell, -128 around it);
    // tension is |allies| + |enemies|, vulnerability tension less
    // |allies + enemies|.
    const auto read =
        parse_objects(lines_of("heatloom objects 1\nally 0 0\nbuilding 1 0\nenemy 2 0\n"), "f");
    ASSERT_TRUE(read.value) << read.error;
    Presets presets;
    InfluenceMap map;
    map.width = 3;
    map.height = 2;
    put_objects(map, *read.value, presets);

    // For cell (0, 0) the net value is 64 - 16 - 128 = -80, tension is 64 + 16 = 80, and
    // vulnerability is 80 - |64 - 16| = 32. In cell (1, 0) ally and enemy cancel, so vulnerability
    // equals the full tension of 64. Buildings count in neither of those two views.
    const std::pair<MapView, std::string> views[] = {
        {MapView::Net, "-80 -256 -176\n-104 -128 -152\n"},
        {MapView::Allies, "64 32 16\n32 16 8\n"},
        {MapView::Enemies, "-16 -32 -64\n-8 -16 -32\n"},
        {MapView::Buildings, "-128 -256 -128\n-128 -128 -128\n"},
        {MapView::Tension, "80 64 80\n40 32 40\n"},
        {MapView::Vulnerability, "32 64 32\n16 32 16\n"},
    };
    for (const auto& [view, printed] : views) {
        SCOPED_TRACE(view_name(view));
        std::ostringstream out;
        write_field(map, out, view);
        EXPECT_EQ(out.str(), printed);
    }
    std::ostringstream plain;
    write_field(map, plain);
    EXPECT_EQ(plain.str(), views[0].second) << "the net field unless a view is named";
}

TEST(FieldCommandLine, ViewNamesTheMapPrinted)
{
    // An empty view marks a command line that must be refused. Options may stand between --field
    // and its file, view names are case-sensitive, and a --view without --field is reported even
    // though --size lacks it too.
    const std::vector<std::tuple<std::vector<const char*>, std::optional<MapView>, std::string>>
        cases = {
            {{"heatloom", "--field", "o"}, MapView::Net, ""},
            {{"heatloom", "--field", "o", "--view", "tension"}, MapView::Tension, ""},
            {{"heatloom", "--view", "allies", "--size", "2x2", "--field", "o"},
             std::nullopt,
             "heatloom: --view needs --field"},
            {{"heatloom", "--field", "--view", "vulnerability", "o"}, MapView::Vulnerability, ""},
            {{"heatloom", "--field", "o", "--view", "Net"},
             std::nullopt,
             "heatloom: --view wants one of net, allies, enemies, buildings, tension, "
             "vulnerability, not 'Net'"},
            {{"heatloom", "--field", "o", "--view"},
             std::nullopt,
             "heatloom: --view needs a value"},
        };
    for (const auto& [argv, view, error] : cases) {
        SCOPED_TRACE(::testing::PrintToString(argv));
        std::ostringstream out, err;
        const auto got = read_command_line(static_cast<int>(argv.size()), argv.data(), out, err);
        if (!view) {
            ASSERT_TRUE(std::holds_alternative<int>(got));
            EXPECT_EQ(std::get<int>(got), 2);
            // Only the first line is compared, so more text may follow it. If there is no line
            // end, find gives npos and substr takes the whole output.
            EXPECT_EQ(err.str().substr(0, err.str().find('\n')), error);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<Launch>(got)) << err.str();
        EXPECT_EQ(std::get<Launch>(got).view, *view);
    }
}

// One command line and its outcome. When status is set, only status and error are compared;
// otherwise field, file and size are, and error is ignored.
struct LaunchCase {
    std::vector<std::string> args;
    std::optional<int> status; // nothing: a launch
    bool field = false;
    std::string file;
    std::optional<std::pair<int, int>> size;
    std::string error; // the first line on standard error
};

TEST(FieldCommandLine, ReadsTheFileAndItsOptionsOrSaysWhatIsWrong)
{
    // The size limits are tried on both sides: 2048 is accepted, 0 and 2049 are not. With --field
    // the first bare word is the file and the second is refused, but two bare words without it are
    // refused at the first.
    const std::vector<LaunchCase> cases = {
        {{}, std::nullopt, false, "", std::nullopt, ""},
        {{"o.heatloom"}, std::nullopt, false, "o.heatloom", std::nullopt, ""},
        {{"--field", "o.heatloom"}, std::nullopt, true, "o.heatloom", std::nullopt, ""},
        {{"--field", "o", "--size", "3x2"}, std::nullopt, true, "o", std::make_pair(3, 2), ""},
        {{"--field", "--size", "2048x1", "o"},
         std::nullopt,
         true,
         "o",
         std::make_pair(2048, 1),
         ""},
        {{"--field"}, 2, false, "", std::nullopt, "heatloom: --field needs a FILE"},
        {{"--field", "o", "--size"}, 2, false, "", std::nullopt, "heatloom: --size needs a value"},
        {{"--field", "o", "--size", "0x2"},
         2,
         false,
         "",
         std::nullopt,
         "heatloom: --size wants COLSxROWS, each from 1 to 2048, not '0x2'"},
        {{"--field", "o", "--size", "2049x2"},
         2,
         false,
         "",
         std::nullopt,
         "heatloom: --size wants COLSxROWS, each from 1 to 2048, not '2049x2'"},
        {{"--field", "o", "--size", "3x"},
         2,
         false,
         "",
         std::nullopt,
         "heatloom: --size wants COLSxROWS, each from 1 to 2048, not '3x'"},
        {{"--field", "o", "p"}, 2, false, "", std::nullopt, "heatloom: unrecognised argument 'p'"},
        {{"--size", "3x2", "o"},
         2,
         false,
         "",
         std::nullopt,
         "heatloom: --size needs --field or --costs"},
        {{"o", "p"}, 2, false, "", std::nullopt, "heatloom: unrecognised argument 'o'"},
    };
    for (const LaunchCase& c : cases) {
        std::vector<const char*> argv{"heatloom"};
        // The pointers borrow from the strings in cases, so arg must stay a reference: a copy
        // would die at the end of each turn and leave argv dangling.
        for (const std::string& arg : c.args)
            argv.push_back(arg.c_str());
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::ostringstream out, err;
        const auto got = read_command_line(static_cast<int>(argv.size()), argv.data(), out, err);
        // The reader returns either an exit status or a Launch; a refused command line gives
        // status 2 and leaves no Launch to inspect.
        if (c.status) {
            ASSERT_TRUE(std::holds_alternative<int>(got));
            EXPECT_EQ(std::get<int>(got), *c.status);
            EXPECT_EQ(err.str().substr(0, err.str().find('\n')), c.error);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<Launch>(got)) << err.str();
        const Launch& launch = std::get<Launch>(got);
        EXPECT_EQ(launch.field, c.field);
        EXPECT_EQ(launch.file, c.file);
        // Stops the test if only one side has a size, so launch.size is dereferenced below only
        // when it is set.
        ASSERT_EQ(launch.size.has_value(), c.size.has_value());
        if (c.size) {
            EXPECT_EQ(launch.size->columns, c.size->first);
            EXPECT_EQ(launch.size->rows, c.size->second);
        }
    }
}

} // namespace
