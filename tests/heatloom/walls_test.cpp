// Influence around walls: hand-worked scenes, the open-ground identity and
// random walled scenes against a plain breadth-first walk over the field.

#include "editor/editor_input.hpp"
#include "editor/field_keys.hpp"
#include "editor/map_view.hpp"
#include "events.hpp"
#include "field/influence_map.hpp"
#include "field/inspector.hpp"
#include "field/views.hpp"
#include "formats/objects_file.hpp"
#include "frame/grid_view.hpp"
#include "random_grids.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <queue>
#include <random>
#include <set>
#include <sstream>
#include <vector>

using namespace heatloom;

namespace {

using Cell = std::pair<int, int>;

enum class K { Ally, Enemy, Building };

ObjectType* kind_of(Presets& presets, K kind)
{
    switch (kind) {
    case K::Enemy:
        return &presets.ot_enemy;
    case K::Building:
        return &presets.ot_building;
    case K::Ally:
        break;
    }
    return &presets.ot_ally;
}

struct HandScene {
    const char* name;
    std::vector<std::pair<Cell, K>> objects;
    std::vector<Cell> walls;
    // Cells and the value each must hold.
    std::vector<std::pair<Cell, double>> expected;
};

std::vector<Cell> column_of_walls(int x, int y_first, int y_last)
{
    std::vector<Cell> cells;
    for (int y = y_first; y <= y_last; ++y)
        cells.emplace_back(x, y);
    return cells;
}

// Worked by hand on the 17 x 13 field of the initial window.
const std::vector<HandScene>& hand_scenes()
{
    static const std::vector<HandScene> scenes = {
        {"U-shaped wall open to the top around an ally",
         {{{8, 6}, K::Ally}},
         {{7, 5}, {7, 6}, {7, 7}, {8, 7}, {9, 7}, {9, 6}, {9, 5}},
         {{{8, 6}, 64},
          {{8, 5}, 32},
          {{8, 4}, 16},
          {{7, 4}, 8},
          {{9, 4}, 8},
          {{6, 5}, 2},  // 5 steps out and down; 8 in open ground
          {{6, 6}, 1},  // 6 steps; 16 in open ground
          {{10, 6}, 1}, // the same on the right
          {{8, 8}, 0},  // 10 steps round the U; 16 in open ground
          {{7, 6}, 0},  // a wall
          {{8, 7}, 0}}},
        {"a wall line from edge to edge between an ally and an enemy",
         {{{4, 6}, K::Ally}, {{8, 6}, K::Enemy}},
         column_of_walls(6, 0, 12),
         {{{4, 6}, 64},
          {{5, 6}, 32}, // no enemy share through the wall: 24 in open ground
          {{6, 6}, 0},
          {{7, 6}, -32},
          {{8, 6}, -64},
          {{5, 7}, 16},
          {{7, 9}, -4}}},
        {"a building with walls beside it, its diagonal cells reached only the long way",
         {{{8, 6}, K::Building}},
         {{9, 6}, {8, 7}},
         {{{8, 6}, -256},
          {{7, 5}, -128}, // diagonal, walked as in open ground: index 1
          {{7, 7}, -128},
          {{9, 5}, -128},
          {{9, 7}, 8},  // diagonal but 6 steps round the walls: index 6
          {{10, 8}, 8}, // diagonal, 6 steps where open ground has 4
          {{10, 6}, 4}, // 4 steps round (9, 6), not diagonal: index 4
          {{8, 8}, 4},  // 4 steps round (8, 7)
          {{9, 6}, 0}}},
        {"walls from the field's left edge: nothing leaks round the edge",
         {{{1, 1}, K::Ally}},
         {{0, 2}, {1, 2}, {2, 2}, {3, 2}},
         {{{1, 1}, 64},
          {{0, 1}, 32},
          {{4, 2}, 4},
          {{4, 3}, 2},
          {{3, 3}, 1},
          {{2, 3}, 0}, // 7 steps: beyond the table
          {{1, 3}, 0},
          {{0, 3}, 0}}},
        {"an ally boxed in by four walls",
         {{{8, 6}, K::Ally}, {{12, 6}, K::Enemy}},
         {{7, 6}, {9, 6}, {8, 5}, {8, 7}},
         {{{8, 6}, 64},
          {{7, 5}, 0},
          {{9, 7}, -4},   // the enemy's share alone
          {{10, 6}, -16}, // the enemy still walks up to the box
          {{9, 6}, 0}}},
    };
    return scenes;
}

// The plain reference: a breadth-first walk over the whole field per
// object (cells off the field free only for an object that stands off it),
// then every cell of the object's square that the walk reached within the
// table gets its entry, summed in the map's key order.
std::vector<std::vector<double>> reference_field(const InfluenceMap& map)
{
    const int pad = 16;
    const int w = map.width + 2 * pad, H = map.height + 2 * pad;
    std::vector<std::vector<double>> field(map.width, std::vector<double>(map.height, 0.0));
    auto in_field = [&map](int x, int y) {
        return x >= 0 && y >= 0 && x < map.width && y < map.height;
    };
    for (const auto& [cell, object] : map.objects) {
        const ObjectType& kind = *object.object_type;
        const bool off_field = !in_field(object.x, object.y);
        auto passable = [&](int x, int y) {
            if (x < -pad || y < -pad || x >= map.width + pad || y >= map.height + pad)
                return false;
            if (!in_field(x, y))
                return off_field;
            return map.walls.count({x, y}) == 0;
        };
        std::vector<int> steps(static_cast<std::size_t>(w) * H, -1);
        auto at = [&](int x, int y) -> int& { return steps[std::size_t(x + pad) * H + (y + pad)]; };
        if (!passable(object.x, object.y))
            continue;
        std::queue<Cell> open;
        at(object.x, object.y) = 0;
        open.push({object.x, object.y});
        while (!open.empty()) {
            const auto [x, y] = open.front();
            open.pop();
            for (const auto& [dx, dy] : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
                if (passable(x + dx, y + dy) && at(x + dx, y + dy) < 0) {
                    at(x + dx, y + dy) = at(x, y) + 1;
                    open.push({x + dx, y + dy});
                }
            }
        }
        const int h = kind.influence_size / 2;
        for (int i = -h; i <= h; ++i) {
            for (int j = -h; j <= h; ++j) {
                const int x = object.x + i, y = object.y + j;
                if (!in_field(x, y) || at(x, y) < 0)
                    continue;
                int index = at(x, y);
                if (kind.influence_prop_type != 0 && std::abs(i) == std::abs(j) && i != 0 &&
                    index == std::abs(i) + std::abs(j))
                    index -= 1;
                if (index < static_cast<int>(kind.influence_value.size()))
                    field[x][y] += kind.influence_value[index];
            }
        }
    }
    return field;
}

class HeatloomWalls : public ::testing::Test {
protected:
    void SetUp() override { size_to_window(map_, 400, 300); }

    // A scene of random objects (some just off the field, none right of
    // last_column) and walls.
    void random_scene(std::mt19937& random, int objects, int walls, int last_column)
    {
        map_.objects.clear();
        map_.walls.clear();
        const test_support::CellBox box{-2, -2, last_column, map_.height + 1};
        for (const auto& o : test_support::random_objects(random, objects, box, 3))
            map_.objects[{o.x, o.y}] = Object(o.x, o.y, kind_of(presets_, K(o.kind)));
        for (const Cell& cell :
             test_support::random_cells(random, walls, map_.width, map_.height)) {
            if (map_.objects.count(cell) == 0)
                map_.walls.insert(cell);
        }
        map_.Update();
    }

    void expect_reference()
    {
        const auto expected = reference_field(map_);
        for (int x = 0; x < map_.width; ++x) {
            for (int y = 0; y < map_.height; ++y) {
                ASSERT_EQ(map_.imap[x][y], expected[x][y]) << "cell (" << x << ", " << y << ")";
                const std::size_t k = map_.sides.at(x, y);
                ASSERT_EQ(map_.sides.allies[k] + map_.sides.enemies[k] + map_.sides.buildings[k],
                          map_.imap[x][y]);
            }
        }
    }

    Presets presets_;
    InfluenceMap map_;
};

TEST_F(HeatloomWalls, HandWorkedScenes)
{
    for (const HandScene& scene : hand_scenes()) {
        SCOPED_TRACE(scene.name);
        map_.objects.clear();
        map_.walls.clear();
        for (const auto& [cell, kind] : scene.objects)
            map_.AddObject(cell.first, cell.second, kind_of(presets_, kind));
        for (const Cell& wall : scene.walls)
            map_.AddWall(wall.first, wall.second);
        for (const auto& [cell, value] : scene.expected)
            EXPECT_EQ(map_.imap[cell.first][cell.second], value)
                << "cell (" << cell.first << ", " << cell.second << ")";
        expect_reference();
    }
}

// A wall beyond every walk turns the walk on for every object; each object
// must then leave exactly the square of open ground, field edges and objects
// off the field included.
TEST_F(HeatloomWalls, OpenGroundWalkGivesTheSquareField)
{
    std::mt19937 random(25);
    map_.width = 60;
    map_.height = 30;
    for (int round = 0; round < 20; ++round) {
        // Objects up to column 41; the building walks 11 steps at most.
        random_scene(random, 30, 0, 41);
        const std::deque<std::deque<double>> open_ground = map_.imap;
        map_.walls.insert({59, 29});
        map_.Update();
        ASSERT_TRUE(map_.wall_cells.any);
        for (int x = 0; x < 59; ++x)
            for (int y = 0; y < 30; ++y)
                ASSERT_EQ(map_.imap[x][y], open_ground[x][y]) << "cell (" << x << ", " << y << ")";
    }
}

TEST_F(HeatloomWalls, RandomWalledScenesMatchAPlainWalk)
{
    std::mt19937 random(2025);
    for (int round = 0; round < 60; ++round) {
        random_scene(random, 1 + round % 12, round * 2, map_.width + 1);
        expect_reference();
    }
}

// Walls at the right and bottom edges stay in the map when a smaller window
// shrinks the field past them, but the field takes none of them in: no wall
// lands in another cell, the field is what the walls inside give, and a
// view zoomed out beyond the field shows grey only at the wall inside.
TEST_F(HeatloomWalls, WallsLeftOutsideAShrunkFieldNeitherCountNorShow)
{
    map_.AddObject(4, 4, &presets_.ot_ally);
    map_.AddObject(10, 7, &presets_.ot_enemy);
    const std::vector<Cell> walls = {{16, 5}, {15, 2}, {16, 12}, {3, 12}, {5, 11}, {12, 8}};
    for (const Cell& wall : walls)
        map_.AddWall(wall.first, wall.second);
    size_to_window(map_, 300, 200); // 13 x 9 cells: (12, 8) is the last
    ASSERT_EQ(map_.width, 13);
    ASSERT_EQ(map_.height, 9);
    EXPECT_EQ(map_.walls.size(), walls.size());
    for (int x = 0; x < map_.width; ++x)
        for (int y = 0; y < map_.height; ++y)
            EXPECT_EQ(map_.wall_cells.at(x, y), x == 12 && y == 8)
                << "cell (" << x << ", " << y << ")";
    expect_reference();

    const sf::Vector2u window(300, 200);
    grid::GridView view(BLOCK_SIZE, window);
    view.zoom_at({0, 0}, -4); // 10.24 pixels a cell: 30 x 20 cells in sight
    sf::RenderTexture texture;
    ASSERT_TRUE(texture.create(window.x, window.y));
    texture.clear(sf::Color::Black);
    draw_viewed_map(texture, map_, view);
    texture.display();
    const sf::Image image = texture.getTexture().copyToImage();
    const sf::Vector2i inside(12, 8);
    EXPECT_EQ(view.cell_at({128, 87}), inside);
    EXPECT_EQ(image.getPixel(128, 87), WALL_COLOR);
    for (int px = 0; px < static_cast<int>(window.x); ++px) {
        for (int py = 0; py < static_cast<int>(window.y); ++py) {
            if (image.getPixel(px, py) == WALL_COLOR) {
                ASSERT_EQ(view.cell_at({px, py}), inside) << "pixel (" << px << ", " << py << ")";
            }
        }
    }
}

TEST_F(HeatloomWalls, ACellHoldsAWallOrAnObject)
{
    map_.AddObject(5, 5, &presets_.ot_ally);
    map_.AddWall(5, 5);
    EXPECT_EQ(map_.objects.count({5, 5}), 0u);
    EXPECT_EQ(map_.imap[5][5], 0.0);
    map_.AddObject(5, 5, &presets_.ot_enemy);
    EXPECT_EQ(map_.walls.count({5, 5}), 0u);
    EXPECT_EQ(map_.imap[5][5], -64.0);
    map_.AddWall(5, 5);
    map_.ClearCell(5, 5);
    EXPECT_TRUE(map_.walls.empty());
    EXPECT_TRUE(map_.objects.empty());
}

TEST_F(HeatloomWalls, FrontLineAndInspectorFollowTheWalls)
{
    map_.AddObject(4, 6, &presets_.ot_ally);
    map_.AddObject(8, 6, &presets_.ot_enemy);
    for (const Cell& wall : column_of_walls(6, 0, 12))
        map_.AddWall(wall.first, wall.second);
    // Between ally and enemy only the wall: a zero, which has no sign.
    EXPECT_TRUE(front_line(map_).empty());

    EXPECT_EQ(describe_cell(map_, presets_, 6, 3),
              (std::vector<std::string>{"cell (6, 3)", "wall: no influence"}));
    map_.ClearCell(6, 3);
    const auto lines = describe_cell(map_, presets_, 6, 3);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "2 sources, sum 0");
    EXPECT_EQ(lines[lines.size() - 2], "ally at (4, 6), walk 5, index 5: 2");
    EXPECT_EQ(lines[lines.size() - 1], "enemy at (8, 6), walk 5, index 5: -2");
}

} // namespace

namespace {

void press(MousePresses& presses, sf::Mouse::Button button, int x, int y)
{
    presses.feed(test_events::button_press(button, x, y));
}

// Whether the key chooses walls, through the editor's key table.
bool is_wall_key(sf::Keyboard::Key key)
{
    return grid::key_action(field_key_table(), key) == FieldAction::PlaceWalls;
}

TEST(HeatloomWallBrush, KeyFourPutsWallsThatTheRightButtonRemoves)
{
    for (const sf::Keyboard::Key key : {sf::Keyboard::Num4, sf::Keyboard::Numpad4})
        EXPECT_TRUE(is_wall_key(key));
    for (const sf::Keyboard::Key key : {sf::Keyboard::Num3, sf::Keyboard::Num5, sf::Keyboard::W})
        EXPECT_FALSE(is_wall_key(key));

    Presets presets;
    InfluenceMap map;
    size_to_window(map, 400, 300);
    MousePresses presses;
    std::ostringstream console;
    map.AddObject(5, 2, &presets.ot_ally);
    press(presses, sf::Mouse::Left, 137, 62);
    sample_mouse(presses, map, Brush{&presets.ot_ally, true}, console);
    EXPECT_EQ(console.str(), "left down at (137, 62)\nblock coords -> (5, 2)\n");
    EXPECT_EQ(map.walls, (CellSet{{5, 2}}));
    EXPECT_TRUE(map.objects.empty());
    EXPECT_TRUE(map.wall_cells.at(5, 2));

    press(presses, sf::Mouse::Right, 130, 60);
    sample_mouse(presses, map, Brush{&presets.ot_ally, true}, console);
    EXPECT_TRUE(map.walls.empty());
    EXPECT_FALSE(map.wall_cells.any);
}

} // namespace

namespace {

files::TextLines lines_of(const std::string& bytes)
{
    const auto read = files::split_text_lines(bytes, "f", {2048, 1000});
    EXPECT_TRUE(read.value) << read.error;
    return read.value.value_or(files::TextLines{});
}

TEST(HeatloomWallsFile, WallLinesRoundTripInCellOrderAndALaterLineWins)
{
    const std::string bytes =
        "heatloom objects 1\nwall -3 7\nally 0 0\nwall 0 1\nenemy 2 2\n"
        "wall 2 3\nwall 2147483647 -2147483648\n";
    const auto read = parse_objects(lines_of(bytes), "f");
    ASSERT_TRUE(read.value) << read.error;
    Presets presets;
    InfluenceMap map;
    size_to_window(map, 400, 300);
    put_objects(map, *read.value, presets);
    EXPECT_EQ(map.walls.size(), 4u);
    EXPECT_EQ(map.objects.size(), 2u);
    EXPECT_EQ(write_objects(map.objects, map.walls, presets), bytes);

    // The last line for a cell decides, wall or object.
    const auto later =
        parse_objects(lines_of("heatloom objects 1\nally 1 1\nwall 1 1\nwall 2 2\nbuilding 2 2\n"),
                      "f");
    ASSERT_TRUE(later.value) << later.error;
    EXPECT_EQ(*later.value, (Placements{{{1, 1}, Kind::Wall}, {{2, 2}, Kind::Building}}));
}

TEST(HeatloomWallsFile, BadWallLinesGetOneLineSayingWhereAndWhat)
{
    const std::string head = "heatloom objects 1\n";
    const std::pair<std::string, std::string> cases[] = {
        {head + "wall 1\n", "f:2:7: expected \"KIND COLUMN ROW\" with single spaces"},
        {head + "wall 1 2 3\n", "f:2:9: expected \"KIND COLUMN ROW\" with single spaces"},
        {head + "wall 1 x\n", "f:2:8: row must be a whole number from -2147483648 to 2147483647"},
        {head + "walls 1 2\n", "f:2:1: expected ally, enemy, building or wall"},
        {head + "wall " + std::string(300, '1') + " 2\n",
         "f:2:257: line longer than 256 characters"},
    };
    for (const auto& [bytes, error] : cases) {
        SCOPED_TRACE(bytes.substr(0, 40));
        const auto read = parse_objects_or_map(lines_of(bytes), "f");
        EXPECT_FALSE(read.value);
        EXPECT_EQ(read.error, error);
    }
}

TEST(HeatloomWallsFile, AMapGivesWallsOnAFieldOfItsSize)
{
    const auto read =
        parse_objects_or_map(lines_of("type octile\nheight 3\nwidth 4\nmap\n.@..\n..T.\n...W\n"),
                             "m.map");
    ASSERT_TRUE(read.value) << read.error;
    ASSERT_TRUE(read.value->map_size);
    EXPECT_EQ(read.value->map_size->columns, 4);
    EXPECT_EQ(read.value->map_size->rows, 3);
    EXPECT_EQ(read.value->placements,
              (Placements{{{1, 0}, Kind::Wall}, {{2, 1}, Kind::Wall}, {{3, 2}, Kind::Wall}}));

    // The map's own errors, named by the map.
    const auto bad =
        parse_objects_or_map(lines_of("type octile\nheight 3\nwidth 4\nmap\n.@..\n"), "m.map");
    EXPECT_FALSE(bad.value);
    EXPECT_EQ(bad.error.substr(0, 6), "m.map:");

    // The field keeps the map's size whatever the window's.
    InfluenceMap map;
    size_field(map, read.value->map_size, 1000, 700);
    EXPECT_EQ(map.width, 4);
    EXPECT_EQ(map.height, 3);
    size_field(map, std::nullopt, 1000, 700);
    EXPECT_EQ(map.width, 41);
}

// How long a line may be is told by the file's first line: a map's row far
// longer than an objects line opens, an objects line as long is refused.
TEST(HeatloomWallsFile, ItsFirstLineChoosesHowLongALineMayBe)
{
    const std::string map = ::testing::TempDir() + "heatloom-wide.map";
    std::ofstream(map) << "type octile\nheight 1\nwidth 300\nmap\n"
                       << std::string(300, '@') << "\n";
    const auto wide = read_objects_or_map(map);
    ASSERT_TRUE(wide.value) << wide.error;
    EXPECT_EQ(wide.value->map_size->columns, 300);
    EXPECT_EQ(wide.value->placements.size(), 300U);

    const std::string objects = ::testing::TempDir() + "heatloom-long.heatloom";
    std::ofstream(objects) << "heatloom objects 1\nally 1 " << std::string(294, '1') << "\n";
    EXPECT_EQ(read_objects_or_map(objects).error,
              objects + ":2:257: line longer than 256 characters");
    std::remove(map.c_str());
    std::remove(objects.c_str());
}

// A map's field saved as objects keeps its size: the file reopens as the
// map did, and saves back to the same bytes.
TEST(HeatloomWallsFile, AMapsFieldSavedAsObjectsKeepsItsSize)
{
    const auto opened =
        parse_objects_or_map(lines_of("type octile\nheight 3\nwidth 4\nmap\n.@..\n....\n....\n"),
                             "m.map");
    ASSERT_TRUE(opened.value) << opened.error;
    Presets presets;
    InfluenceMap map;
    put_objects(map, opened.value->placements, presets);
    map.AddObject(0, 2, &presets.ot_enemy);
    const std::string saved =
        write_objects(map.objects, map.walls, presets, opened.value->map_size);
    EXPECT_EQ(saved, "heatloom objects 1\nfield 4 3\nenemy 0 2\nwall 1 0\n");

    const auto reopened = parse_objects_or_map(lines_of(saved), "m.heatloom");
    ASSERT_TRUE(reopened.value) << reopened.error;
    EXPECT_FALSE(reopened.value->is_map);
    ASSERT_TRUE(reopened.value->map_size);
    EXPECT_EQ(reopened.value->map_size->columns, 4);
    EXPECT_EQ(reopened.value->map_size->rows, 3);
    EXPECT_EQ(reopened.value->placements,
              (Placements{{{0, 2}, Kind::Enemy}, {{1, 0}, Kind::Wall}}));

    const std::string head = "heatloom objects 1\n";
    const std::pair<std::string, std::string> bad[] = {
        {head + "field 0 3\n", "f:2:7: columns must be a whole number from 1 to 2048"},
        {head + "field 4 2049\n", "f:2:9: rows must be a whole number from 1 to 2048"},
        {head + "field 4 3\nally 1 1\nfield 4 3\n", "f:4:1: a second field line"},
        {head + "field 4\n", "f:2:8: expected \"KIND COLUMN ROW\" with single spaces"},
    };
    for (const auto& [bytes, error] : bad) {
        SCOPED_TRACE(bytes);
        const auto read = parse_objects_or_map(lines_of(bytes), "f");
        EXPECT_FALSE(read.value);
        EXPECT_EQ(read.error, error);
    }
}

} // namespace
