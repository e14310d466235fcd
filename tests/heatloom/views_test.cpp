// The maps drawn from the same objects as the field: each side's share,
// tension and vulnerability, worked by hand and checked against the field
// in random scenes; the front line; the keys that choose them; how they are
// painted; and what the inspector says of them.

#include "editor/editor_scene.hpp"
#include "editor/look_keys.hpp"
#include "editor/map_view.hpp"
#include "events.hpp"
#include "field/influence_map.hpp"
#include "field/inspector.hpp"
#include "field/levels.hpp"
#include "field/views.hpp"
#include "frame/redraw.hpp"
#include "random_grids.hpp"
#include "redraw_pass.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace heatloom;

namespace {

// One object of a scene, by preset: 'a' ally, 'e' enemy, 'b' building.
struct Placed {
    int x, y;
    char kind;
};

ObjectType* preset(Presets& presets, char kind)
{
    return kind == 'a' ? &presets.ot_ally : kind == 'e' ? &presets.ot_enemy : &presets.ot_building;
}

// Every view's value in one cell.
struct CellViews {
    int x, y;
    double net, allies, enemies, buildings, tension, vulnerability;
};

struct HandScene {
    const char* name;
    std::vector<Placed> objects;
    std::vector<CellViews> cells;
};

// The 17 x 13 field of the initial window unless said otherwise.
const HandScene HAND_SCENES[] = {
    {"lone ally",
     {{8, 6, 'a'}},
     {{8, 6, 64, 64, 0, 0, 64, 0}, {11, 9, 1, 1, 0, 0, 1, 0}, {12, 6, 0, 0, 0, 0, 0, 0}}},
    // The two squares overlap over x = 3..7; in (5, 6) they cancel out.
    {"ally and enemy cancel",
     {{4, 6, 'a'}, {6, 6, 'e'}},
     {{5, 6, 0, 32, -32, 0, 64, 64},
      {4, 6, 48, 64, -16, 0, 80, 32},
      {3, 6, 24, 32, -8, 0, 40, 16},
      {5, 9, 0, 4, -4, 0, 8, 8},
      {1, 6, 8, 8, 0, 0, 8, 0}}},
    // Index 3 on the diagonal two away, 5 three away; neither side's.
    {"lone building, diagonal rule",
     {{8, 6, 'b'}},
     {{8, 6, -256, 0, 0, -256, 0, 0},
      {10, 8, 2, 0, 0, 2, 0, 0},
      {11, 9, 4, 0, 0, 4, 0, 0},
      {12, 8, 8, 0, 0, 8, 0, 0},
      {13, 11, 2, 0, 0, 2, 0, 0}}},
    // The building adds to the net field but not to tension.
    {"building beside an ally",
     {{8, 6, 'b'}, {9, 6, 'a'}},
     {{9, 6, -64, 64, 0, -128, 64, 0}, {12, 6, 12, 8, 0, 4, 8, 0}}},
    // Cells in the field's first and last rows and columns.
    {"objects at the field's corners",
     {{0, 0, 'a'}, {16, 12, 'e'}, {16, 0, 'e'}, {4, 0, 'e'}},
     {{0, 0, 64, 64, 0, 0, 64, 0},
      {3, 3, -3, 1, -4, 0, 5, 2},
      {16, 12, -64, 0, -64, 0, 64, 0},
      {13, 12, -8, 0, -8, 0, 8, 0},
      {16, 3, -8, 0, -8, 0, 8, 0}}},
};

TEST(HeatloomViews, HandWorkedScenesGiveEveryViewsValue)
{
    const MapView views[] = {MapView::Net,       MapView::Allies,  MapView::Enemies,
                             MapView::Buildings, MapView::Tension, MapView::Vulnerability};
    for (const HandScene& scene : HAND_SCENES) {
        SCOPED_TRACE(scene.name);
        Presets presets;
        InfluenceMap map;
        size_to_window(map, 400, 300);
        for (const Placed& p : scene.objects)
            map.AddObject(p.x, p.y, preset(presets, p.kind));
        for (const CellViews& c : scene.cells) {
            const double expected[] = {c.net,       c.allies,  c.enemies,
                                       c.buildings, c.tension, c.vulnerability};
            for (int k = 0; k < 6; ++k) {
                EXPECT_EQ(view_value(map, views[k], c.x, c.y), expected[k])
                    << view_name(views[k]) << " in (" << c.x << ", " << c.y << ")";
            }
        }
        // Outside the field every view reads 0.
        for (const MapView view : views) {
            EXPECT_EQ(view_value(map, view, 17, 0), 0.0);
            EXPECT_EQ(view_value(map, view, 0, -1), 0.0);
        }
    }
}

TEST(HeatloomViews, ObjectsOutsideAShrunkenFieldStillReachItsSideFields)
{
    Presets presets;
    InfluenceMap map;
    size_to_window(map, 400, 300);
    map.AddObject(10, 6, &presets.ot_enemy);
    size_to_window(map, 200, 150); // 9 x 7
    EXPECT_EQ(view_value(map, MapView::Enemies, 8, 6), -16.0);
    EXPECT_EQ(view_value(map, MapView::Tension, 7, 3), 1.0);
    EXPECT_EQ(view_value(map, MapView::Enemies, 9, 6), 0.0) << "beyond the field";
}

// In random scenes, through adds, replacements, removals and resizes, the
// sides add up to the field in every cell, exactly, and the magnitudes
// follow from the sides.
TEST(HeatloomViews, SidesAddUpToTheFieldInEveryCellOfRandomScenes)
{
    std::mt19937 random(17);
    for (int scene = 0; scene < 20; ++scene) {
        Presets presets;
        InfluenceMap map;
        std::uniform_int_distribution<unsigned> pixels(1, 900);
        size_to_window(map, pixels(random), pixels(random));
        // Kinds 0 to 2 add an ally, an enemy or a building; 3 removes.
        for (const auto& [x, y, k] :
             test_support::random_objects(random, 60, {-6, -6, 40, 40}, 4)) {
            if (k == 3)
                map.RemoveObject(x, y);
            else
                map.AddObject(x, y, preset(presets, "aeb"[k]));
        }
        if (scene % 2)
            size_to_window(map, pixels(random), pixels(random));

        ASSERT_EQ(map.sides.columns, map.width);
        ASSERT_EQ(map.sides.rows, map.height);
        for (int x = 0; x < map.width; ++x) {
            for (int y = 0; y < map.height; ++y) {
                const double allies = view_value(map, MapView::Allies, x, y);
                const double enemies = view_value(map, MapView::Enemies, x, y);
                const double buildings = view_value(map, MapView::Buildings, x, y);
                const double tension = view_value(map, MapView::Tension, x, y);
                const double vulnerability = view_value(map, MapView::Vulnerability, x, y);
                ASSERT_EQ(allies + enemies + buildings, map.imap[x][y])
                    << "scene " << scene << ", cell (" << x << ", " << y << ")";
                ASSERT_GE(allies, 0.0);
                ASSERT_LE(enemies, 0.0);
                ASSERT_EQ(tension, allies - enemies);
                ASSERT_EQ(vulnerability, tension - std::abs(allies + enemies));
                ASSERT_GE(vulnerability, 0.0);
            }
        }
    }
}

TEST(HeatloomViews, NamesCycleAndParse)
{
    const std::vector<std::string> order{"net",     "allies",        "enemies", "buildings",
                                         "tension", "vulnerability", "net"};
    MapView view = MapView::Net;
    for (std::size_t k = 0; k + 1 < order.size(); ++k) {
        EXPECT_EQ(view_name(view), order[k]);
        EXPECT_EQ(parse_view(order[k]), view);
        view = next_view(view);
    }
    EXPECT_EQ(view, MapView::Net) << "V comes back to net after six presses";
    for (const char* wrong : {"", "Net", "ally", "tension ", "vulnerable", "NET"})
        EXPECT_FALSE(parse_view(wrong).has_value()) << '"' << wrong << '"';
    EXPECT_EQ(view_names(), "net, allies, enemies, buildings, tension, vulnerability");
    EXPECT_EQ(view_label(MapView::Net), "");
    EXPECT_EQ(view_label(MapView::Vulnerability), "view: vulnerability");
    EXPECT_TRUE(is_signed(MapView::Buildings));
    EXPECT_FALSE(is_signed(MapView::Tension));
}

TEST(HeatloomFrontLine, RunsWhereTheNetValueChangesSignAndNotThroughZeros)
{
    Presets presets;
    InfluenceMap map;
    size_to_window(map, 400, 300);
    EXPECT_TRUE(front_line(map).empty());

    // Ally and enemy three apart: column 5 positive, column 6 negative, in
    // the seven rows both squares cover.
    map.AddObject(4, 6, &presets.ot_ally);
    map.AddObject(7, 6, &presets.ot_enemy);
    std::vector<FrontEdge> expected;
    for (int y = 3; y <= 9; ++y)
        expected.push_back({5, y, FrontEdge::VERTICAL});
    EXPECT_EQ(front_line(map), expected);

    // Two apart, the column between them holds zeros, which have no sign.
    map.RemoveObject(7, 6);
    map.AddObject(6, 6, &presets.ot_enemy);
    EXPECT_TRUE(front_line(map).empty());

    // One above the other: horizontal edges, up to the field's edge.
    InfluenceMap column;
    size_to_window(column, 400, 300);
    column.AddObject(0, 0, &presets.ot_ally);
    column.AddObject(0, 3, &presets.ot_enemy);
    const std::vector<FrontEdge> horizontal{{0, 1, FrontEdge::HORIZONTAL},
                                            {1, 1, FrontEdge::HORIZONTAL},
                                            {2, 1, FrontEdge::HORIZONTAL},
                                            {3, 1, FrontEdge::HORIZONTAL}};
    EXPECT_EQ(front_line(column), horizontal);

    // The same edges with the sides swapped: negative left of or above
    // positive.
    InfluenceMap swapped;
    size_to_window(swapped, 400, 300);
    swapped.AddObject(4, 6, &presets.ot_enemy);
    swapped.AddObject(7, 6, &presets.ot_ally);
    EXPECT_EQ(front_line(swapped), expected);
    InfluenceMap swapped_column;
    size_to_window(swapped_column, 400, 300);
    swapped_column.AddObject(0, 0, &presets.ot_enemy);
    swapped_column.AddObject(0, 3, &presets.ot_ally);
    EXPECT_EQ(front_line(swapped_column), horizontal);
}

using test_events::press;
using test_events::release;

TEST(HeatloomLookKeys, VStepsFTogglesAndAHeldKeyActsOnce)
{
    LookKeys keys;
    EXPECT_EQ(keys.look(), MapLook{});
    const auto tap = [&keys](sf::Keyboard::Key code) {
        keys.feed(press(code));
        keys.feed(release(code));
    };
    tap(sf::Keyboard::V);
    EXPECT_EQ(keys.look().view, MapView::Allies);
    tap(sf::Keyboard::F);
    EXPECT_TRUE(keys.look().front_line);
    EXPECT_EQ(keys.look().view, MapView::Allies) << "F leaves the view";

    // Repeats of a V held across batches, then a release: one step.
    for (int k = 0; k < 5; ++k) {
        keys.start_batch();
        keys.feed(press(sf::Keyboard::V));
    }
    keys.feed(release(sf::Keyboard::V));
    EXPECT_EQ(keys.look().view, MapView::Enemies);

    // A release lost with the focus does not block the next press.
    keys.feed(press(sf::Keyboard::F));
    keys.feed(test_events::lost_focus());
    keys.feed(press(sf::Keyboard::F));
    EXPECT_TRUE(keys.look().front_line) << "toggled off, then on again";

    for (const sf::Keyboard::Key other : {sf::Keyboard::I, sf::Keyboard::Num1, sf::Keyboard::B})
        tap(other);
    EXPECT_EQ(keys.look(), (MapLook{MapView::Enemies, true}));
}

TEST(HeatloomLookKeys, EachChangeOfTheLookDrawsOneFrame)
{
    Presets presets;
    InfluenceMap map;
    size_to_window(map, 400, 300);
    map.AddObject(4, 6, &presets.ot_ally);
    grid::RedrawGate<EditorScene> gate;
    const auto pass = [&](MapLook look) {
        const EditorScene scene = editor_scene(map, {400, 300}, look);
        return test_support::draws_frame(gate, scene);
    };
    ASSERT_TRUE(pass({}));
    EXPECT_FALSE(pass({}));
    EXPECT_TRUE(pass({MapView::Tension, false}));
    EXPECT_FALSE(pass({MapView::Tension, false}));
    EXPECT_TRUE(pass({MapView::Tension, true}));
    EXPECT_FALSE(pass({MapView::Tension, true}));
    EXPECT_TRUE(pass({MapView::Net, true}));
}

// Pictures: the field's cells in each view, and the front line, rendered for
// real as the editor's window shows them.
class HeatloomViewPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        size_to_window(map_, 400, 300);
        map_.AddObject(4, 6, &presets_.ot_ally);
        map_.AddObject(7, 6, &presets_.ot_enemy);
        map_.AddObject(13, 3, &presets_.ot_building);
    }

    sf::Image render(MapLook look)
    {
        sf::RenderTexture texture;
        if (!texture.create(400, 300)) {
            ADD_FAILURE() << "cannot create a render texture";
            return sf::Image();
        }
        texture.clear(sf::Color::Black);
        draw_influence_map(texture, map_, sf::Color::Black, look);
        draw_grid(texture);
        texture.display();
        return texture.getTexture().copyToImage();
    }

    Presets presets_;
    InfluenceMap map_;
};

sf::Color rgb(int r, int g, int b)
{
    return sf::Color(sf::Uint8(r), sf::Uint8(g), sf::Uint8(b));
}

TEST_F(HeatloomViewPicture, EachViewIsScaledToItsOwnExtremes)
{
    struct Probe {
        MapView view = MapView::Net;
        int x = 0, y = 0; // cell
        sf::Color color;
    };
    const Probe probes[] = {
        // Allies alone: 64 is their maximum, though the field's is 60.
        {MapView::Allies, 4, 6, rgb(0, 0, 255)},
        {MapView::Allies, 5, 6, rgb(0, 0, 212)},
        {MapView::Allies, 7, 6, rgb(0, 0, 127)},
        {MapView::Enemies, 7, 6, rgb(255, 0, 0)},
        {MapView::Enemies, 4, 6, rgb(127, 0, 0)},
        {MapView::Enemies, 13, 3, rgb(0, 0, 0)}, // no enemy reaches it: unpainted
        {MapView::Buildings, 13, 3, rgb(255, 0, 0)},
        {MapView::Buildings, 4, 6, rgb(0, 0, 0)},
        // Tension 72 at the two objects, its maximum; 48 between them.
        {MapView::Tension, 4, 6, rgb(255, 0, 255)},
        {MapView::Tension, 5, 6, rgb(230, 0, 230)},
        {MapView::Tension, 13, 3, rgb(0, 0, 0)}, // a building contests nothing
        // Vulnerability 32 between the objects, its maximum; 16 at them
        // (ln 16 / ln 32 falls a hair short of 0.8, as it does in the net
        // view).
        {MapView::Vulnerability, 5, 6, rgb(255, 0, 255)},
        {MapView::Vulnerability, 4, 6, rgb(203, 0, 203)},
        {MapView::Vulnerability, 1, 6, rgb(0, 0, 0)},
    };
    for (const MapView view : {MapView::Allies, MapView::Enemies, MapView::Buildings,
                               MapView::Tension, MapView::Vulnerability}) {
        SCOPED_TRACE(view_name(view));
        const sf::Image image = render({view, false});
        ASSERT_EQ(image.getSize(), sf::Vector2u(400, 300));
        // Every cell, away from its disc and the grid, as its painter says.
        const CellPainter painter(find_extremes(map_, view), !is_signed(view));
        for (int x = 0; 25 * x + 4 < 400; ++x) {
            for (int y = 0; 25 * y + 4 < 300; ++y) {
                ASSERT_EQ(image.getPixel(25 * x + 4, 25 * y + 4),
                          paint_color(painter.paint(view_value(map_, view, x, y))))
                    << "cell (" << x << ", " << y << ")";
            }
        }
        for (const Probe& p : probes) {
            if (p.view == view) {
                EXPECT_EQ(image.getPixel(25 * p.x + 4, 25 * p.y + 4), p.color)
                    << "cell (" << p.x << ", " << p.y << ")";
            }
        }
        // The discs stay on top in every view.
        EXPECT_EQ(image.getPixel(112, 162), sf::Color::Green);
        EXPECT_EQ(image.getPixel(337, 87), sf::Color::White);
    }
}

TEST_F(HeatloomViewPicture, FrontLineIsABandOverTheSignChangeInEveryView)
{
    // The two-object scene: its front line is the edge between columns 5
    // and 6 (x = 150), rows 3 to 9 (y = 75 to 250), drawn 4 pixels across,
    // 148 to 151, reaching 2 pixels past both ends.
    map_.RemoveObject(13, 3);
    ASSERT_EQ(front_line(map_).size(), 7u);
    const sf::Color cyan = FRONT_LINE_COLOR;
    for (const MapView view : {MapView::Net, MapView::Allies, MapView::Enemies, MapView::Buildings,
                               MapView::Tension, MapView::Vulnerability}) {
        SCOPED_TRACE(view_name(view));
        const sf::Image with_line = render({view, true});
        const sf::Image without = render({view, false});
        for (int y : {73, 101, 163, 240, 251}) {
            for (int x : {148, 151})
                EXPECT_EQ(with_line.getPixel(x, y), cyan) << "(" << x << ", " << y << ")";
        }
        // Around the band, and everywhere else, the picture without it.
        for (int x = 0; x < 400; ++x) {
            for (int y = 0; y < 300; ++y) {
                const bool in_band = x >= 148 && x <= 151 && y >= 73 && y <= 251;
                if (!in_band) {
                    ASSERT_EQ(with_line.getPixel(x, y), without.getPixel(x, y))
                        << "(" << x << ", " << y << ")";
                } else if (with_line.getPixel(x, y) != cyan) {
                    // Only the grid line may cross the band.
                    ASSERT_EQ(with_line.getPixel(x, y), sf::Color::White)
                        << "(" << x << ", " << y << ")";
                }
            }
        }
    }
}

// The inspector gives the shown view's value and level after the field's.
TEST(HeatloomViewInspector, PanelAddsTheViewsValueAndLevel)
{
    Presets presets;
    InfluenceMap map;
    size_to_window(map, 400, 300);
    map.AddObject(4, 6, &presets.ot_ally);
    map.AddObject(6, 6, &presets.ot_enemy);
    struct Case {
        MapView view;
        int x, y;
        std::string line; // the fifth line; none for net
    };
    const Case cases[] = {
        {MapView::Net, 4, 6, ""},
        {MapView::Allies, 6, 6, "allies 16: blue level 170 of 255, max 64"},
        {MapView::Enemies, 4, 6, "enemies -16: red level 170 of 255, min -64"},
        {MapView::Buildings, 4, 6, "buildings 0: not painted"},
        {MapView::Tension, 4, 6, "tension 80: magenta level 255 of 255, max 80"},
        {MapView::Vulnerability, 5, 6, "vulnerability 64: magenta level 255 of 255, max 64"},
    };
    const std::vector<std::string> net_lines = describe_cell(map, presets, 4, 6);
    for (const Case& c : cases) {
        std::vector<std::string> lines = describe_cell(map, presets, c.x, c.y, c.view);
        std::vector<std::string> expected = describe_cell(map, presets, c.x, c.y);
        if (!c.line.empty())
            expected.insert(expected.begin() + 4, c.line);
        EXPECT_EQ(lines, expected) << view_name(c.view);
    }
    EXPECT_EQ(net_lines[1], "value 48");
    EXPECT_EQ(describe_cell(map, presets, 20, 6, MapView::Tension),
              (std::vector<std::string>{"cell (20, 6)", "outside the field"}));
}

} // namespace
