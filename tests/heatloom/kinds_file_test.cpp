// Kinds files: the presets' file gives the presets' fields and pictures bit
// for bit, every fault gets one line saying where, and a user's kind among
// walls reads its table by the walking steps.

#include "editor/map_view.hpp"
#include "formats/kinds_file.hpp"
#include "formats/objects_file.hpp"
#include "walking_steps.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace heatloom;

// Splits kinds text under the name "k", which is why the errors below start with "k:". A failed
// split is reported and gives a default TextLines, so the caller goes on to a parse; an ASSERT
// cannot be used in a function that returns a value.
files::TextLines lines_of(const std::string& bytes)
{
    const auto read = files::split_text_lines(bytes, "k", KINDS_LIMITS);
    EXPECT_TRUE(read.value) << read.error;
    return read.value.value_or(files::TextLines{});
}

// Compared byte for byte with what write_kinds prints, so spacing and number spelling count. The
// building's last two literals join into a single line of 11 values.
const char PRESETS_FILE[] =
    "heatloom kinds 1\n"
    "ally allies 0,255,0 7 sum 64 32 16 8 4 2 1\n"
    "enemy enemies 255,255,0 7 sum -64 -32 -16 -8 -4 -2 -1\n"
    "building neutral 255,255,255 11 diagonal -256 -128 2 2 4 4 8 4 4 "
    "2 2\n";

// A skirmish with walls, of every kind, some near the field's edge.
const char SKIRMISH[] =
    "heatloom objects 1\nally 2 3\nally 9 9\nenemy 6 3\nenemy 15 12\n"
    "building 8 6\nbuilding 0 12\nwall 4 2\nwall 4 3\nwall 4 4\nwall 7 5\n";

// Puts the same skirmish on a map whichever set of kinds is given, so that two maps can differ
// only through their kinds. A failed ASSERT leaves this helper alone; the calling test goes on.
void place(InfluenceMap& map, Kinds& kinds)
{
    const auto text = files::split_text_lines(SKIRMISH, "o", {256, 100});
    const auto placements = parse_objects(*text.value, "o", kinds);
    ASSERT_TRUE(placements.value) << placements.error;
    size_to_window(map, INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT);
    put_objects(map, *placements.value, kinds);
}

// Draws the map in the given look with the grid over it, and returns the pixels as an image that
// no longer depends on the texture.
sf::Image picture(const InfluenceMap& map, MapLook look)
{
    sf::RenderTexture texture;
    EXPECT_TRUE(texture.create(INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT));
    texture.clear(sf::Color::Black);
    draw_influence_map(texture, map, sf::Color::Black, look);
    draw_grid(texture);
    // The texture holds the finished drawing only after display(), so this comes before the copy.
    texture.display();
    return texture.getTexture().copyToImage();
}

// Bit for bit: the same doubles, signs of zeros included.
bool same_bits(double a, double b)
{
    // memcpy reads the bytes of a double without the undefined behaviour of a pointer cast. Plain
    // == would take 0.0 and -0.0 as equal.
    std::uint64_t a_bits = 0, b_bits = 0;
    std::memcpy(&a_bits, &a, sizeof a);
    std::memcpy(&b_bits, &b, sizeof b);
    return a_bits == b_bits;
}

bool same_bits(const std::vector<double>& a, const std::vector<double>& b)
{
    // With both ends given, std::equal returns false for vectors of different lengths instead of
    // reading past the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](double x, double y) { return same_bits(x, y); });
}

TEST(KindsFile, ThePresetsFileIsWhatPrintKindsWritesAndGivesTheSameFieldsAndPictures)
{
    EXPECT_EQ(write_kinds(preset_kinds()), PRESETS_FILE);
    auto read = parse_kinds(lines_of(PRESETS_FILE), "k");
    ASSERT_TRUE(read.value) << read.error;
    // The presets and the parsed kinds are both declared before the maps, so they outlive the
    // objects that refer to them.
    Presets presets;
    InfluenceMap with_presets, with_file;
    place(with_presets, presets);
    place(with_file, *read.value);

    for (int x = 0; x < with_presets.width; ++x)
        for (int y = 0; y < with_presets.height; ++y)
            ASSERT_TRUE(same_bits(with_presets.imap[x][y], with_file.imap[x][y])) << x << ", " << y;
    const SideFields& a = with_presets.sides;
    const SideFields& b = with_file.sides;
    EXPECT_TRUE(same_bits(a.allies, b.allies) && same_bits(a.enemies, b.enemies) &&
                same_bits(a.buildings, b.buildings) && same_bits(a.tension, b.tension) &&
                same_bits(a.vulnerability, b.vulnerability));
    // The fields matching is not enough: colours come from the kinds too, so whole pictures are
    // compared.
    for (MapView view : {MapView::Net, MapView::Buildings, MapView::Vulnerability}) {
        const MapLook look{view, view == MapView::Net};
        const sf::Image want = picture(with_presets, look);
        const sf::Image got = picture(with_file, look);
        // Four bytes a pixel, red, green, blue and alpha; both images have the initial window's
        // size, so one length serves for both.
        ASSERT_EQ(std::memcmp(want.getPixelsPtr(), got.getPixelsPtr(),
                              std::size_t(INIT_WINDOW_WIDTH) * INIT_WINDOW_HEIGHT * 4),
                  0)
            << view_name(view);
    }
    // Written out, the objects must carry the same kind names whichever set they came from.
    EXPECT_EQ(write_objects(with_file.objects, with_file.walls, *read.value),
              write_objects(with_presets.objects, with_presets.walls, presets));
}

TEST(KindsFile, UserKindsReadBackAsWrittenAndNameTheirObjects)
{
    // Covers a blank line, names with a hyphen, a digit and an underscore, even sizes, fractions,
    // and both ends of the value range, with a million spelled in two ways.
    const std::string text =
        "heatloom kinds 1\n\n"
        "scout allies 10,20,30 1 sum 0.1\n"
        "tower-2 neutral 0,0,0 4 diagonal 1e+06 -1000000 3.25 7 9\n"
        "z_9 enemies 255,0,255 2 diagonal -1.5 -0.75\n";
    const auto read = parse_kinds(lines_of(text), "k");
    ASSERT_TRUE(read.value) << read.error;
    const Kinds& kinds = *read.value;
    ASSERT_EQ(kinds.size(), 3U);
    EXPECT_EQ(kinds.at(0).side, Side::Allies);
    EXPECT_EQ(kinds.at(0).object_color, sf::Color(10, 20, 30));
    EXPECT_EQ(kinds.at(1).influence_prop_type, 1);
    // Size 4 acts as 5, a reach of 2. Its corner is 4 steps away, less one on the diagonal, so 4
    // values would do; the fifth is kept all the same.
    EXPECT_EQ(kinds.at(1).influence_value.size(), 5U);
    EXPECT_EQ(kinds.at(2).side, Side::Enemies);
    const std::string written = write_kinds(kinds);
    const auto again = parse_kinds(lines_of(written), "k");
    ASSERT_TRUE(again.value) << again.error;
    // Compared with the first writing rather than the source text, whose blank line and number
    // spellings need not survive.
    EXPECT_EQ(write_kinds(*again.value), written);
    // 0.1 has no exact binary form, so the digits written must be enough to read back the same
    // double.
    EXPECT_EQ(again.value->at(0).influence_value[0], 0.1);

    const auto text_objects =
        files::split_text_lines("heatloom objects 1\nz_9 1 1\nscout 2 2\nally 3 3\n", "o",
                                {256, 10});
    const auto placements = parse_objects(*text_objects.value, "o", kinds);
    EXPECT_EQ(placements.error, "o:4:1: expected scout, tower-2, z_9 or wall");
}

TEST(KindsFile, EachFaultGetsOneLineSayingWhereAndWhat)
{
    const std::string kind = "a allies 1,2,3 3 sum 4 2 1";
    std::string nine = "heatloom kinds 1\n";
    for (char name = 'a'; name <= 'i'; ++name)
        nine += std::string(1, name) + " allies 1,2,3 1 sum 1\n";
    // Errors read name:line:column, counted from 1. In "a allies 1,2,3 3 sum 4 x 1" the x is
    // character 24; when values are missing, the column is the one just past the line's end. Size
    // 7 with the diagonal rule needs 6 values, as its corner is 3 + 3 - 1 = index 5.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "k:1:1: not a heatloom kinds file (the first line must read \"heatloom kinds 1\")"},
        {"heatloom kinds 2\n" + kind,
         "k:1:1: not a heatloom kinds file (the first line must read "
         "\"heatloom kinds 1\")"},
        {"heatloom kinds 1\n\n",
         "k:3:1: no kinds: a line NAME SIDE R,G,B SIZE RULE V0 V1 ... for each"},
        {"heatloom kinds 1\na allies 1,2,3 3",
         "k:2:17: expected \"NAME SIDE R,G,B SIZE RULE V0 V1 ...\" with single spaces"},
        {"heatloom kinds 1\na  allies 1,2,3 3 sum 4 2 1",
         "k:2:3: expected \"NAME SIDE R,G,B SIZE RULE V0 V1 ...\" with single spaces"},
        {"heatloom kinds 1\nAb allies 1,2,3 3 sum 4 2 1",
         "k:2:1: a kind's name is 1 to 16 of a-z, 0-9, - and _, starting with a letter"},
        {"heatloom kinds 1\n9a allies 1,2,3 3 sum 4 2 1",
         "k:2:1: a kind's name is 1 to 16 of a-z, 0-9, - and _, starting with a letter"},
        {"heatloom kinds 1\nabcdefghijklmnopq allies 1,2,3 3 sum 4 2 1",
         "k:2:1: a kind's name is 1 to 16 of a-z, 0-9, - and _, starting with a letter"},
        {"heatloom kinds 1\nwall allies 1,2,3 3 sum 4 2 1",
         "k:2:1: a kind cannot be named wall: objects files use that word"},
        {"heatloom kinds 1\n" + kind + "\n" + kind, "k:3:1: a second kind named a"},
        {"heatloom kinds 1\na friends 1,2,3 3 sum 4 2 1",
         "k:2:3: side must be allies, enemies or neutral"},
        {"heatloom kinds 1\na allies 1,2,256 3 sum 4 2 1",
         "k:2:10: colour must be R,G,B, each a whole number from 0 to 255"},
        {"heatloom kinds 1\na allies 1,2 3 sum 4 2 1",
         "k:2:10: colour must be R,G,B, each a whole number from 0 to 255"},
        {"heatloom kinds 1\na allies 1,2,3 64 sum 4 2 1",
         "k:2:16: size must be a whole number from 1 to 63"},
        {"heatloom kinds 1\na allies 1,2,3 0 sum 4 2 1",
         "k:2:16: size must be a whole number from 1 to 63"},
        {"heatloom kinds 1\na allies 1,2,3 3 max 4 2 1", "k:2:18: rule must be sum or diagonal"},
        {"heatloom kinds 1\na allies 1,2,3 3 sum 4 x 1",
         "k:2:24: value must be a number from -1000000 to 1000000"},
        {"heatloom kinds 1\na allies 1,2,3 3 sum 4 1e7 1",
         "k:2:24: value must be a number from -1000000 to 1000000"},
        {"heatloom kinds 1\na allies 1,2,3 3 sum 4 2",
         "k:2:25: too few values: size 3 with rule sum needs 3, not 2"},
        {"heatloom kinds 1\na allies 1,2,3 7 diagonal 1 2 3 4 5",
         "k:2:36: too few values: size 7 with rule diagonal needs 6, not 5"},
        {"heatloom kinds 1\na allies 1,2,3 1 sum",
         "k:2:21: too few values: size 1 with rule "
         "sum needs 1, not 0"},
        {nine, "k:10:1: more than 8 kinds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto text = files::split_text_lines(c.text, "k", KINDS_LIMITS);
        // Every text must pass the split, so that the error compared below comes from parse_kinds.
        ASSERT_TRUE(text.value) << text.error;
        const auto read = parse_kinds(*text.value, "k");
        EXPECT_FALSE(read.value);
        EXPECT_EQ(read.error, c.error);
    }
}

TEST(KindsFile, AUsersKindAmongWallsReadsItsTableByTheWalkingSteps)
{
    auto read = parse_kinds(
        lines_of("heatloom kinds 1\nscout allies 0,0,255 9 diagonal 90 80 70 60 50 40 30 20\n"),
        "k");
    ASSERT_TRUE(read.value) << read.error;
    ObjectType& scout = read.value->at(0);
    InfluenceMap map;
    // Size and walls are set directly, with no call to Update; the object goes in last because
    // adding it is what fills the field.
    map.width = 15;
    map.height = 12;
    for (const auto& wall : {std::pair{5, 3}, {5, 4}, {5, 5}, {5, 6}, {6, 6}, {7, 6}, {4, 8}})
        map.walls.insert(wall);
    map.AddObject(6, 4, &scout);
    const auto steps = heatloom_test::walking_steps(map, 6, 4);
    for (int x = 0; x < map.width; ++x)
        for (int y = 0; y < map.height; ++y) {
            // Worked out here independently of the map: the straight offset decides whether a cell
            // is in the square, and the walk around the walls decides which value it gets.
            const int i = x - 6, j = y - 4;
            double expected = 0.0;
            const bool in_square = std::abs(i) <= 4 && std::abs(j) <= 4;
            if (in_square && map.walls.count({x, y}) == 0) {
                // The diagonal's one step less holds only where the walk is as short as on open
                // ground. (7, 5) is 2 steps away and reads index 1, 80. (4, 6) lies behind the
                // wall, 8 steps away instead of 4, and gets no discount. The object's own cell is
                // excluded, or its index would be -1.
                const bool shortcut = std::abs(i) == std::abs(j) && i != 0 &&
                                      steps[x][y] == std::abs(i) + std::abs(j);
                const int index = steps[x][y] - (shortcut ? 1 : 0);
                // A detour can lead past the 8 values, and such a cell gets 0. (4, 4) is 6 steps
                // away around the wall's upper end, so it reads 90 - 60 = 30 instead of the 70 of
                // open ground.
                if (index < 8)
                    expected = 90.0 - 10.0 * index;
            }
            EXPECT_EQ(map.imap[x][y], expected) << x << ", " << y;
        }
}

} // namespace
