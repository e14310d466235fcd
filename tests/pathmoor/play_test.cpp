// Playing a search at a chosen rate: how many expansions each pass owes for
// a rate and a frame time, the rate's limits, and what play does to the
// timeline and its trace.

#include "editor/editor_keys.hpp"
#include "viewer/key_help.hpp"
#include "viewer/play.hpp"
#include "viewer/viewer_key_table.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

using AStar::apply_keys;
using AStar::BatchKeys;
using AStar::Play;
using AStar::Position;
using AStar::SearchState;
using AStar::Timeline;
using AStar::TimelineMove;
using std::chrono::microseconds;
using std::chrono::milliseconds;

namespace {

// Drives play with made-up clock times counted from T0, so no test waits for real time. The rate
// tests ask a Play directly what is due. The timeline tests go through apply_keys as a pass of the
// viewer's loop does, then compare the state's expansion count and the collected trace with a walk
// made by single forward moves. The last tests check the text of the key panels, which repeat the
// rate and the chosen searches, and where a panel is placed.
const Play::Clock::time_point T0{};

// Reaches the rate by doubling and then halving, as change_rate allows nothing else. The rate must
// be a step within 1 to MAX_RATE: above that the first loop would never end, because change_rate
// stops at the limit.
Play playing_at(long long rate)
{
    Play play;
    while (play.rate() < rate)
        play.change_rate(1);
    while (play.rate() > rate)
        play.change_rate(-1);
    play.start(T0);
    return play;
}

TEST(Play, ExpansionsOwedFollowTheRateAndTheRealFrameTime)
{
    struct Case {
        long long rate;
        Play::Clock::duration frame;
        int passes;
        std::vector<long long> first_passes; // what the first passes owe
        long long total;                     // what all of them owe together
    };
    // Slightly longer than 1/60 s, so 60 passes last 1.00002 s and the last whole expansion of a
    // second is reached. At 16 a second a pass earns 0.267, and the sum first passes 1 on the
    // fourth pass.
    const Play::Clock::duration sixtieth = microseconds(16667);
    const std::vector<Case> cases = {
        // Below the display's pace: an expansion every few frames.
        {16, sixtieth, 60, {0, 0, 0, 1}, 16},
        {1, sixtieth, 120, {0, 0}, 2},
        // Above it: several per frame, the fractions carried over.
        {1024, sixtieth, 60, {17, 17, 17}, 1024},
        {Play::MAX_RATE, sixtieth, 60, {17476, 17477}, 1048596},
        // Slow frames are made up in the next frame.
        {1024, milliseconds(100), 10, {102, 102, 103}, 1024},
        // A stall counts as a tenth of a second at most.
        {1024, std::chrono::seconds(5), 2, {102, 102}, 204},
    };
    for (const Case& c : cases) {
        Play play = playing_at(c.rate);
        // This call also uses up the expansion owed for starting, so the totals below count
        // elapsed time alone.
        EXPECT_EQ(play.due(T0), 1) << "starting makes one expansion due at once";
        long long total = 0;
        for (int pass = 1; pass <= c.passes; ++pass) {
            // Called once per pass, since each call settles what is owed up to its time and
            // carries the fraction on. At 1024 a second and 100 ms a frame the running sums are
            // 102.4, 204.8 and 307.2, which gives 102, 102 and 103.
            const long long due = play.due(T0 + pass * c.frame);
            if (static_cast<std::size_t>(pass) <= c.first_passes.size()) {
                EXPECT_EQ(due, c.first_passes[pass - 1]) << c.rate << "/s, pass " << pass;
            }
            total += due;
        }
        EXPECT_EQ(total, c.total) << c.rate << "/s";
    }
}

TEST(Play, NothingIsOwedWhilePausedNorForTheTimeSpentPaused)
{
    Play play = playing_at(1024);
    EXPECT_EQ(play.due(T0), 1);
    play.pause();
    EXPECT_EQ(play.due(T0 + milliseconds(100)), 0);
    play.toggle(T0 + std::chrono::seconds(10));
    // Exactly 1, the expansion for starting. If the pause counted, even cut to a tenth of a
    // second, about 102 more would be owed.
    EXPECT_EQ(play.due(T0 + std::chrono::seconds(10)), 1);
    EXPECT_EQ(play.due(T0 + std::chrono::seconds(10) + milliseconds(100)), 102);
    // A clock that steps back owes nothing rather than a negative count.
    EXPECT_EQ(play.due(T0), 0);
}

TEST(Play, RateDoublesAndHalvesWithinItsLimits)
{
    Play play;
    EXPECT_EQ(play.rate(), Play::START_RATE);
    play.change_rate(-100);
    EXPECT_EQ(play.rate(), 1);
    play.change_rate(1);
    EXPECT_EQ(play.rate(), 2);
    // A hundred doublings would overflow a long long, so the limit has to hold during the change
    // and not just on its result.
    play.change_rate(100);
    EXPECT_EQ(play.rate(), Play::MAX_RATE);
    EXPECT_GE(Play::MAX_RATE, 1000000);
    play.change_rate(-3);
    EXPECT_EQ(play.rate(), Play::MAX_RATE / 8);
    EXPECT_FALSE(play.playing()) << "the rate alone does not start play";
}

TEST(Play, TitleShowsTheRateOnlyWhilePlaying)
{
    Play play;
    EXPECT_EQ(AStar::viewer_title(play), "Pathmoor!");
    // More steps than the range has, so the rate ends at MAX_RATE whatever START_RATE is.
    play.change_rate(100);
    play.start(T0);
    EXPECT_EQ(AStar::viewer_title(play), "Pathmoor! - playing, 1,048,576 expansions/s");
    // The pairs cover both sides of the first comma, 999 and 1000, and a minus sign that must not
    // count as a digit.
    for (const auto& [count, text] : std::vector<std::pair<long long, std::string>>{
             {1, "1"}, {999, "999"}, {1000, "1,000"}, {65536, "65,536"}, {-1234, "-1,234"}})
        EXPECT_EQ(AStar::grouped_thousands(count), text);
}

// A winding search of a few dozen expansions with a path at its end.
struct Search {
    // Column first on a 6 x 4 grid: one wall leaves a gap only at the bottom (1, 3), the other
    // only at the top (3, 0), so the path goes down and up again. The member order matters,
    // because state is built from blocked, and timeline from state and trace.
    std::list<Position> blocked{{1, 0}, {1, 1}, {1, 2}, {3, 1}, {3, 2}, {3, 3}};
    SearchState state{{0, 0}, {5, 0}, 6, 4, blocked, 1.0};
    std::ostringstream trace;
    Timeline timeline{state, trace};
};

// The reference trace, with one forward move per expansion. Played searches must print exactly
// this, however many expansions a pass makes.
std::string space_walk_trace()
{
    Search walk;
    while (!walk.state.ended())
        walk.timeline.apply(TimelineMove::Forward);
    return walk.trace.str();
}

TEST(Play, PlayedToTheEndPrintsWhatASpaceWalkPrintsAndStops)
{
    Search played;
    Play play;
    // The batch holds a timeline move, whether P was pressed, and the rate steps. Play starts and
    // makes its first due expansion in this same pass, hence the count of 1.
    apply_keys({TimelineMove::None, true, 0}, played.timeline, play, played.state, T0);
    EXPECT_TRUE(play.playing());
    EXPECT_EQ(played.state.total_expanded(), 1);
    Play::Clock::time_point now = T0;
    // The bound on passes makes a play that never stops fail the checks below instead of hanging
    // the test.
    for (int pass = 0; pass < 1000 && play.playing(); ++pass) {
        now += microseconds(16667);
        apply_keys({}, played.timeline, play, played.state, now);
    }
    EXPECT_TRUE(played.state.ended());
    EXPECT_FALSE(play.playing()) << "play stops at the end";
    EXPECT_EQ(played.trace.str(), space_walk_trace());

    // P at the end does not start play again.
    apply_keys({TimelineMove::None, true, 0}, played.timeline, play, played.state, now);
    EXPECT_FALSE(play.playing());
}

// Passes of the viewer's loop, 1/60 s apart, with no key, until `until`.
void run_passes(Search& search, Play& play, Play::Clock::time_point& now,
                Play::Clock::time_point until)
{
    // Stops before a pass that would go beyond `until`. The caller's clock stays on the last pass
    // made, so a later call goes on from there without a gap.
    while (now + microseconds(16667) <= until) {
        now += microseconds(16667);
        apply_keys({}, search.timeline, play, search.state, now);
    }
}

TEST(Play, TimelineKeysPauseAndMoveReplayedStepsStaySilent)
{
    using std::chrono::seconds;
    Search played;
    Play play;
    play.change_rate(-100); // one a second
    Play::Clock::time_point now = T0;
    apply_keys({TimelineMove::None, true, 0}, played.timeline, play, played.state, now);
    // The extra millisecond lets the 60th pass in, which falls at 1.00002 s. The 59th, at 0.98 s,
    // is too early for the second expansion at one a second.
    run_passes(played, play, now, T0 + seconds(1) + milliseconds(1));
    EXPECT_EQ(played.state.total_expanded(), 2);

    // Left pauses and goes back; no more expansions however long one waits.
    apply_keys({TimelineMove::Back, false, 0}, played.timeline, play, played.state, now);
    EXPECT_FALSE(play.playing());
    run_passes(played, play, now, T0 + seconds(5));
    EXPECT_EQ(played.state.total_expanded(), 1);

    // P after a timeline key in the same batch plays on from the moved step:
    // over step 2, reached before, in silence, then on with the trace.
    apply_keys({TimelineMove::Forward, true, 3}, played.timeline, play, played.state, now);
    EXPECT_TRUE(play.playing());
    EXPECT_EQ(play.rate(), 8);
    EXPECT_EQ(played.state.total_expanded(), 3);
    // At 8 a second this allows over 400 expansions, far more than the 18 open cells need.
    run_passes(played, play, now, T0 + seconds(60));
    EXPECT_TRUE(played.state.ended());
    EXPECT_EQ(played.trace.str(), space_walk_trace()) << "each step printed once";
}

TEST(KeyHelp, EachPanelNamesEveryKeyOfItsWindow)
{
    const std::vector<std::string> editor = pathmoor::editor_key_lines(3);
    const std::vector<std::string> viewer = pathmoor::viewer_key_lines({true, false, 16});
    // Searching backwards from position 0 can match only at the start of the line, so a key named
    // in the middle of another line doesn't count.
    auto starts_a_line = [](const std::vector<std::string>& lines, const std::string& key) {
        for (const std::string& line : lines)
            if (line.rfind(key, 0) == 0)
                return true;
        return false;
    };
    for (const char* key : {"1 / 2 / 3 / 4:", "left click:", "right click:", "+ / -:", "Return:",
                            "Ctrl+S:", "wheel:", "middle drag:", "Z:", "Escape:"})
        EXPECT_TRUE(starts_a_line(editor, key)) << "editor: " << key;
    for (const char* key : {"Space, Right:", "Left:", "Home / End:", "P:", "+ / -:", "C:", "D:",
                            "I:", "wheel:", "middle drag:", "Z:", "close button:"})
        EXPECT_TRUE(starts_a_line(viewer, key)) << "viewer: " << key;
    EXPECT_FALSE(starts_a_line(editor, "I:")) << "the editor has no cell inspector";
    EXPECT_FALSE(starts_a_line(pathmoor::viewer_key_lines({false, false, 16}), "D:"))
        << "without another search D does nothing";
}

TEST(KeyHelp, PanelsSayWhatIsChosenNow)
{
    const std::vector<std::pair<int, std::string>> placed = {{1, "the start"},
                                                             {2, "the target"},
                                                             {3, "blocked cells"}};
    // The index fixes the place of the line in the panel as well as its text, so a line added
    // above it breaks this check.
    for (const auto& [object_type, what] : placed)
        EXPECT_EQ(pathmoor::editor_key_lines(object_type)[2],
                  "left click: clear the cell, then place " + what + " (now)");
    const std::vector<std::string> playing = pathmoor::viewer_key_lines({false, true, 65536});
    EXPECT_EQ(playing[4], "P: play or pause (playing)");
    EXPECT_EQ(playing[5], "+ / -: play twice / half as fast (65,536 expansions/s)");
    EXPECT_EQ(pathmoor::viewer_key_lines({false, false, 1})[4], "P: play or pause (paused)");
}

TEST(KeyHelp, PanelsNameTheSearchesChosen)
{
    // Returns an empty string when no line has the key, so a missing line shows up as a failed
    // comparison with the expected text.
    auto line_starting = [](const std::vector<std::string>& lines, const std::string& key) {
        for (const std::string& line : lines)
            if (line.rfind(key, 0) == 0)
                return line;
        return std::string();
    };
    const std::vector<std::string> plain = pathmoor::editor_key_lines(3);
    EXPECT_EQ(line_starting(plain, "H:"), "H: next estimate of the cost left (now euclidean)");
    EXPECT_EQ(line_starting(plain, "T:"), "T: next rule for ties on F (now position)");
    // The weights are out of numerical order, which shows that the panel lists them in the order
    // given.
    const AStar::SearchList chosen{{1.0, 2.5, 0.0}, AStar::Estimate::Zero, AStar::TieRule::Fifo};
    const std::vector<std::string> editor = pathmoor::editor_key_lines(3, 2.0, chosen);
    EXPECT_EQ(line_starting(editor, "Return:"),
              "Return: run the weight-1.0, the weight-2.5, then the weight-0.0 searches");
    EXPECT_EQ(line_starting(editor, "H:"), "H: next estimate of the cost left (now zero)");
    EXPECT_EQ(line_starting(editor, "T:"), "T: next rule for ties on F (now fifo)");
    EXPECT_EQ(pathmoor::viewer_key_lines({true, false, 16, "weight 2.5, zero, ties fifo"}).back(),
              "This search: weight 2.5, zero, ties fifo");
}

TEST(KeyHelp, PanelIsCentredAndKeepsItsLinesStartsInView)
{
    EXPECT_EQ(pathmoor::centred_panel_corner({200, 100}, {400, 300}), sf::Vector2i(100, 100));
    // An odd remainder is rounded down: (400 - 201) / 2 = 99.5 gives 99.
    EXPECT_EQ(pathmoor::centred_panel_corner({201, 101}, {400, 300}), sf::Vector2i(99, 99));
    // A panel larger than its window would get a negative corner, (210 - 500) / 2 = -145, which
    // would cut off the start of each line. It is held at 0, so the far end is cut instead.
    EXPECT_EQ(pathmoor::centred_panel_corner({500, 100}, {210, 70}), sf::Vector2i(0, 0));
}

} // namespace
