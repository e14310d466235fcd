// Walking a search back and forth: every step shown is the state that the
// search had after that many expansions, and the trace is printed once, as
// the search first reaches each step.

#include "state_text.hpp"
#include "viewer/comparison.hpp"
#include "viewer/timeline.hpp"
#include "viewer/viewer_key_table.hpp"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

using AStar::Position;
using AStar::SearchState;
using AStar::Timeline;
using AStar::TimelineMove;

namespace {

// One search to set up, filled by position in the table below, so the order of the fields matters.
// SpaceOnly and Walk build their states from the same fields, which leaves the moves as the only
// difference.
struct Scenario {
    const char* name;
    Position start, target;
    int N, M;
    std::list<Position> blocked;
    double weight;
};

// A tie, a search without a path, a winding one, a greedy one.
const std::vector<Scenario> SCENARIOS = {
    {"worked example", {0, 0}, {1, 1}, 2, 2, {}, 1.0},
    {"tie on F at the first step", {0, 0}, {2, 1}, 3, 2, {}, 1.0},
    {"walled in, no path", {0, 0}, {4, 1}, 5, 3, {{2, 0}, {2, 1}, {2, 2}}, 1.0},
    {"winding", {0, 0}, {5, 0}, 6, 4, {{1, 0}, {1, 1}, {1, 2}, {3, 1}, {3, 2}, {3, 3}}, 1.0},
    {"winding, greedy",
     {0, 0},
     {5, 0},
     6,
     4,
     {{1, 0}, {1, 1}, {1, 2}, {3, 1}, {3, 2}, {3, 3}},
     10.0},
};

// The state after `steps` presses of Space, and the trace they print.
struct SpaceOnly {
    SpaceOnly(const Scenario& s, int steps)
        : state(s.start, s.target, s.N, s.M, s.blocked, s.weight)
    {
        // Stops as soon as the search ends, so a count beyond its length is allowed and gives the
        // final state.
        for (int i = 0; i < steps && !state.ended(); ++i) {
            state.step(trace);
            // The press that ends the search also calls run_to_end, so what that adds to the state
            // and the trace belongs to the last step and takes no press of its own.
            if (state.ended())
                state.run_to_end(trace);
        }
    }
    SearchState state;
    std::ostringstream trace;
};

int length_of(const Scenario& s)
{
    // 1 << 20 is 1,048,576 presses, far above what grids of at most 24 cells need, so the loop
    // stops at the end of the search. The tests use the expansions counted there as the number of
    // steps.
    return SpaceOnly(s, 1 << 20).state.total_expanded();
}

struct Walk {
    Walk(const Scenario& s)
        : state(s.start, s.target, s.N, s.M, s.blocked, s.weight), timeline(state, trace)
    {
    }
    void go(TimelineMove move, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            timeline.apply(move);
    }
    SearchState state;
    std::ostringstream trace;
    // Declared last because members are built in this order and the timeline is given both the
    // state and the trace.
    Timeline timeline;
};

// Tries every k up to the search's length with every j up to k, each pair on a fresh Walk. With k
// = 3 and j = 2 the walk must match one press of Space, then three after two more moves forward.
TEST(Timeline, KStepsForwardThenJBackIsTheStateOfStepKMinusJ)
{
    for (const Scenario& s : SCENARIOS) {
        const int length = length_of(s);
        for (int k = 0; k <= length; ++k) {
            for (int j = 0; j <= k; ++j) {
                Walk walk(s);
                walk.go(TimelineMove::Forward, k);
                walk.go(TimelineMove::Back, j);
                ASSERT_EQ(state_text(walk.state), state_text(SpaceOnly(s, k - j).state))
                    << s.name << ": " << k << " forward, " << j << " back";
                EXPECT_EQ(walk.timeline.shown(), k - j);
                EXPECT_EQ(walk.timeline.furthest(), k);
                // And forward again over steps already made.
                walk.go(TimelineMove::Forward, j);
                ASSERT_EQ(state_text(walk.state), state_text(SpaceOnly(s, k).state))
                    << s.name << ": " << k << " forward, " << j << " back and forward";
            }
        }
    }
}

TEST(Timeline, EndIsSpaceUntilTheEndAndHomeIsTheFirstFrame)
{
    for (const Scenario& s : SCENARIOS) {
        SpaceOnly space(s, 1 << 20);
        Walk walk(s);
        walk.go(TimelineMove::Last);
        EXPECT_EQ(state_text(walk.state), state_text(space.state)) << s.name;
        EXPECT_EQ(walk.trace.str(), space.trace.str()) << s.name;
        walk.go(TimelineMove::First);
        EXPECT_EQ(state_text(walk.state), state_text(SpaceOnly(s, 0).state)) << s.name;
        // Past either end nothing moves.
        walk.go(TimelineMove::Back);
        EXPECT_EQ(walk.timeline.shown(), 0) << s.name;
        // The second trip to the end covers steps already reached, and the Forward after it has
        // none left, so the trace must still equal the one printed the first time.
        walk.go(TimelineMove::Last);
        walk.go(TimelineMove::Forward);
        EXPECT_EQ(walk.timeline.shown(), space.state.total_expanded()) << s.name;
        EXPECT_EQ(walk.trace.str(), space.trace.str()) << s.name << ": printed twice";
    }
}

// Moves written as letters: f forward, b back, h home, e end.
void walk_by_letters(Walk& walk, const std::string& moves)
{
    for (const char move : moves) {
        // Letters other than f, b and h fall through to Last, so a mistyped move counts as e.
        walk.go(move == 'f'   ? TimelineMove::Forward
                : move == 'b' ? TimelineMove::Back
                : move == 'h' ? TimelineMove::First
                              : TimelineMove::Last);
    }
}

TEST(Timeline, TraceOfAnyWalkIsTheTraceOfSpaceToTheFurthestStep)
{
    const std::vector<std::string> walks = {
        "", "b", "h", "fbf", "fffbbbfff", "ffhfff", "fbfbfbfb", "ffbe", "ebbbbf", "fhe", "efff",
    };
    for (const Scenario& s : SCENARIOS) {
        for (const std::string& moves : walks) {
            Walk walk(s);
            walk_by_letters(walk, moves);
            // The expected trace goes by furthest, not shown. In a search of three steps or more,
            // fffbbbfff makes six forward moves but reaches only step 3, so three steps are
            // printed.
            EXPECT_EQ(walk.trace.str(), SpaceOnly(s, walk.timeline.furthest()).trace.str())
                << s.name << ", walk \"" << moves << "\"";
        }
        // And seeded random walks, long enough to go back and forth often.
        std::mt19937 random(15);
        // The generator starts from the same seed in each scenario, so each gets the same 40 walks
        // on every run. Three of the seven letters are f and two are b.
        for (int round = 0; round < 40; ++round) {
            std::string moves;
            for (int i = 0; i < 30; ++i)
                moves += "fffbbhe"[random() % 7];
            Walk walk(s);
            walk_by_letters(walk, moves);
            ASSERT_EQ(walk.trace.str(), SpaceOnly(s, walk.timeline.furthest()).trace.str())
                << s.name << ", walk \"" << moves << "\"";
            EXPECT_EQ(state_text(walk.state),
                      state_text(SpaceOnly(s, walk.timeline.shown()).state));
        }
    }
}

// The move a key asks for through the viewer's key table.
TimelineMove timeline_move_for(sf::Keyboard::Key key)
{
    // None comes about in two ways: the table has no action for the key, or timeline_move finds no
    // move in the action it has.
    const auto action = grid::key_action(pathmoor::viewer_key_table(), key);
    return action ? pathmoor::timeline_move(*action) : TimelineMove::None;
}

TEST(Timeline, KeysOfTheTimeline)
{
    EXPECT_EQ(timeline_move_for(sf::Keyboard::Space), TimelineMove::Forward);
    EXPECT_EQ(timeline_move_for(sf::Keyboard::Right), TimelineMove::Forward);
    EXPECT_EQ(timeline_move_for(sf::Keyboard::Left), TimelineMove::Back);
    EXPECT_EQ(timeline_move_for(sf::Keyboard::Home), TimelineMove::First);
    EXPECT_EQ(timeline_move_for(sf::Keyboard::End), TimelineMove::Last);
    EXPECT_EQ(timeline_move_for(sf::Keyboard::Escape), TimelineMove::None);
    EXPECT_EQ(timeline_move_for(sf::Keyboard::Up), TimelineMove::None);
}

} // namespace
