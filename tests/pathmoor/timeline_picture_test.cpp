// The viewer's frames at steps reached by walking back and forth, the
// difference view's badges and the counters panel, rendered for real into
// an offscreen target.

#include "canvas.hpp"
#include "editor/editor_keys.hpp"
#include "editor/scenario.hpp"
#include "panel/panel_font.hpp"
#include "panel_picture.hpp"
#include "pixel_near.hpp"
#include "viewer/comparison.hpp"
#include "viewer/key_help.hpp"
#include "viewer/timeline.hpp"
#include "viewer/viewer.hpp"
#include "viewer/viewer_key_table.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using AStar::Position;
using AStar::SearchState;
using AStar::Timeline;
using AStar::TimelineMove;

namespace {

// Draws search states into an offscreen texture and checks the pixels, either against another
// picture or against expected colours at chosen points. The Canvas helper turns a scene into an
// image; the tests step a search through a Timeline, take frames and compare them. Cells are 70
// pixels square, and the sample points are worked out from that. The last two tests cover text
// panels: the counters laid over a frame, and the key help in a small window.
struct Canvas : test_support::Canvas {
    using test_support::Canvas::Canvas;
    sf::Image frame(AStar::ViewerSprites& sprites, const AStar::ViewerScene& scene,
                    const AStar::CountersPanel* counters = nullptr)
    {
        AStar::draw_viewer_frame(texture, sprites, scene, scene.state.ended(), nullptr, counters);
        return snapshot();
    }
};

bool same(const sf::Image& a, const sf::Image& b)
{
    // The sizes are compared first because std::equal takes the length from the first image and
    // would read past a smaller second one. Each pixel is 4 bytes, so a 420 x 280 frame is 470400
    // bytes.
    return a.getSize() == b.getSize() &&
           std::equal(a.getPixelsPtr(),
                      a.getPixelsPtr() + std::size_t{a.getSize().x} * a.getSize().y * 4,
                      b.getPixelsPtr());
}

// A search that winds round two walls: step and final frames, links in
// every direction.
const Position START(0, 0), TARGET(5, 0);
// The first wall leaves a gap only at (1, 3) and the second only at (3, 0), so the path must go
// down, up again and on to the target.
const std::list<Position> WALLS = {{1, 0}, {1, 1}, {1, 2}, {3, 1}, {3, 2}, {3, 3}};

TEST(TimelinePicture, EveryStepReachedByGoingBackIsPixelIdenticalToSpaceAlone)
{
    Canvas canvas(6 * 70, 4 * 70);
    AStar::ViewerSprites sprites(START, TARGET);

    // Space alone: the frame after each number of expansions.
    std::vector<sf::Image> by_space;
    {
        SearchState state(START, TARGET, 6, 4, WALLS, 1.0);
        std::ostringstream trace;
        // The picture is taken before the step, so by_space[n] shows the search after n steps and
        // by_space[0] the untouched one. The last picture is taken after run_to_end as well.
        for (;;) {
            by_space.push_back(canvas.frame(sprites, {state, WALLS}));
            if (state.ended())
                break;
            state.step(trace);
            if (state.ended())
                state.run_to_end(trace);
        }
    }
    const int length = static_cast<int>(by_space.size()) - 1;
    // Guards against a search so short that the walks below would prove little.
    ASSERT_GT(length, 8);

    // Tries every pair of k steps forward and j back, which must land on picture k - j. A length
    // of 9 would give 55 pairs. Each pair starts from a new state, so nothing carries over from an
    // earlier walk.
    for (int k = 0; k <= length; ++k) {
        for (int j = 0; j <= k; ++j) {
            SearchState state(START, TARGET, 6, 4, WALLS, 1.0);
            std::ostringstream trace;
            Timeline timeline(state, trace);
            for (int i = 0; i < k; ++i)
                timeline.apply(TimelineMove::Forward);
            for (int i = 0; i < j; ++i)
                timeline.apply(TimelineMove::Back);
            ASSERT_TRUE(same(canvas.frame(sprites, {state, WALLS}), by_space[k - j]))
                << k << " forward, " << j << " back";
        }
    }
}

// Here "other" is the finished search whose closed list is handed to the scene, and "this" is the
// one being stepped.
const sf::Color BOTH(255, 0, 255), OTHER_ONLY(0, 255, 255), THIS_ONLY(255, 140, 0);
const sf::Color OPEN(0, 0, 175), CLOSED(175, 0, 0);

// The middle of a cell's badge, and a pixel of its inset square clear of
// the badge, the discs and the links.
int badge(int cell)
{
    // Serves for x and y alike: badge(1) is 83, 13 pixels into the cell that starts at 70.
    return cell * 70 + 13;
}
int clear_of_badge(int cell)
{
    return cell * 70 + 55;
}

TEST(DifferencePicture, BadgesTellWhichSearchClosedACellAndLeaveTheListsColours)
{
    // 3 x 2 from (0, 0) to (2, 1): the plain search closes (1, 0) besides
    // the three cells the greedy one closes.
    const std::list<Position> none;
    const AStar::SearchOutcome greedy = AStar::run_to_end({0, 0}, {2, 1}, 3, 2, none, 10.0);
    // At weight 1, (1, 0) and (1, 1) tie after the first step, 1 + 1.414 against 1.414 + 1. The
    // test relies on (1, 0) being closed first; a change in tie-breaking would upset the badges
    // expected below.
    SearchState state({0, 0}, {2, 1}, 3, 2, none, 1.0);
    std::ostringstream trace;
    Timeline timeline(state, trace);
    AStar::ViewerSprites sprites({0, 0}, {2, 1});
    Canvas canvas(210, 140);

    timeline.apply(TimelineMove::Forward);
    timeline.apply(TimelineMove::Forward); // (0, 0) and (1, 0) closed
    const sf::Image plain = canvas.frame(sprites, {state, none});
    // Differs from plain only in the added closed list, so any difference between the two pictures
    // comes from the badges.
    const sf::Image marked = canvas.frame(sprites, {state, none, &greedy.closed});
    EXPECT_TRUE(near(marked, badge(0), badge(0), BOTH));
    EXPECT_TRUE(near(marked, badge(1), badge(0), THIS_ONLY));
    EXPECT_TRUE(near(marked, badge(1), badge(1), OTHER_ONLY)); // still open here
    EXPECT_TRUE(near(marked, badge(2), badge(1), OTHER_ONLY));
    EXPECT_TRUE(near(marked, badge(2), badge(0), OPEN)) << "closed by neither: no badge";
    EXPECT_TRUE(near(marked, badge(0) + 6, badge(0), sf::Color::Black)) << "the badge's rim";
    // Beside the badges the picture is the plain one: list colours, the
    // discs, the next-node frame and the links (but for the tip of one
    // toward the top-left) all show.
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{clear_of_badge(1), clear_of_badge(0)},
                                          {clear_of_badge(1), clear_of_badge(1)},
                                          {35, 35},
                                          {175, 105},
                                          {137, 105},
                                          {105 - 10, 105 - 10},
                                          {105 - 20, 35},
                                          {3, 3}}) {
        // Compared exactly, without the tolerance of near, since both frames draw the same things
        // at these points.
        EXPECT_EQ(marked.getPixel(x, y), plain.getPixel(x, y)) << "(" << x << ", " << y << ")";
    }
    // Matching the plain frame does not show that the colour is right, so one closed cell is
    // checked by value.
    EXPECT_TRUE(near(marked, clear_of_badge(1), clear_of_badge(0), CLOSED));

    timeline.apply(TimelineMove::Last);
    const sf::Image ended = canvas.frame(sprites, {state, none, &greedy.closed});
    // The target was open before and is now closed by this search too, so its badge changes from
    // OTHER_ONLY to BOTH.
    EXPECT_TRUE(near(ended, badge(2), badge(1), BOTH));
    EXPECT_TRUE(near(ended, badge(1), badge(0), THIS_ONLY));
    EXPECT_TRUE(near(ended, 3, 35, sf::Color::Yellow)) << "the path's frame";
}

TEST(CountersPicture, PanelInItsCornerAndTheFrameOtherwiseUnchanged)
{
    const sf::Font* font = grid::panel_font();
    ASSERT_NE(font, nullptr) << "no panel font; the test command installs fonts-dejavu-core";
    SearchState state(START, TARGET, 6, 4, WALLS, 10.0);
    std::ostringstream trace;
    Timeline timeline(state, trace);
    timeline.apply(TimelineMove::Last);
    // Leaves the search one step short of its end after the timeline has already been there, so
    // the counters are drawn for a state that was stepped back to.
    timeline.apply(TimelineMove::Back);
    const AStar::SearchOutcome plain = AStar::run_to_end(START, TARGET, 6, 4, WALLS, 1.0);
    AStar::ViewerSprites sprites(START, TARGET);
    Canvas canvas(6 * 70, 4 * 70);
    const sf::Image without = canvas.frame(sprites, {state, WALLS});

    grid::PanelLayout layout =
        grid::lay_out_panel(*font, AStar::counter_lines(state, timeline.furthest(), &plain),
                            {6 * 70, 4 * 70});
    // With no pointer the panel belongs in the top right corner. A pointer at (400, 20) would lie
    // under it there, so it must move to the top left.
    for (const auto& pointer :
         {std::optional<sf::Vector2i>(), std::optional(sf::Vector2i(400, 20))}) {
        const sf::Vector2i corner = grid::place_in_corner(pointer, layout.size, {6 * 70, 4 * 70});
        const AStar::CountersPanel counters{layout, corner};
        const sf::Image with = canvas.frame(sprites, {state, WALLS}, &counters);
        // The box is found in the picture rather than taken from the layout, so the checks concern
        // what was really drawn.
        const panel_picture::Box box = panel_picture::panel_box(with);
        EXPECT_TRUE(panel_picture::whole_panel(with, box));
        EXPECT_EQ(box.top, 0);
        EXPECT_EQ(pointer ? box.left : box.right, pointer ? 0 : 6 * 70 - 1);
        if (pointer) {
            EXPECT_FALSE(box.holds(pointer->x, pointer->y));
        }
        EXPECT_TRUE(panel_picture::same_outside(with, without, box));
    }
}

// The key panels in the smallest window the editor opens: every line whole,
// the frame on all four sides inside the window, nothing left out.
TEST(KeyPanelPicture, EveryLineIsWholeInA400By300Window)
{
    const sf::Font* font = grid::panel_font();
    ASSERT_NE(font, nullptr) << "no panel font; the test command installs fonts-dejavu-core";
    const sf::Vector2u window(400, 300);
    std::vector<std::pair<std::string, std::vector<std::string>>> panels;
    for (const int object_type : {pathmoor::PLACE_START, pathmoor::PLACE_TARGET,
                                  pathmoor::PLACE_UNWALKABLE, pathmoor::PLACE_COST})
        panels.emplace_back("editor, left clicks place " + std::to_string(object_type),
                            pathmoor::editor_key_lines(object_type, 64.0));
    panels.emplace_back("viewer", pathmoor::viewer_key_lines({true, true, 1048576}));
    Canvas canvas(window.x, window.y);
    for (const auto& [what, lines] : panels) {
        const std::vector<std::string> wrapped = grid::wrap_panel_lines(*font, lines, window.x);
        // Rounded up to whole pixels, so that the height check does not count a line as shorter
        // than it is.
        const int line_height =
            static_cast<int>(std::ceil(font->getLineSpacing(grid::PANEL_CHARACTER_SIZE)));
        // An unchanged list means that no line had to be dropped to fit the height.
        EXPECT_EQ(grid::fit_lines(wrapped, line_height, window.y), wrapped) << what;
        // Wipes the previous panel, whose pixels could otherwise be measured as part of this one.
        canvas.texture.clear(sf::Color::Black);
        pathmoor::draw_key_panel(canvas.texture, lines);
        // SFML updates the texture only on display(), so it must come before the copy.
        canvas.texture.display();
        const sf::Image image = canvas.texture.getTexture().copyToImage();
        const panel_picture::Box box = panel_picture::panel_box(image);
        EXPECT_TRUE(panel_picture::whole_panel(image, box)) << what;
        EXPECT_LT(box.right, static_cast<int>(window.x)) << what;
        // Makes sure that each panel really needs wrapping at this width; otherwise the checks
        // above would not exercise it.
        EXPECT_GT(wrapped.size(), lines.size()) << what << ": some line is wider than the window";
    }
}

} // namespace
