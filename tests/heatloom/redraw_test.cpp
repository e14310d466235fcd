// Which passes of the editor draw a frame: only those whose picture differs
// from the one on screen, or whose window lost its contents.

#include "editor/editor_scene.hpp"
#include "field/influence_map.hpp"
#include "frame/redraw.hpp"
#include "redraw_pass.hpp"

#include <gtest/gtest.h>

namespace heatloom {
namespace {

class HeatloomRedraw : public ::testing::Test {
protected:
    HeatloomRedraw() { size_to_window(map_, 400, 300); }

    // Whether the next pass draws; if it does, its frame is presented.
    bool pass(sf::Vector2u window_size = {400, 300})
    {
        const EditorScene scene = editor_scene(map_, window_size);
        return test_support::draws_frame(gate_, scene);
    }

    Presets presets_;
    InfluenceMap map_;
    grid::RedrawGate<EditorScene> gate_;
};

TEST_F(HeatloomRedraw, OnlyChangesOfThePictureDrawAFrame)
{
    EXPECT_TRUE(pass()) << "the first pass draws";
    EXPECT_FALSE(pass()) << "nothing changed";

    map_.AddObject(5, 2, &presets_.ot_ally);
    EXPECT_TRUE(pass()) << "an object placed";
    map_.AddObject(5, 2, &presets_.ot_ally);
    EXPECT_FALSE(pass()) << "the same object placed again over itself";
    map_.AddObject(5, 2, &presets_.ot_enemy);
    EXPECT_TRUE(pass()) << "the object replaced by another kind";
    map_.RemoveObject(9, 9);
    EXPECT_FALSE(pass()) << "a removal from an empty cell";
    map_.RemoveObject(5, 2);
    EXPECT_TRUE(pass()) << "the object removed";
    map_.AddWall(3, 3);
    EXPECT_TRUE(pass()) << "a wall placed";
    map_.AddWall(3, 3);
    EXPECT_FALSE(pass()) << "the same wall placed again";
    map_.ClearCell(7, 7);
    EXPECT_FALSE(pass()) << "an empty cell cleared";
    map_.ClearCell(3, 3);
    EXPECT_TRUE(pass()) << "the wall removed";

    size_to_window(map_, 437, 260);
    EXPECT_TRUE(pass({437, 260})) << "a resize";
    EXPECT_FALSE(pass({437, 260}));
    EXPECT_TRUE(pass({440, 260})) << "a resize that keeps the number of cells";
}

TEST_F(HeatloomRedraw, LostContentsAreDrawnAgainOnce)
{
    map_.AddObject(1, 1, &presets_.ot_building);
    ASSERT_TRUE(pass());
    gate_.contents_lost();
    EXPECT_TRUE(pass());
    EXPECT_FALSE(pass());
}

} // namespace
} // namespace heatloom
