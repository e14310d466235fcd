#include "canvas.hpp"
#include "editor/inspector_view.hpp"
#include "editor/map_view.hpp"
#include "events.hpp"
#include "field/inspector.hpp"
#include "frame/redraw.hpp"
#include "panel/panel_font.hpp"
#include "panel_picture.hpp"
#include "redraw_pass.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace heatloom;
using Lines = std::vector<std::string>;

namespace {

class HeatloomInspector : public ::testing::Test {
protected:
    void SetUp() override { size_to_window(map_, 400, 300); } // 17 x 13 cells

    struct CellCase {
        int x, y;
        Lines lines;
    };
    void expect(const std::vector<CellCase>& cases) const
    {
        for (const CellCase& c : cases) {
            EXPECT_EQ(describe_cell(map_, presets_, c.x, c.y), c.lines)
                << "cell (" << c.x << ", " << c.y << ")";
        }
    }

    Presets presets_;
    InfluenceMap map_;
};

TEST_F(HeatloomInspector, LoneObjectsGiveTheirTableEntryAndLevel)
{
    map_.AddObject(8, 6, &presets_.ot_ally);
    expect({
        {9,
         7,
         {"cell (9, 7)", "value 16", "truncated 16", "blue level 170 of 255, max 64",
          "1 source, sum 16", "ally at (8, 6), index 2: 16"}},
        {12, 6, {"cell (12, 6)", "value 0", "truncated 0", "not painted", "0 sources, sum 0"}},
    });

    // The building counts one less on the diagonals and scales each sign
    // to its own extreme.
    map_.AddObject(8, 6, &presets_.ot_building);
    expect({
        {8,
         6,
         {"cell (8, 6)", "value -256", "truncated -256", "red level 255 of 255, min -256",
          "1 source, sum -256", "building at (8, 6), index 0: -256"}},
        {10,
         8,
         {"cell (10, 8)", "value 2", "truncated 2", "blue level 85 of 255, max 8",
          "1 source, sum 2", "building at (8, 6), index 3: 2"}},
    });
}

TEST_F(HeatloomInspector, SourcesComeInKeyOrderAndAddUpToTheValue)
{
    // Placed right to left; listed by cell, left to right.
    map_.AddObject(6, 6, &presets_.ot_enemy);
    map_.AddObject(4, 6, &presets_.ot_ally);
    expect({
        {5,
         6,
         {"cell (5, 6)", "value 0", "truncated 0", "not painted", "2 sources, sum 0",
          "ally at (4, 6), index 1: 32", "enemy at (6, 6), index 1: -32"}},
        {4,
         6,
         {"cell (4, 6)", "value 48", "truncated 48", "blue level 255 of 255, max 48",
          "2 sources, sum 48", "ally at (4, 6), index 0: 64", "enemy at (6, 6), index 2: -16"}},
    });

    // Replaced, then removed: the panel reads the map as it is now.
    map_.AddObject(6, 6, &presets_.ot_ally);
    map_.RemoveObject(4, 6);
    expect({
        {5,
         6,
         {"cell (5, 6)", "value 32", "truncated 32", "blue level 212 of 255, max 64",
          "1 source, sum 32", "ally at (6, 6), index 1: 32"}},
    });
}

TEST_F(HeatloomInspector, TruncationExtremesOfOneAndObjectsOutsideTheField)
{
    // Only the far corner of an ally outside the field reaches in: the
    // largest value is 1, whose level is 0 rather than 0 / 0.
    map_.AddObject(-3, -3, &presets_.ot_ally);
    expect({
        {0,
         0,
         {"cell (0, 0)", "value 1", "truncated 1", "blue level 0 of 255, max 1", "1 source, sum 1",
          "ally at (-3, -3), index 6: 1"}},
    });

    // Fractions are cut off before the colours see them; a kind that is no
    // preset is an "object".
    ObjectType fractional;
    fractional.influence_size = 3;
    fractional.influence_value = {1.75, -0.5};
    map_.RemoveObject(-3, -3);
    map_.AddObject(2, 2, &fractional);
    expect({
        {2,
         2,
         {"cell (2, 2)", "value 1.75", "truncated 1", "blue level 0 of 255, max 1",
          "1 source, sum 1.75", "object at (2, 2), index 0: 1.75"}},
        {3,
         2,
         {"cell (3, 2)", "value -0.5", "truncated 0", "not painted", "1 source, sum -0.5",
          "object at (2, 2), index 1: -0.5"}},
        // The diagonal is index 2, beyond the table.
        {3, 3, {"cell (3, 3)", "value 0", "truncated 0", "not painted", "0 sources, sum 0"}},
        {17, 0, {"cell (17, 0)", "outside the field"}},
        {-1, 3, {"cell (-1, 3)", "outside the field"}},
    });
}

// The amount after the last ": " of a source line.
double amount_of(const std::string& line)
{
    return std::stod(line.substr(line.rfind(": ") + 2));
}

// A crowd of objects over the field and around it.
void crowd(InfluenceMap& map, Presets& presets)
{
    ObjectType* const kinds[] = {&presets.ot_ally, &presets.ot_enemy, &presets.ot_building};
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> column(-6, 22), row(-6, 18), kind(0, 2);
    for (int i = 0; i < 60; ++i)
        map.AddObject(column(random), row(random), kinds[kind(random)]);
}

// Every cell but a wall: the sources listed are as many as the count says,
// their amounts add up to the cell's value, and the sum line says the value.
void expect_every_cell_adds_up(const InfluenceMap& map, const Presets& presets)
{
    for (int x = 0; x < map.width; ++x) {
        for (int y = 0; y < map.height; ++y) {
            SCOPED_TRACE(::testing::Message() << "cell (" << x << ", " << y << ")");
            const Lines lines = describe_cell(map, presets, x, y);
            if (map.wall_cells.at(x, y)) {
                EXPECT_EQ(lines.size(), 2u);
                continue;
            }
            ASSERT_GE(lines.size(), 5u);
            std::istringstream header(lines[4]);
            std::size_t count = 0;
            header >> count;
            ASSERT_EQ(lines.size(), 5 + count);
            double sum = 0.0;
            for (std::size_t k = 5; k < lines.size(); ++k)
                sum += amount_of(lines[k]);
            EXPECT_EQ(sum, map.imap[x][y]);
            EXPECT_EQ(lines[1], "value " + lines[4].substr(lines[4].rfind("sum ") + 4));
        }
    }
}

// Every cell of a crowded field, objects outside it included, adds up.
TEST_F(HeatloomInspector, EveryCellOfACrowdedFieldAddsUp)
{
    crowd(map_, presets_);
    expect_every_cell_adds_up(map_, presets_);
}

// The same with a few walls in one corner: cells beside them take the
// walked shares, and cells away from them every share of open ground.
TEST_F(HeatloomInspector, EveryCellOfACrowdedWalledFieldAddsUp)
{
    crowd(map_, presets_);
    for (const auto& [x, y] : {std::pair{1, 1}, {2, 1}, {3, 1}, {1, 2}, {1, 3}})
        map_.AddWall(x, y);
    ASSERT_TRUE(map_.wall_cells.any);
    expect_every_cell_adds_up(map_, presets_);
}

using test_events::moved;
using test_events::press;
using test_events::release;

TEST_F(HeatloomInspector, PointerMovesRedrawOnlyWhileThePanelFollowsIt)
{
    const sf::Font some_font;
    grid::MissingFontNotice notice;
    std::ostringstream errors;
    grid::InspectorInput inspector([&] { return &some_font; }, notice, errors);
    grid::RedrawGate<InspectedScene> gate;
    auto pass = [&] {
        const InspectedScene scene = inspected_scene(map_, {400, 300}, inspector);
        return test_support::draws_frame(gate, scene);
    };
    EXPECT_TRUE(pass());
    inspector.feed(moved(30, 30));
    EXPECT_FALSE(pass()) << "inspector off: nothing to follow";
    inspector.feed(press(sf::Keyboard::I));
    inspector.feed(release(sf::Keyboard::I));
    EXPECT_TRUE(pass()) << "switched on";
    EXPECT_FALSE(pass());
    inspector.feed(moved(31, 30));
    EXPECT_TRUE(pass()) << "the panel follows the pointer";
    map_.AddObject(1, 1, &presets_.ot_ally);
    EXPECT_TRUE(pass()) << "and the map, in the frame that changed it";
    inspector.feed(press(sf::Keyboard::I));
    EXPECT_TRUE(pass()) << "switched off";
    inspector.feed(moved(60, 60));
    EXPECT_FALSE(pass());
    EXPECT_EQ(errors.str(), "");
}

// A frame of the editor as main draws it, into a target of the window's size
// whose view is the creation rectangle: a resized window.
sf::Image render(sf::RenderTexture& texture, const InfluenceMap& map, const Presets& presets,
                 std::optional<sf::Vector2i> pointer, const sf::Font* font)
{
    texture.clear(sf::Color::Black);
    draw_influence_map(texture, map);
    draw_grid(texture);
    draw_inspector_panel(texture, map, presets, pointer, font);
    texture.display();
    return texture.getTexture().copyToImage();
}

TEST_F(HeatloomInspector, PanelInsideAResizedWindowAtEveryCornerAndTheFrameOtherwiseUnchanged)
{
    EXPECT_TRUE(test_support::has_display());
    const sf::Font* font = grid::panel_font();
    ASSERT_NE(font, nullptr) << "no panel font; the test command installs fonts-dejavu-core";
    map_.AddObject(2, 2, &presets_.ot_ally);
    map_.AddObject(8, 6, &presets_.ot_building);
    map_.AddObject(15, 9, &presets_.ot_enemy);
    size_to_window(map_, 437, 260);
    sf::RenderTexture texture;
    ASSERT_TRUE(texture.create(437, 260));
    texture.setView(sf::View(sf::FloatRect(0.f, 0.f, INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT)));

    // The frame as it was before the inspector, drawn apart in a target of
    // its own that no panel has ever been drawn into.
    sf::RenderTexture plain_texture;
    ASSERT_TRUE(plain_texture.create(437, 260));
    plain_texture.setView(texture.getView());
    plain_texture.clear(sf::Color::Black);
    draw_influence_map(plain_texture, map_);
    draw_grid(plain_texture);
    plain_texture.display();
    const sf::Image plain = plain_texture.getTexture().copyToImage();

    const sf::Image off = render(texture, map_, presets_, std::nullopt, font);
    EXPECT_TRUE(panel_picture::same_outside(off, plain)) << "a panel drawn without a pointer";
    for (const sf::Vector2i pointer :
         {sf::Vector2i(3, 3), sf::Vector2i(433, 3), sf::Vector2i(3, 256), sf::Vector2i(433, 256),
          sf::Vector2i(210, 160)}) {
        const sf::Image on = render(texture, map_, presets_, pointer, font);
        const panel_picture::Box box = panel_picture::panel_box(on);
        const std::string where =
            "pointer (" + std::to_string(pointer.x) + ", " + std::to_string(pointer.y) + ")";
        EXPECT_TRUE(panel_picture::whole_panel(on, box)) << where;
        EXPECT_FALSE(box.holds(pointer.x, pointer.y)) << where << ": the panel hides the pointer";
        EXPECT_TRUE(panel_picture::same_outside(on, off, box)) << where;
    }
    // The panel leaves the window's view as it was: the next frame without
    // it is the frame without the inspector.
    EXPECT_TRUE(
        panel_picture::same_outside(render(texture, map_, presets_, std::nullopt, font), plain));
}

} // namespace
